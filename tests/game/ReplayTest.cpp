#include "game/Replay.h"
#include "game/Turns.h"
#include "tests/game/GameFlowFixture.h"

namespace {

using Replay = GameFlowTest;

TEST_F(Replay, ShowsTheLastPlacementInThreeTicksAndRestoresEveryByte)
{
    // The last placement fills the top right corner and explodes.
    newGame(4, 3, 0, 0);
    clickAsHumans({{3, 0}, {0, 2}, {3, 0}});
    ASSERT_EQ(board(), ". . R1 .*\n. . . R1\nB1 . . .\n");
    const Board after = *gameState.currentBoard;
    const std::vector<Board> history = gameState.history;
    const Board& before = history.back();

    startReplay();
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.replayPhase, 1);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, before)) << board();

    EXPECT_TRUE(deliverTick());
    EXPECT_EQ(takeFrontEndCalls(), Calls{});
    EXPECT_EQ(gameState.replayPhase, 2);

    EXPECT_TRUE(deliverTick());
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.replayPhase, 3);
    EXPECT_EQ(gameState.replayX, 3);
    EXPECT_EQ(gameState.replayY, 0);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, before)) << board();

    EXPECT_TRUE(deliverTick());
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.replayPhase, 0);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, after)) << board();
    EXPECT_EQ(gameState.moveCount, 3);
    EXPECT_TRUE(sameHistory(gameState.history, history));
}

TEST_F(Replay, OfTheWinningPlacementAnnouncesNothingAndLeavesTheGameOver)
{
    newGame(2, 2, 0, 1);
    clickAsHumans({{0, 0}, {1, 0}});
    deliverClick(0, 0);
    ASSERT_EQ(gameState.winTally[0], 1);
    const Board won = *gameState.currentBoard;
    takeFrontEndCalls();

    startReplay();
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_TRUE(deliverTick());

    EXPECT_EQ(takeFrontEndCalls(), (Calls{"redraw", "redraw", "redraw"}));
    EXPECT_EQ(gameState.winTally[0], 1);
    EXPECT_EQ(gameState.winTally[1], 0);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, won)) << board();
    EXPECT_EQ(gameState.moveCount, 3);
    EXPECT_FALSE(deliverTick());
    EXPECT_FALSE(deliverClick(1, 1));
}

TEST_F(Replay, TheComputerToMovePlacesAtTheTickAfterTheReplay)
{
    newGame(6, 5, 0, 1);
    deliverClick(2, 2);
    startReplay();
    for (int tick = 0; tick < 3; ++tick) {
        deliverTick();
        EXPECT_EQ(gameState.moveCount, 1);
    }
    EXPECT_EQ(gameState.replayPhase, 0);
    deliverTick();
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_TRUE(lastPlacementIsMarked());
}

TEST_F(Replay, NewGameAbandonsIt)
{
    newGame(3, 3, 0, 0);
    clickAsHumans({{0, 0}, {2, 2}});
    startReplay();
    deliverTick();
    deliverTick();
    ASSERT_EQ(gameState.replayPhase, 3);
    gameSettings.playerOneIsComputer = 1;
    takeFrontEndCalls();

    startNewGame();

    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.replayPhase, 0);
    // The next tick is the computer's first placement on the new board, not
    // the last stage of the old replay.
    deliverTick();
    EXPECT_EQ(gameState.moveCount, 1);
    EXPECT_EQ(squaresWith(*gameState.currentBoard, CELL_OWNER_MASK), 1) << board();
}

TEST_F(Replay, DoesNothingWithoutAPlacementOrWhileOneRuns)
{
    startReplay();
    EXPECT_EQ(frontEndCalls(), Calls{});
    EXPECT_FALSE(gameState.currentBoard);
    EXPECT_EQ(gameState.replayPhase, 0);

    newGame(3, 3, 0, 0);
    startReplay();
    EXPECT_EQ(frontEndCalls(), Calls{});
    EXPECT_EQ(gameState.replayPhase, 0);

    clickAsHumans({{0, 0}, {2, 2}});
    startReplay();
    deliverTick();
    const Board shown = *gameState.currentBoard;
    takeFrontEndCalls();
    startReplay();
    EXPECT_EQ(frontEndCalls(), Calls{});
    EXPECT_EQ(gameState.replayPhase, 2);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, shown));
}

} // namespace
