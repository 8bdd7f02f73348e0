// The line under the board and what a screen reader hears of the game, as
// the game flow goes through its turns.
#include "ui/StatusLine.h"

#include "game/Turns.h"
#include "tests/game/GameFlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using StatusLineTest = GameFlowTest;

std::string shown(const TurnStatus& status)
{
    return std::string(turnStateName(status.state)) + " " + std::to_string(status.player) + " " +
           status.text;
}

TEST_F(StatusLineTest, FollowsTheTurnsOfAHumanAgainstTheComputerToTheWin)
{
    EXPECT_EQ(shown(turnStatus()), "none 0 ");

    newGame(3, 3, 0, 1);
    EXPECT_EQ(shown(turnStatus()), "move 1 Player 1 (red) to move");
    ASSERT_TRUE(deliverClick(1, 1));
    EXPECT_EQ(shown(turnStatus()), "thinking 2 Player 2 (blue) is thinking\xE2\x80\xA6");
    ASSERT_TRUE(deliverTick());
    EXPECT_EQ(shown(turnStatus()), "move 1 Player 1 (red) to move");

    while (!isGameOver())
        playOn(1);
    const int winner = gameState.currentBoard->soleOwner() == OWNER_PLAYER1 ? 1 : 2;
    EXPECT_EQ(shown(turnStatus()), "won " + std::to_string(winner) + " Player " +
                                       std::to_string(winner) +
                                       (winner == 1 ? " (red)" : " (blue)") + " has won");

    // The side to move is read afresh: two humans, or the computer first.
    newGame(3, 3, 0, 0);
    ASSERT_TRUE(deliverClick(0, 0));
    EXPECT_EQ(shown(turnStatus()), "move 2 Player 2 (blue) to move");
    newGame(3, 3, 1, 0);
    EXPECT_EQ(shown(turnStatus()), "thinking 1 Player 1 (red) is thinking\xE2\x80\xA6");
}

TEST_F(StatusLineTest, SaysThinkingWhileTheSearchRuns)
{
    newGame(4, 4, 1, 1, true);
    std::string during;
    setSearchStandIn([&](Board& board, Owner owner) {
        during = shown(turnStatus());
        board.placeBestPiece(owner);
    });
    ASSERT_TRUE(deliverTick());
    EXPECT_EQ(during, "thinking 1 Player 1 (red) is thinking\xE2\x80\xA6");
    ASSERT_TRUE(deliverTick());
    EXPECT_EQ(during, "thinking 2 Player 2 (blue) is thinking\xE2\x80\xA6");
}

TEST_F(StatusLineTest, TellsOfEachPlacementOnceAndOfNothingElse)
{
    PlacementNews news;
    EXPECT_EQ(newPlacement(news), "");
    newGame(6, 5, 0, 1);
    EXPECT_EQ(newPlacement(news), "");

    ASSERT_TRUE(deliverClick(2, 3));
    EXPECT_EQ(newPlacement(news), "Player 1 placed at column 3, row 4");
    EXPECT_EQ(newPlacement(news), "");

    ASSERT_TRUE(deliverTick());
    std::int32_t x = -1;
    std::int32_t y = -1;
    ASSERT_TRUE(gameState.currentBoard->findLastMove(x, y));
    EXPECT_EQ(newPlacement(news), "Player 2 placed at column " + std::to_string(x + 1) +
                                      ", row " + std::to_string(y + 1));

    // The computer's square is not the human's: a refused click places nothing.
    ASSERT_TRUE(deliverClick(x, y));
    EXPECT_EQ(newPlacement(news), "");

    // An undo takes two placements back; the next move is news again.
    undoMove();
    EXPECT_EQ(newPlacement(news), "");
    ASSERT_TRUE(deliverClick(0, 0));
    EXPECT_EQ(newPlacement(news), "Player 1 placed at column 1, row 1");

    // A game already under way when first seen (restored at start-up, say)
    // has no news until its next placement.
    PlacementNews late;
    EXPECT_EQ(newPlacement(late), "");
    ASSERT_TRUE(deliverTick());
    EXPECT_NE(newPlacement(late), "");
}

TEST(SquareDescriptionTest, NamesTheSquareFromOneAndItsPieces)
{
    Board board(3, 4);
    *board.cellAt(1, 2) = static_cast<Cell>(OWNER_PLAYER1 | 2 | CELL_LAST_MOVE);
    *board.cellAt(0, 0) = static_cast<Cell>(OWNER_PLAYER2 | 1);
    *board.cellAt(2, 3) = static_cast<Cell>(OWNER_PLAYER2 | 3);
    struct Case {
        std::int32_t x, y;
        const char* text;
    };
    const Case cases[] = {
        {1, 2, "column 2, row 3: 2 red pieces"},
        {0, 0, "column 1, row 1: 1 blue piece"},
        {2, 3, "column 3, row 4: 3 blue pieces"},
        {2, 0, "column 3, row 1: empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(squareDescription(board, c.x, c.y), c.text);
    EXPECT_EQ(boardLabel(6, 5), "Board, 6 columns by 5 rows");
}

} // namespace
