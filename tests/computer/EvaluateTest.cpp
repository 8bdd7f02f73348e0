/*
 * Checks the board's evaluation on small drawn positions and on one board large enough to overflow
 * the score. Owned squares count by place alone, 5 for a corner, 3 for an edge and 1 inside,
 * positive for Player 1 and negative for Player 2.
 */
#include "rules/Board.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

namespace {

struct EvaluationCase {
    const char* name;
    const char* picture;
    std::int16_t score;
};

// The full 6x5 board gives 4 * 5 for corners, 14 * 3 for edges and 12 * 1 inside, 74 in all. In
// the mixed 2x2 board three corners against one leave 15 - 5 = 10.
const EvaluationCase evaluationCases[] = {
    {"corner against inner square",
     "R1 . . . . . / . . . . . . / . . B1 . . . / . . . . . . / "
     ". . . . . .",
     4},
    {"counts and marks do not count",
     "R3* . . . . . / . . . . . . / . . B1! . . . / "
     ". . . . . . / . . . . . .",
     4},
    {"6x5 all Player 1",
     "R1 R1 R1 R1 R1 R1 / R1 R1 R1 R1 R1 R1 / R1 R1 R1 R1 R1 R1 / "
     "R1 R1 R1 R1 R1 R1 / R1 R1 R1 R1 R1 R1",
     74},
    {"6x5 all Player 2",
     "B1 B2 B1 B1 B1 B1 / B1 B1 B3 B1 B1 B1 / B1 B1 B1 B1 B1 B1 / "
     "B1 B1 B1 B1 B1 B1 / B1 B1 B1 B1 B1 B2",
     -74},
    {"edge square weighs 3",
     ". . . . . . / R1 . . . . . / . . . . . . / . . . . . . / "
     ". . . . . .",
     3},
    {"2x2 one corner", "R1 . / . .", 5},
    {"2x2 all corners", "R1 B1 / R2 R1", 10},
    {"empty board", ". . . / . . .", 0},
};

// GoogleTest finds this overload by argument type and prints the case's name when a test fails.
void PrintTo(const EvaluationCase& c, std::ostream* out)
{
    *out << c.name;
}

class Evaluation : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, WeighsOwnedSquaresByTheirPlace)
{
    const Board board = boardFromPicture(GetParam().picture);
    EXPECT_EQ(board.evaluate(), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Examples, Evaluation, ::testing::ValuesIn(evaluationCases));

TEST(EvaluationSum, WrapsAroundInSixteenBits)
{
    // 200 by 200 owned by one player weighs 4 * 5 + 792 * 3 + 198 * 198 = 41600.
    Board board(200, 200);
    // Squares are written directly, not placed, so no chain reaction runs while the board fills.
    for (std::int16_t y = 0; y < 200; ++y)
        for (std::int16_t x = 0; x < 200; ++x)
            *board.cellAt(x, y) = OWNER_PLAYER1 | 1;
    // 41600 is above the 16-bit maximum of 32767, so the score reads -23936; Player 2's -41600
    // wraps to 23936.
    EXPECT_EQ(board.evaluate(), static_cast<std::int16_t>(41600 - 65536));
    for (std::int16_t y = 0; y < 200; ++y)
        for (std::int16_t x = 0; x < 200; ++x)
            *board.cellAt(x, y) = OWNER_PLAYER2 | 1;
    EXPECT_EQ(board.evaluate(), static_cast<std::int16_t>(65536 - 41600));
}

} // namespace
