#pragma once

#include "computer/SearchBoard.h"

#include <cstdint>

// The rounds of a chain reaction on bit planes, for boards of up to 16 by
// 16. A plane holds one bit per square of the board, without the frame:
// column x is the 16-bit lane x of 256 bits (bits 16x to 16x + 15), row y
// its bit y. One round costs a few dozen operations on 256 bits whatever
// the number of explosions, so long reactions are played this way once a
// round proves long (see playChainReaction). The planes of a reaction:
//   exploding  the squares of the round, all full;
//   mine       the mover's squares, theirs the other player's;
//   room       two planes, bit-sliced: the pieces a square can still take
//              before it is full, less one, modulo 4. That is 0 to 3 for a
//              square that is not full, and for a full one waiting to
//              explode 3 less the pieces it holds beyond full (at most 3).
// A square receives one piece from each exploding neighbour, at most four
// in a round; as no two squares of a round are neighbours (ChainReaction.h),
// what a square receives is the sum of four shifted copies of exploding:
// by one bit within the lanes, and by one lane.

constexpr int PLANE_WORDS = 4;
constexpr int PLANE_MOST_COLUMNS = 16;
constexpr int PLANE_MOST_ROWS = 16;
// Fewer rows would let the 16 squares read for a column run past the end
// of the compact board.
constexpr int PLANE_LEAST_ROWS = 7;

// The shape of a board as planes, made once per layout.
struct BoardPlanes {
    explicit BoardPlanes(const SearchLayout& layout);

    // Whether the planes take this board.
    bool takes = false;
    // The board's squares; the bits of each square's capacity less one; the
    // squares on a border (weight 3 or 5) and the corners (weight 5).
    std::uint64_t board[PLANE_WORDS] = {};
    std::uint64_t capacityLow[PLANE_WORDS] = {};
    std::uint64_t capacityHigh[PLANE_WORDS] = {};
    std::uint64_t border[PLANE_WORDS] = {};
    std::uint64_t corner[PLANE_WORDS] = {};
};

// Plays out on planes the rest of a reaction by `mover` whose next round
// explodes the full squares of position (there must be some, and no others
// full), and brings totals up to date. Gives the squares that became full
// on the way. Adds the rounds played to `rounds`, and marks the exploded
// squares in touched (the compact board's bits) when given. With a
// mostTaken above 0, stops at the end of the round in which the other
// player's squares taken come to weigh that much, leaving position and
// totals as they were, and gives PLANES_CUT.
constexpr unsigned PLANES_CUT = ~0u;
unsigned playRoundsOnPlanes(Square* position, const SearchLayout& layout, const BoardPlanes& planes,
                            Owner mover, Totals& totals, std::uint64_t& rounds,
                            std::uint64_t* touched, int mostTaken = 0);
