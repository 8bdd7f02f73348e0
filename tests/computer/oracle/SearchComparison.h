#pragma once

#include "rules/Board.h"
#include "tests/computer/oracle/Oracle.h"

#include <cstdint>
#include <string>
#include <vector>

// Runs the production search and the literal one on the same position and
// generator state, for the tests and the benchmark.
namespace oracle {

OracleBoard toOracle(const Board& board);
Board fromOracle(const OracleBoard& board);

// The board that a search left, the generator state after it and the
// lookAhead calls it made.
struct SearchOutcome {
    Board board;
    std::uint32_t state;
    std::uint64_t lookAheadCalls;
    // Counted by the production search only.
    std::uint64_t chainReactionRounds;
};

// placeBestPiece(mover) on a copy of position, the generator at state. The
// production search gives the board and the state, its counting copy the
// calls, or COUNTED_SEARCH_DIFFERS when that copy plays another move.
constexpr std::uint64_t COUNTED_SEARCH_DIFFERS = ~0ull;
SearchOutcome productionBestMove(const Board& position, Owner mover, std::uint32_t state);
SearchOutcome oracleBestMove(const Board& position, Owner mover, std::uint32_t state);

bool sameOutcome(const SearchOutcome& a, const SearchOutcome& b);

// A position to search: the board, the player to move, the generator state.
struct SuitePosition {
    std::string name;
    Board board;
    Owner mover;
    std::uint32_t state;
};

// An empty width by height board after Player 1's first move at (x, y),
// Player 2 to move.
SuitePosition firstReply(std::int16_t width, std::int16_t height, std::int16_t x, std::int16_t y,
                         std::uint32_t state);
// The position after `moves` moves of a game in which both players search,
// from an empty board with the generator at `seed`; the game must last
// longer than that.
SuitePosition smartGamePosition(std::int16_t width, std::int16_t height, std::uint32_t seed,
                                int moves);

// The fixed positions of the benchmark, and a smaller set that the tests
// and the benchmark's self-check search with both searches.
std::vector<SuitePosition> benchmarkSuite();
std::vector<SuitePosition> checkSuite();

// A fingerprint of searches over a suite, like a chess engine's bench: the
// lookAhead calls made and a checksum (FNV-1a) of every resulting board and
// generator state, in order.
struct Signature {
    std::uint64_t lookAheadCalls = 0;
    std::uint64_t checksum = 14695981039346656037ull;
    void add(const SearchOutcome& outcome);
};

Signature productionSignature(const std::vector<SuitePosition>& suite);
Signature oracleSignature(const std::vector<SuitePosition>& suite);

} // namespace oracle
