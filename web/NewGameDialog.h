#pragma once

#include "ui/NewGameDialog.h"

// Runs the New Game dialog modally, as DialogBoxParamA runs IDD_NEWGAME:
// true when OK was accepted, with the chosen board size in `chosen`, which
// the caller stores once the dialog has closed. The player kinds and the
// intelligence are stored at every OK.
bool runNewGameDialog(BoardSize& chosen);
