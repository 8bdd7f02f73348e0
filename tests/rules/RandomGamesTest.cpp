#include "rules/Board.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks what holds between the moves of any game played from an empty
// board; returns an empty string or what is wrong.
std::string brokenInvariant(const Board& board)
{
    int lastMoveMarks = 0;
    for (std::int16_t x = 0; x < board.getWidth(); ++x) {
        for (std::int16_t y = 0; y < board.getHeight(); ++y) {
            const Cell cell = board.cellValue(x, y);
            const int count = cell & CELL_COUNT_MASK;
            const Owner owner = cell & CELL_OWNER_MASK;
            if ((count == 0) != (owner == OWNER_NONE))
                return "count and owner disagree";
            if (owner == CELL_OWNER_MASK)
                return "both owner bits set";
            if (count > 2 * board.capacity(x, y) - 1)
                return "count above twice the capacity less one";
            if (cell & CELL_CRITICAL)
                return "chain-reaction mark left behind";
            if (cell & CELL_LAST_MOVE)
                ++lastMoveMarks;
        }
    }
    return lastMoveMarks <= 1 ? "" : "more than one last-move mark";
}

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
                do {
                    x = static_cast<std::int16_t>(random() % static_cast<unsigned>(size[0]));
                    y = static_cast<std::int16_t>(random() % static_cast<unsigned>(size[1]));
                } while (!board.placePiece(mover, x, y));

                const std::string broken = brokenInvariant(board);
                ASSERT_EQ(broken, "") << "move " << move << " at (" << x << ", " << y << ")\n"
                                      << pictureOf(board);
                ASSERT_NE(board.cellValue(x, y) & CELL_LAST_MOVE, 0);
                if (move >= 1 && board.soleOwner() != OWNER_NONE) {
                    ASSERT_EQ(board.soleOwner(), mover);
                    break;
                }
                // While the game goes on, no square is left full.
                for (std::int16_t sx = 0; sx < size[0]; ++sx)
                    for (std::int16_t sy = 0; sy < size[1]; ++sy)
                        ASSERT_LT(board.cellValue(sx, sy) & CELL_COUNT_MASK, board.capacity(sx, sy))
                            << pictureOf(board);
                ASSERT_LT(move, 100000) << "game does not end";
            }
        }
    }
}

} // namespace
