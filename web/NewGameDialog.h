#pragma once

// Runs the New Game dialog modally, as DialogBoxParamA runs IDD_NEWGAME:
// filled from the settings, OK stores them (the board size only when it is
// accepted). Returns 1 for an accepted OK, 0 for Cancel.
int runNewGameDialog();
