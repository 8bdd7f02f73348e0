#pragma once

// The steps of start-up between seeding the random source and showing the
// window, shared by the entry point and the tests. hAppInstance must be set
// before any of them.

// Outer size of the main window, frame, caption and menu bar included, at
// the standard display density (scaled to the window's own density).
constexpr int MAIN_WINDOW_WIDTH = 400;
constexpr int MAIN_WINDOW_HEIGHT = 400;

// The piece images from the module's resources and the system cursors.
void loadPieceImagesAndCursors();
// The class of the main window, with its icon, cursor, background and menu.
void registerMainWindowClass();
// Creates the main window (not yet shown) and keeps it in hMainWindow, which
// stays null when the window cannot be created.
void createMainWindow();
// Without a main window the message loop would wait forever for a quit:
// tells the user in a box of its own, frees what start-up loaded, and gives
// the program's exit code.
int failWithoutMainWindow();
// Frees the board in play and the piece images once the message loop ended.
void releaseResources();
