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

// The threads that one search may use, its own included: at the start as
// many as the process may use cores (processCores), at most
// SEARCH_THREADS_MOST; 1 searches on
// the calling thread alone. A count below 1 means 1 and one
// above SEARCH_THREADS_MOST means the most; a build without threads always
// uses 1. Any count gives the same moves. Workers start only on boards of
// at least PARALLEL_SMALLEST_BOARD (225) squares, in searches whose last
// level has many long chain reactions, and live only inside one call of
// placeBestPiece or lookAhead.
constexpr int SEARCH_THREADS_MOST = 4;
void setSearchThreads(int count);
int searchThreads();

// placeBestPiece(owner) on board, counting on the way. The move, the board
// it leaves and the generator state after it are those of placeBestPiece;
// the game itself uses the copy of the search compiled without counters.
// The counting copy plays out every chain reaction itself, on one thread,
// where the game's search may reuse results or share them out with worker
// threads, so the two reach the same move by different roads. For benchmarks and tests.
SearchCounts placeBestPieceCounted(Board& board, Owner owner);
