#pragma once

#include "rules/Board.h"

// What the game flow needs of the platform, and all of it. The Win32 front
// end implements these functions, and so does the browser's; the tests link
// a recording fake.

// Message box styles, with the values of the Win32 flags they stand for.
constexpr unsigned MESSAGE_OK_INFORMATION = 0x40; // MB_OK | MB_ICONINFORMATION
constexpr unsigned MESSAGE_OK_ERROR = 0x10;       // MB_OK | MB_ICONERROR

enum class CursorShape { Arrow, Wait };

// Draws the whole current position into the main window before it returns.
void redrawBoard();
// A modal box owned by the main window; returns when it is closed. A null
// caption shows the system's default caption.
void showMessageBox(const char* text, const char* caption, unsigned style);
// Plays a wave file found by its bare name and returns when it has ended.
void playSoundToEnd(const char* fileName);
void showCursor(CursorShape shape);
// The look-ahead search's move for owner on board, made as placeBestPiece
// makes it: the board and the generator state after it are exactly those of
// board.placeBestPiece(owner). Returns when the move is made. Where the
// search runs is the platform's choice: on Windows in the call itself; in
// the browser in a worker, while the page goes on drawing.
void searchBestPiece(Board& board, Owner owner);
