#pragma once

#include <windows.h>

// Runs the New Game dialog owned by the window: true when OK was accepted,
// and then gameSettings holds the chosen board size. The player kinds and
// intelligence are stored at every OK; the size is stored only when the
// dialog has returned, right before the caller starts the new game, so the
// board in play is never drawn at a size that is not its own (a victory box
// opened over the dialog can hold the dialog's return back after its OK).
bool runNewGameDialog(HWND owner);

// The dialog procedure. lParam of WM_INITDIALOG: the BoardSize that an
// accepted OK fills in. Ends with 1 when OK is accepted, with 0 on Cancel.
INT_PTR CALLBACK newGameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
