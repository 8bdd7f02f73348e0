#pragma once

#include <windows.h>

// The display density of the main window. zarnith.exe declares itself aware
// of each monitor's density (its manifest), so Windows leaves the scaling to
// it: the window's outer size and the picture's fixed lengths are given at
// the standard density and scaled here.

// Density, in dots per inch, that the main window is drawn for: set when the
// window is made, and again when Windows moves it to a monitor of another
// density. The standard density until then.
extern int mainWindowDpi;

// The density of the primary monitor, where a new window appears.
int systemDpi();

// The density Windows draws the window at; on Windows before 10 (version
// 1607), which has no density per window, the screen's.
int dpiOfWindow(HWND window);

// Takes the density of the new main window, which was sized for
// `sizedForDpi`; gives it its outer size at its own density if that differs.
void adoptMainWindowDpi(HWND window, int sizedForDpi);

// WM_DPICHANGED: the window takes the size and place that Windows suggests
// for the new density, fitted to the work area, and the picture is drawn
// anew at that density (kept between 100 and 500 per cent).
void onDpiChanged(HWND window, WPARAM wParam, LPARAM lParam);
