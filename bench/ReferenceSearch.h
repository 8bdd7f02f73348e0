#pragma once

#include "rules/Board.h"

namespace reference {

// board.placeBestPiece(owner) as the search made it before its speed-ups,
// on one thread: the same move and the same generator state, by another
// road, for timing the two side by side.
void placeBestPiece(Board& board, Owner owner);

} // namespace reference
