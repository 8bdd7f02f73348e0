#pragma once

#include "ui/NewGameDialog.h"

#include <windows.h>

// Runs the New Game dialog (IDD_NEWGAME) modally over the main window: true
// when OK was accepted, with the chosen board size in `chosen`, which the
// caller stores once the dialog has returned. The player kinds and the
// intelligence are stored at every OK.
bool runNewGameDialog(BoardSize& chosen);

// The dialog procedure. lParam of WM_INITDIALOG: the BoardSize that an
// accepted OK fills in. Ends with 1 when OK is accepted, with 0 on Cancel.
INT_PTR CALLBACK newGameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
