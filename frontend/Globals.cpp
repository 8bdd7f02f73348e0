#include "frontend/Globals.h"

HWND hMainWindow = nullptr;
HINSTANCE hAppInstance = nullptr;
HBITMAP bmpPlayer1 = nullptr;
HBITMAP bmpPlayer2 = nullptr;
HBITMAP bmpReplay = nullptr;
HCURSOR cursorArrow = nullptr;
HCURSOR cursorWait = nullptr;
