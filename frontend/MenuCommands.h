#pragma once

#include <windows.h>

// Carries out the menu command with that identifier for the main window;
// an identifier that is no command does nothing.
void runMenuCommand(HWND window, int command);
