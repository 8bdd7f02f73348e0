#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <string>

// What the line under the board says about the game in progress, and what
// a screen reader is told of the board: whose turn it is, each placement as
// it is made, the square under the keyboard's focus. Read from the game
// flow's records; nothing here changes them.

enum class TurnState { None, Move, Thinking, Won };

struct TurnStatus {
    TurnState state;
    int player; // 1 or 2; 0 when no game is in play
    std::string text;
};

// Nothing before the first game; the winner once a game is won; otherwise
// the player to move, who "is thinking" when the computer plays that side.
TurnStatus turnStatus();
// "none", "move", "thinking" or "won".
const char* turnStateName(TurnState state);

// Tells of each placement once, as the game goes on: holds what was last
// seen of the game.
struct PlacementNews {
    bool seenBoard = false;
    std::int32_t seenMoveCount = 0;
};

// The placement made since the last call ("Player 2 placed at column 3,
// row 4"), or empty: after a new game, an undo, a restored game or a click
// that placed nothing there is no news. Call after every change of the
// position.
std::string newPlacement(PlacementNews& news);

// "column 2, row 3: 2 red pieces" for square (1, 2); columns and rows are
// counted from 1, as people count them.
std::string squareDescription(const Board& board, std::int32_t x, std::int32_t y);
// The board's name and size, as the page labels it.
std::string boardLabel(std::int32_t columns, std::int32_t rows);
