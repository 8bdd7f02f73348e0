#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <string>
#include <vector>

// A position from a game, saved to search it again: the board before a
// move, the number of moves made before it and the generator state then.
// The player to move follows from the moves made: Player 1 after an even
// number.
//
// The file is text, one position a line; blank lines and lines starting
// with '#' are skipped:
//
//   NAME MOVES STATE BOARD
//
// NAME is a word of its own (the benchmark writes "20x20-seed1-move412",
// the position before move 412 of the game on 20 by 20 seeded 1), MOVES and
// STATE are decimal, and BOARD, the rest of the line, is the board in the
// tests' picture notation: rows from the top separated by '/', squares from
// the left by spaces, "." an empty square, "R3" three pieces of Player 1,
// "B1" one of Player 2, a trailing "*" the last-move marker and "!" the
// chain-reaction mark. For example, a 3 by 2 board after two moves:
//
//   tiny 2 12345 R1 . . / . . B1*
struct SavedPosition {
    std::string name;
    int moves = 0;
    std::uint32_t state = 0;
    Board board{1, 1};
    Owner mover() const;
};

std::string positionName(int width, int height, std::uint32_t seed, int number);

// The position's line, without its end of line.
std::string savedPositionLine(const SavedPosition& position);
// Adds the position to the end of the file, which it creates with a comment
// line saying what it holds if it does not exist. False, with a message in
// `error`, when the file cannot be written.
bool appendSavedPosition(const std::string& file, const SavedPosition& position,
                         std::string& error);
// Every position of the file. False, with a message in `error` naming the
// line, when a line does not read as a position or holds one that no search
// can start from (a game that is over, no square the mover may take).
bool readSavedPositions(const std::string& file, std::vector<SavedPosition>& positions,
                        std::string& error);
