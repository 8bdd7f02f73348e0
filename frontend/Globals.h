#pragma once

#include <windows.h>

// Handles of the front end, set once during start-up.
extern HWND hMainWindow;
extern HINSTANCE hAppInstance;
extern HBITMAP bmpPlayer1;
extern HBITMAP bmpPlayer2;
extern HBITMAP bmpReplay;
extern HCURSOR cursorArrow;
extern HCURSOR cursorWait;
