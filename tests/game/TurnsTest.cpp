#include "game/Turns.h"
#include "game/Replay.h"
#include "tests/game/GameFlowFixture.h"

namespace {

using Turns = GameFlowTest;

TEST_F(Turns, GuardsAdmitOnlyAGameInPlay)
{
    struct GuardCase {
        const char* situation;
        bool game;
        std::vector<std::pair<int, int>> clicks; // on a 2 by 2 board
        bool replaying;
        bool clickAdmitted;
        bool tickAdmitted;
    };
    const std::vector<std::pair<int, int>> win = {{0, 0}, {1, 0}, {0, 0}};
    const GuardCase cases[] = {
        {"no game yet", false, {}, false, false, false},
        {"new game", true, {}, false, true, true},
        {"one placement, only Player 1's pieces", true, {{0, 0}}, false, true, true},
        {"two placements", true, {{0, 0}, {1, 0}}, false, true, true},
        {"game over", true, win, false, false, false},
        // The board shown during the replay is the one before the winning
        // placement, so the click guard lets clicks through to be ignored.
        {"replay of the winning placement", true, win, true, true, true},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.situation);
        resetAll();
        if (c.game) {
            newGame(2, 2, 0, 0);
            clickAsHumans(c.clicks);
        }
        if (c.replaying)
            startReplay();
        const int phase = gameState.replayPhase;
        takeFrontEndCalls();

        EXPECT_EQ(clickGuardAdmits(), c.clickAdmitted);
        EXPECT_EQ(tickGuardAdmits(GAME_TIMER_ID), c.tickAdmitted);
        EXPECT_FALSE(tickGuardAdmits(GAME_TIMER_ID + 1));
        EXPECT_FALSE(tickGuardAdmits(0));
        EXPECT_EQ(gameState.replayPhase, phase);
        EXPECT_EQ(frontEndCalls(), Calls{});
    }
}

TEST_F(Turns, ClicksPlaceForAHumanAndTicksForTheComputer)
{
    newGame(6, 5, 0, 1);
    EXPECT_TRUE(deliverTick());
    EXPECT_EQ(takeFrontEndCalls(), Calls{});
    EXPECT_EQ(gameState.moveCount, 0);

    deliverClick(2, 3);
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.currentBoard->cellValue(2, 3), OWNER_PLAYER1 | CELL_LAST_MOVE | 1);

    // The computer is to move: a click is drawn but places nothing.
    const Board before = *gameState.currentBoard;
    deliverClick(0, 0);
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, before));
    EXPECT_EQ(gameState.moveCount, 1);
    EXPECT_EQ(gameState.history.size(), 1u);

    // One placement per tick, and none while the human is to move.
    deliverTick();
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_TRUE(lastPlacementIsMarked());
    deliverTick();
    EXPECT_EQ(takeFrontEndCalls(), Calls{});
    EXPECT_EQ(gameState.moveCount, 2);
}

TEST_F(Turns, ChangedPlayerKindsAndIntelligenceApplyFromTheNextTickOrClick)
{
    newGame(3, 3, 0, 1, true);
    deliverClick(0, 0);

    // Player 2 becomes human: it is waited for, and a click places for it.
    gameSettings.playerTwoIsComputer = 0;
    deliverTick();
    EXPECT_EQ(gameState.moveCount, 1);
    deliverClick(2, 2);
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_EQ(gameState.currentBoard->cellValue(2, 2) & CELL_OWNER_MASK, OWNER_PLAYER2);

    // Player 1 becomes the computer: clicks are refused, the tick places.
    gameSettings.playerOneIsComputer = 1;
    deliverClick(1, 1);
    EXPECT_EQ(gameState.moveCount, 2);
    takeFrontEndCalls();
    deliverTick();
    EXPECT_EQ(gameState.moveCount, 3);
    EXPECT_EQ(takeFrontEndCalls(), (Calls{"cursor wait", "cursor arrow", "redraw"}));

    // Player 2 becomes the computer again, without the search.
    gameSettings.playerTwoIsComputer = 1;
    gameSettings.smartComputer = false;
    deliverTick();
    EXPECT_EQ(gameState.moveCount, 4);
    EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
    EXPECT_TRUE(lastPlacementIsMarked());
}

