#include "game/Replay.h"
#include "tests/game/GameFlowFixture.h"

namespace {

const std::string REFUSAL = "box 'Can't undo: no moves made, or replay is in progress' null 0x10";

using Undo = GameFlowTest;

struct UndoCase {
    const char* situation;
    int playerOneIsComputer;
    int playerTwoIsComputer;
    int placements;
    int takenBack;
    bool nextTickPlaces;
};

TEST_F(Undo, TakesBackOneOrTwoPlacementsByWhoPlays)
{
    const UndoCase cases[] = {
        {"human against human", 0, 0, 3, 1, false},
        {"human against computer, after the reply", 0, 1, 4, 2, false},
        {"human against computer, before the reply", 0, 1, 3, 1, false},
        {"computer first, human second, one placement", 1, 0, 1, 1, true},
        {"computer against computer", 1, 1, 3, 2, true},
        {"computer against computer, one placement", 1, 1, 1, 1, true},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.situation);
        resetAll();
        newGame(6, 5, c.playerOneIsComputer, c.playerTwoIsComputer);
        playOn(c.placements);
        const std::vector<Board> before = gameState.history;

        undoMove();

        const int left = c.placements - c.takenBack;
        EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
        EXPECT_EQ(gameState.moveCount, left);
        EXPECT_TRUE(sameHistory(gameState.history,
                                std::vector<Board>(before.begin(), before.begin() + left)));
        EXPECT_TRUE(sameBoard(*gameState.currentBoard, before[static_cast<std::size_t>(left)]))
            << board();

        deliverTick();
        EXPECT_EQ(gameState.moveCount, left + (c.nextTickPlaces ? 1 : 0));
    }
}

TEST_F(Undo, IsRefusedBeforeAnyGameAndRightAfterNewGame)
{
    undoMove();
    EXPECT_EQ(takeFrontEndCalls(), Calls{REFUSAL});
    EXPECT_FALSE(gameState.currentBoard);

    newGame(3, 2, 0, 1);
    undoMove();
    EXPECT_EQ(takeFrontEndCalls(), Calls{REFUSAL});
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, Board(3, 2)));
    EXPECT_EQ(gameState.moveCount, 0);
}

TEST_F(Undo, IsRefusedDuringAReplayWhichGoesOnUnderTheBox)
{
    newGame(6, 5, 0, 0);
    clickAsHumans({{0, 0}, {4, 3}});
    const Board played = *gameState.currentBoard;
    const std::vector<Board> history = gameState.history;
    startReplay();
    takeFrontEndCalls();
    // The box's own message loop goes on delivering the game timer.
    whileMessageBoxOpen([](const std::string&) {
        deliverTick();
        deliverTick();
    });

    undoMove();

    EXPECT_EQ(takeFrontEndCalls(), (Calls{REFUSAL, "redraw"}));
    EXPECT_EQ(gameState.replayPhase, 3);
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_TRUE(sameHistory(gameState.history, history));
    deliverTick();
    EXPECT_EQ(gameState.replayPhase, 0);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, played)) << board();
}

TEST_F(Undo, KeepsTheTallyAndNeverTestsForTheEnd)
{
    newGame(2, 2, 0, 1);
    clickAsHumans({{0, 0}, {1, 0}});
    deliverClick(0, 0);
    ASSERT_EQ(gameState.winTally[0], 1);
    takeFrontEndCalls();
    // Play never leaves a snapshot that shows one player's pieces only
    // after two placements; this one makes a game-end test in Undo show.
    gameState.history[2] = boardFromPicture("R1* . / . R1");

    undoMove();

    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_EQ(gameState.winTally[0], 1);
    EXPECT_EQ(gameState.winTally[1], 0);
}

} // namespace
