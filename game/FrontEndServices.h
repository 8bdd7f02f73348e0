#pragma once

#include "rules/Board.h"

// What the game flow needs of the platform, and all of it. Three programs
// implement these functions: the Win32 front end (frontend/Win32Services.cpp),
// the browser's (web/WebServices.cpp), and, for the tests, the soak and the
// fuzzer, a stand-in that records each call (tests/game/RecordingFrontEnd.cpp).

// The styles of every message box of the game, the front ends' own boxes
// included, and the buttons that answer them, with the values of the Win32
// flags and results they stand for.
constexpr unsigned MESSAGE_OK = 0x00;              // MB_OK
constexpr unsigned MESSAGE_OK_ERROR = 0x10;        // MB_OK | MB_ICONERROR
constexpr unsigned MESSAGE_YES_NO_QUESTION = 0x24; // MB_YESNO | MB_ICONQUESTION
constexpr unsigned MESSAGE_OK_WARNING = 0x30;      // MB_OK | MB_ICONWARNING
constexpr unsigned MESSAGE_OK_INFORMATION = 0x40;  // MB_OK | MB_ICONINFORMATION

constexpr int MESSAGE_RESULT_OK = 1;  // IDOK
constexpr int MESSAGE_RESULT_YES = 6; // IDYES
constexpr int MESSAGE_RESULT_NO = 7;  // IDNO

enum class CursorShape { Arrow, Wait };

// Draws the whole current position into the main window before it returns.
void redrawBoard();
// A modal box owned by the main window; returns when it is closed. A null
// caption shows the system's default caption.
void showMessageBox(const char* text, const char* caption, unsigned style);
// Plays a wave file found by its bare name and returns when it has ended.
void playSoundToEnd(const char* fileName);
// The wait cursor while the computer searches for its move, the arrow again
// once the search has ended.
void showCursor(CursorShape shape);
// The look-ahead search's move for owner on board, made as placeBestPiece
// makes it: the board and the generator state after it are exactly those of
// board.placeBestPiece(owner). Returns when the move is made. Where the
// search runs is the platform's choice: on Windows in the call itself; in
// the browser in a worker, while the page goes on drawing.
void searchBestPiece(Board& board, Owner owner);