TEST_F(Turns, AnIllegalClickChangesNothingButIsDrawn)
{
    struct IllegalClick {
        const char* situation;
        int x, y;
    };
    const IllegalClick clicks[] = {
        {"on the other player's square", 0, 0},
        {"beyond the last column", 3, 1},
        {"beyond the last row", 1, 2},
    };
    for (const IllegalClick& c : clicks) {
        SCOPED_TRACE(c.situation);
        resetAll();
        newGame(3, 2, 0, 0);
        clickAsHumans({{0, 0}});
        const Board before = *gameState.currentBoard;
        const std::vector<Board> history = gameState.history;

        EXPECT_TRUE(deliverClick(c.x, c.y));

        EXPECT_EQ(takeFrontEndCalls(), Calls{"redraw"});
        EXPECT_TRUE(sameBoard(*gameState.currentBoard, before)) << board();
        EXPECT_EQ(gameState.moveCount, 1);
        EXPECT_TRUE(sameHistory(gameState.history, history));
        // No snapshot was left behind: Undo takes back the counted placement.
        undoMove();
        EXPECT_TRUE(sameBoard(*gameState.currentBoard, Board(3, 2))) << board();
        EXPECT_EQ(gameState.moveCount, 0);
    }
}

TEST_F(Turns, AClickDuringAReplayDoesNothingAtAll)
{
    newGame(3, 3, 0, 0);
    clickAsHumans({{0, 0}, {2, 2}});
    startReplay();
    const Board shown = *gameState.currentBoard;
    takeFrontEndCalls();

    humanMove(1, 1);

    EXPECT_EQ(frontEndCalls(), Calls{});
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, shown));
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_EQ(gameState.history.size(), 2u);
    EXPECT_EQ(gameState.replayPhase, 1);
}

TEST_F(Turns, TheWaitCursorShowsExactlyWhileTheSearchRuns)
{
    newGame(3, 3, 0, 1, true);
    deliverClick(1, 1);
    const Board before = *gameState.currentBoard;
    takeFrontEndCalls();
    bool boardUnchangedAtWait = false;
    bool boardChangedAtArrow = false;
    setFrontEndHook([&](const std::string& call) {
        const bool unchanged = sameBoard(*gameState.currentBoard, before);
        if (call == "cursor wait")
            boardUnchangedAtWait = unchanged && gameState.moveCount == 1;
        if (call == "cursor arrow")
            boardChangedAtArrow = !unchanged && gameState.moveCount == 1;
    });

    deliverTick();

    EXPECT_EQ(takeFrontEndCalls(), (Calls{"cursor wait", "cursor arrow", "redraw"}));
    EXPECT_TRUE(boardUnchangedAtWait);
    EXPECT_TRUE(boardChangedAtArrow);
    EXPECT_TRUE(lastPlacementIsMarked());

    // Neither a human's click nor a random move changes the cursor.
    deliverClick(0, 0);
    gameSettings.smartComputer = false;
    deliverTick();
    EXPECT_EQ(takeFrontEndCalls(), (Calls{"redraw", "redraw"}));
    EXPECT_EQ(gameState.moveCount, 4);
}

// What the front end's search saw when the game flow called it.
struct SearchCall {
    Owner owner;
    Board position{1, 1};
    std::vector<std::string> callsBefore;
    bool onTheGamesBoard;
};

TEST_F(Turns, TheComputersSearchIsTheFrontEndsService)
{
    std::vector<SearchCall> searches;
    setSearchStandIn([&searches](Board& board, Owner owner) {
        searches.push_back(
            {owner, board, frontEndCalls(), &board == gameState.currentBoard.get()});
        board.placeBestPiece(owner);
    });
    newGame(4, 4, 1, 1, true);

    // The computer's move is the service's, under the wait cursor, on the
    // game's own board, after the snapshot.
    deliverTick();
    deliverTick();
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[0].owner, OWNER_PLAYER1);
    EXPECT_EQ(searches[1].owner, OWNER_PLAYER2);
    EXPECT_EQ(searches[1].callsBefore,
              (Calls{"cursor wait", "cursor arrow", "redraw", "cursor wait"}));
    EXPECT_TRUE(searches[1].onTheGamesBoard);
    EXPECT_TRUE(sameBoard(searches[1].position, gameState.history.back()));
    EXPECT_EQ(gameState.moveCount, 2);

    // A random move does not search.
    gameSettings.smartComputer = false;
    deliverTick();
    EXPECT_EQ(searches.size(), 2u);
    EXPECT_EQ(gameState.moveCount, 3);
}

} // namespace
