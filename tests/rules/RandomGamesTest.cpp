/*
 * Plays 60 random games on each of eight board sizes, the players alternating, and checks the
 * board after every placement until one player owns all the pieces. The fixed seed repeats the
 * same games on each run.
 */
#include "rules/Board.h"
#include "rules/PositionOfPlay.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(RandomGames, KeepEveryInvariantOnEverySize)
{
    std::mt19937 random(20021);
    const std::int16_t sizes[][2] = {{2, 2}, {2, 3}, {3, 3},  {6, 5},
                                     {5, 8}, {8, 8}, {12, 7}, {12, 12}};
    for (const auto& size : sizes) {
        for (int game = 0; game < 60; ++game) {
            Board board(size[0], size[1]);
            for (int move = 0;; ++move) {
                const Owner mover = move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1;
                std::int16_t x, y;
                // On an illegal square placePiece returns false and leaves the board as it was, so
                // the same mover draws again.
                do {
                    x = static_cast<std::int16_t>(random() % static_cast<unsigned>(size[0]));
                    y = static_cast<std::int16_t>(random() % static_cast<unsigned>(size[1]));
                } while (!board.placePiece(mover, x, y));

                const char* fault = positionOfPlayFault(board);
                ASSERT_EQ(fault, nullptr)
                    << fault << "\nmove " << move << " at (" << x << ", " << y << ")\n"
                    << pictureOf(board);
                ASSERT_NE(board.cellValue(x, y) & CELL_LAST_MOVE, 0);
                // After move 0 the first player is necessarily sole owner, so a win counts only
                // from move 1.
                if (move >= 1 && board.soleOwner() != OWNER_NONE) {
                    ASSERT_EQ(board.soleOwner(), mover);
                    break;
                }
                ASSERT_TRUE(isPositionToPlayOn(board)) << pictureOf(board);
                ASSERT_LT(move, 100000) << "game does not end";
            }
        }
    }
}

} // namespace
