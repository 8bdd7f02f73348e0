#pragma once

#include "rules/Board.h"

#include <string>

// Boards written as text, rows separated by '/', squares by spaces:
//   .    an empty square
//   R3   three pieces of Player 1 (red)     B1   one piece of Player 2 (blue)
// A trailing * marks the last move and a trailing ! the chain-reaction mark,
// so ".*" is an empty square carrying the last-move marker:
//   "R1 R2 . / . . . / . . B1"
Board boardFromPicture(const std::string& picture);
// The same notation, one row per line; shown when a test fails.
std::string pictureOf(const Board& board);
// Byte-for-byte equality, dimensions included.
bool sameBoard(const Board& a, const Board& b);
