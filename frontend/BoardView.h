#pragma once

#include <windows.h>

// Draws the whole board into the main window: composed off-screen, then
// copied with one BitBlt. Without a DC it takes the window's own; either way
// the DC is released to the main window at the end. A board must be in play.
void renderBoard(HDC targetDc = nullptr);
