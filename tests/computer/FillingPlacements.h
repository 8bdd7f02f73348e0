#pragma once

#include "computer/Random.h"
#include "rules/Board.h"

#include <cstdint>
#include <utility>

// Where the chain-reaction tests look: every placement that fills a
// square, on positions of random games.

// Calls visit(mover, x, y) for every placement on position, by either
// player, that fills a square of the mover's.
template <typename Visit> void forEachFillingPlacement(const Board& position, Visit visit)
{
    for (const Owner mover : {OWNER_PLAYER1, OWNER_PLAYER2})
        for (std::int16_t x = 0; x < position.getWidth(); ++x)
            for (std::int16_t y = 0; y < position.getHeight(); ++y) {
                const Cell cell = position.cellValue(x, y);
                if ((cell & CELL_OWNER_MASK) == mover &&
                    (cell & CELL_COUNT_MASK) + 1 == position.capacity(x, y))
                    visit(mover, x, y);
            }
}

// Plays a random game on an empty board of this size from the generator
// seeded with seed, and calls visit(board) on its position before every
// `every`-th placement, the empty board first.
template <typename Visit>
void forPositionsOfRandomGame(std::pair<std::int16_t, std::int16_t> size, std::uint32_t seed,
                              int every, Visit visit)
{
    Board board(size.first, size.second);
    seedRandom(seed);
    for (int move = 0;; ++move) {
        if (move % every == 0)
            visit(static_cast<const Board&>(board));
        board.placeRandomPiece(move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1);
        if (move >= 1 && board.soleOwner() != OWNER_NONE)
            break;
    }
}
