#pragma once

#include <windows.h>

// The New Game dialog: shows the settings of the next game and stores them
// on OK. Ends with 1 when OK is accepted, with 0 on Cancel.
INT_PTR CALLBACK newGameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
