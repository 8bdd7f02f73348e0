#pragma once

#include <windows.h>

// Periods of the game timer for the three computer speeds; the game starts
// at Medium.
constexpr UINT SLOW_TIMER_PERIOD = 2000;
constexpr UINT MEDIUM_TIMER_PERIOD = 1000;
constexpr UINT FAST_TIMER_PERIOD = 200;

// Carries out the menu command with that identifier for the main window;
// an identifier that is no command does nothing.
void runMenuCommand(HWND window, int command);
