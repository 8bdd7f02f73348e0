#include "game/Turns.h"
#include "tests/game/GameFlowFixture.h"

#include <random>

namespace {

using WholeGames = GameFlowTest;

TEST_F(WholeGames, ComputerAgainstComputerPlaysItselfToTheEndThenStops)
{
    struct Size {
        int width, height;
        bool smart;
    };
    for (const Size& size :
         {Size{6, 5, false}, Size{12, 12, false}, Size{3, 3, true}, Size{4, 3, true}}) {
        SCOPED_TRACE(std::to_string(size.width) + " by " + std::to_string(size.height) +
                     (size.smart ? ", search" : ", random"));
        resetAll();
        int boxes = 0;
        whileMessageBoxOpen([&](const std::string&) { ++boxes; });
        newGame(size.width, size.height, 1, 1, size.smart);

        while (boxes == 0) {
            const int before = gameState.moveCount;
            ASSERT_TRUE(deliverTick());
            ASSERT_EQ(gameState.moveCount, before + 1);
            ASSERT_TRUE(lastPlacementIsMarked());
            ASSERT_LT(gameState.moveCount, 20000) << "game does not end";
        }

        const Owner winner = gameState.currentBoard->soleOwner();
        EXPECT_EQ(winner, opponentOf(playerToMove()));
        EXPECT_EQ(gameState.winTally[winner == OWNER_PLAYER1 ? 0 : 1], 1);
        EXPECT_EQ(gameState.winTally[0] + gameState.winTally[1], 1);
        const Board over = *gameState.currentBoard;
        takeFrontEndCalls();
        for (int tick = 0; tick < 20; ++tick)
            EXPECT_FALSE(deliverTick());
        EXPECT_EQ(frontEndCalls(), Calls{});
        EXPECT_TRUE(sameBoard(*gameState.currentBoard, over));
        EXPECT_EQ(boxes, 1);
    }
}

TEST_F(WholeGames, HumanAgainstHumanTicksNeverPlace)
{
    std::mt19937 random(4);
    int boxes = 0;
    whileMessageBoxOpen([&](const std::string&) { ++boxes; });
    newGame(5, 4, 0, 0);

    while (boxes == 0) {
        const Board before = *gameState.currentBoard;
        const int moves = gameState.moveCount;
        ASSERT_TRUE(deliverTick());
        ASSERT_EQ(frontEndCalls(), Calls{});
        ASSERT_TRUE(sameBoard(*gameState.currentBoard, before));
        ASSERT_EQ(gameState.moveCount, moves);
        ASSERT_TRUE(deliverClick(static_cast<int>(random() % 5), static_cast<int>(random() % 4)));
        takeFrontEndCalls();
        ASSERT_LT(gameState.moveCount, 20000) << "game does not end";
    }
    EXPECT_EQ(gameState.winTally[0] + gameState.winTally[1], 1);
    EXPECT_FALSE(deliverTick());
}

} // namespace
