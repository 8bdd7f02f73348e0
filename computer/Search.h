#pragma once

#include "rules/Board.h"

#include <cstdint>

// placeBestPiece(owner) on board, counting the lookAhead calls it makes (the
// top one included) on the way. The move, the board it leaves and the
// generator state after it are those of placeBestPiece; the game itself
// uses the copy of the search compiled without the counter. For benchmarks
// and tests.
std::uint64_t placeBestPieceCounted(Board& board, Owner owner);
