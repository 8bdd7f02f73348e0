#pragma once

#include <windows.h>

// The window procedure of the main window: paint requests, timer ticks,
// clicks, menu commands and the close request.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
