#pragma once

#include "rules/Board.h"

#include <cstdint>

// What one search did: its lookAhead calls, the top one included, and the
// rounds of the chain reactions it played out (positions that no game
// reaches are searched without counting rounds).
struct SearchCounts {
    std::uint64_t lookAheadCalls = 0;
    std::uint64_t chainReactionRounds = 0;
};

// placeBestPiece(owner) on board, counting on the way. The move, the board
// it leaves and the generator state after it are those of placeBestPiece;
// the game itself uses the copy of the search compiled without counters.
// For benchmarks and tests.
SearchCounts placeBestPieceCounted(Board& board, Owner owner);
