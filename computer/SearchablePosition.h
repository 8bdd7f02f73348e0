#pragma once

#include "rules/Board.h"

// A position the compact search takes: a position to play on
// (rules/PositionOfPlay.h: at least 2 by 2, so a square's capacity is its
// number of neighbours; owner bits that are an owner; a count of 0 exactly
// on unowned squares; no square full and no chain-reaction mark) that fits
// the compact board. Then every placement of the search starts on a board
// with no full square, its chain reaction explodes all the squares it marks
// in a round (they are never neighbours), and no square takes more pieces
// than it has room for plus three before it explodes.
bool isSearchablePosition(const Board& board);

// mover and other are the two players, in either order.
bool arePlayers(Owner mover, Owner other);
