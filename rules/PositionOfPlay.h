#pragma once

#include "rules/Board.h"

// What holds between two moves of every game played from an empty board of
// at least 2 by 2: cells present, owner bits that name nobody or one player,
// a count of 0 exactly on unowned squares, no chain-reaction mark, at most
// one last-move mark, and no full square while the game goes on. The move
// that leaves one player's pieces alone may leave full squares behind, each
// with at most 2 x capacity - 1 pieces (3 in a corner, 5 on an edge, 7
// inside).

// The first of these rules the board breaks, in words, or null when it
// breaks none.
const char* positionOfPlayFault(const Board& board);

// The board breaks none of the rules.
bool isPositionOfPlay(const Board& board);

// A position of play with no full square, so a placement on it starts from
// what every move of a running game starts from.
bool isPositionToPlayOn(const Board& board);
