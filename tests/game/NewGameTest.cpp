#include "game/Replay.h"
#include "game/Turns.h"
#include "tests/game/GameFlowFixture.h"

namespace {

using NewGame = GameFlowTest;

TEST_F(NewGame, ClearsTheGameAndKeepsTallyAndSettings)
{
    newGame(2, 2, 0, 0);
    clickAsHumans({{0, 0}, {1, 0}, {0, 0}});
    ASSERT_EQ(gameState.winTally[0], 1);
    undoMove();
    clickAsHumans({{0, 1}});
    startReplay();
    ASSERT_EQ(gameState.replayPhase, 1);
    const GameSettings settings = {5, 3, 1, 0, false, false};
    gameSettings = settings;
    takeFrontEndCalls();

    startNewGame();

    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, Board(5, 3))) << board();
    EXPECT_EQ(gameState.moveCount, 0);
    EXPECT_TRUE(gameState.history.empty());
    EXPECT_EQ(gameState.replayPhase, 0);
    EXPECT_EQ(gameState.winTally[0], 1);
    EXPECT_EQ(gameState.winTally[1], 0);
    EXPECT_EQ(gameSettings.boardWidth, settings.boardWidth);
    EXPECT_EQ(gameSettings.boardHeight, settings.boardHeight);
    EXPECT_EQ(gameSettings.playerOneIsComputer, settings.playerOneIsComputer);
    EXPECT_EQ(gameSettings.playerTwoIsComputer, settings.playerTwoIsComputer);
    EXPECT_EQ(gameSettings.smartComputer, settings.smartComputer);
    EXPECT_EQ(gameSettings.victorySound, settings.victorySound);
    // Player 1, the computer, waits for the next tick.
    deliverTick();
    EXPECT_EQ(gameState.moveCount, 1);
}

} // namespace
