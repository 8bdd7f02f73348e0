/*
 * Plays 100000 random steps on one running game and checks after each that the game state is still
 * consistent. Each step helper notes the state, performs one operation through the game's own
 * functions and compares the outcome with what that state allows; checkInvariants then tests what
 * must hold whatever the step was. Message boxes call back into the test and deliver further
 * ticks, so operations also nest. All choices come from one generator with a fixed seed, and the
 * order of the draws is therefore part of the sequence.
 */
#include "game/Replay.h"
#include "game/Turns.h"
#include "rules/PositionOfPlay.h"
#include "tests/game/GameFlowFixture.h"

#include <random>

namespace {

// Boards on which a searching computer stays fast enough for thousands of
// steps.
constexpr int LARGEST_SEARCHED_AREA = 20;

class MixedSequences : public GameFlowTest {
protected:
    std::mt19937 random{2002};
    // Victory boxes opened since the test began. New games don't reset it, so it has to match the
    // sum of both tallies over the whole run.
    int victoryBoxes = 0;
    // The game as it stood when the running replay was started.
    Board beforeReplay{1, 1};
    // Saved together with beforeReplay: a finished replay must restore the snapshots as well as
    // the board.
    std::vector<Board> historyBeforeReplay;

    // A number from 0 to bound - 1; bound must be positive, as 0 would divide by zero.
    int below(int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); }

    // 0 before the first game, which pickPlayers accepts as small enough for the search.
    int area() const
    {
        return gameState.currentBoard
                   ? gameState.currentBoard->getWidth() * gameState.currentBoard->getHeight()
                   : 0;
    }

    // The search is allowed up to 20 squares: a 4 by 5 board may get it, a 3 by 7 board with 21
    // never does. Callers pass the area of the board the settings will apply to.
    void pickPlayers(int searchedArea)
    {
        gameSettings.playerOneIsComputer = below(2);
        gameSettings.playerTwoIsComputer = below(2);
        gameSettings.smartComputer = searchedArea <= LARGEST_SEARCHED_AREA && below(2) == 0;
    }

    // A timer message, also from inside a message box: at most one
    // placement, only for a computer to move, and none while a replay runs.
    void tick()
    {
        // Noted before the tick, which may change all three of them.
        const int phase = gameState.replayPhase;
        const int moves = gameState.moveCount;
        const bool computerToMove = isComputer(playerToMove());
        if (!deliverTick())
            return;
        if (phase == 0) {
            EXPECT_EQ(gameState.moveCount, moves + (computerToMove ? 1 : 0));
            return;
        }
        EXPECT_EQ(gameState.moveCount, moves);
        // A replay moves on one stage per tick, 1 to 2 to 3, and the tick at stage 3 ends it with
        // 0.
        EXPECT_EQ(gameState.replayPhase, phase == 3 ? 0 : phase + 1);
        if (phase == 3) {
            EXPECT_TRUE(sameBoard(*gameState.currentBoard, beforeReplay))
                << "after the replay\n"
                << board() << "before it\n"
                << pictureOf(beforeReplay);
            EXPECT_TRUE(sameHistory(gameState.history, historyBeforeReplay));
        }
    }

    // Clicks a random square, legal or not. During a replay an accepted click must change nothing
    // and call nothing; otherwise it either leaves the board as it was or adds exactly one
    // placement, and that only for a human to move.
    void click()
    {
        const int phase = gameState.replayPhase;
        const int moves = gameState.moveCount;
        const bool humanToMove = !isComputer(playerToMove());
        const Board before = gameState.currentBoard ? *gameState.currentBoard : Board(1, 1);
        const int width = gameState.currentBoard ? gameState.currentBoard->getWidth() : 6;
        const int height = gameState.currentBoard ? gameState.currentBoard->getHeight() : 5;
        const std::size_t callsBefore = frontEndCalls().size();
        if (!deliverClick(below(width), below(height)))
            return;
        if (phase != 0) {
            EXPECT_EQ(frontEndCalls().size(), callsBefore);
            EXPECT_TRUE(sameBoard(*gameState.currentBoard, before));
        } else if (gameState.moveCount == moves) {
            EXPECT_TRUE(sameBoard(*gameState.currentBoard, before));
        } else {
            EXPECT_TRUE(humanToMove);
            EXPECT_EQ(gameState.moveCount, moves + 1);
        }
    }

    void undo()
    {
        const bool refused = gameState.history.empty() || gameState.replayPhase != 0;
        const std::vector<Board> history = gameState.history;
        const int moves = gameState.moveCount;
        // Empties the record, so that the calls taken below belong to this undo alone.
        takeFrontEndCalls();
        undoMove();
        const Calls calls = takeFrontEndCalls();
        if (refused) {
            ASSERT_FALSE(calls.empty());
            // Only the first call is compared: ticks delivered while this box is open may add
            // calls of their own.
            EXPECT_EQ(calls[0],
                      "box 'Can't undo: no moves made, or replay is in progress' null 0x10");
            return;
        }
        // A second placement is taken back when a computer would move next.
        const bool second = moves > 1 && isComputer(moves % 2 ? OWNER_PLAYER1 : OWNER_PLAYER2);
        const int left = moves - (second ? 2 : 1);
        EXPECT_EQ(calls, Calls{"redraw"});
        EXPECT_EQ(gameState.moveCount, left);
        // Snapshot number n is the board after n placements, so the one at index left is the
        // position to return to.
        EXPECT_TRUE(sameBoard(*gameState.currentBoard, history[static_cast<std::size_t>(left)]));
    }

    void replay()
    {
        const bool refused = gameState.history.empty() || gameState.replayPhase != 0;
        const int phase = gameState.replayPhase;
        if (!refused) {
            // Saved only for a replay that will start. A refused request during a replay must not
            // overwrite what the running one is compared with at its end.
            beforeReplay = *gameState.currentBoard;
            historyBeforeReplay = gameState.history;
        }
        const std::size_t callsBefore = frontEndCalls().size();
        startReplay();
        EXPECT_EQ(gameState.replayPhase, refused ? phase : 1);
        // A replay that starts makes one front-end call at once; a refused one makes none, not
        // even a box.
        EXPECT_EQ(frontEndCalls().size(), callsBefore + (refused ? 0 : 1));
    }

    void newGameWithRandomSettings()
    {
        // Sides from 2 to 12. They are drawn before the players, because pickPlayers needs the
        // area of the new board.
        gameSettings.boardWidth = 2 + below(11);
        gameSettings.boardHeight = 2 + below(11);
        pickPlayers(gameSettings.boardWidth * gameSettings.boardHeight);
        gameSettings.victorySound = below(2) == 0;
        startNewGame();
        EXPECT_TRUE(sameBoard(*gameState.currentBoard,
                              Board(static_cast<std::int16_t>(gameSettings.boardWidth),
                                    static_cast<std::int16_t>(gameSettings.boardHeight))));
    }

    // Called between steps, when no box is open and every win has been counted. An ASSERT leaves
    // only this function, so the main loop asks HasFailure() to stop.
    void checkInvariants()
    {
        ASSERT_EQ(static_cast<std::size_t>(gameState.moveCount), gameState.history.size());
        EXPECT_EQ(gameState.winTally[0] + gameState.winTally[1], victoryBoxes);
        if (!gameState.currentBoard) {
            EXPECT_EQ(gameState.replayPhase, 0);
            return;
        }
        const Board& current = *gameState.currentBoard;
        const char* fault = positionOfPlayFault(current);
        EXPECT_EQ(fault, nullptr) << fault << "\n" << board();
        ASSERT_GE(gameState.replayPhase, 0);
        ASSERT_LE(gameState.replayPhase, 3);
        if (gameState.replayPhase != 0) {
            // While a replay runs, the board shows the position before the last placement,
            // whichever stage it is at.
            EXPECT_TRUE(sameBoard(current, gameState.history.back()));
        } else if (!gameState.history.empty()) {
            EXPECT_TRUE(lastPlacementIsMarked());
        }
    }
};

TEST_F(MixedSequences, KeepTheGameConsistentAfterEveryStep)
{
    // Modal boxes go on delivering the game timer; a victory box sees the
    // game over, and its win is counted only after it closes.
    whileMessageBoxOpen([this](const std::string& box) {
        const bool victory = box.find("victorious") != std::string::npos;
        if (victory) {
            // Compared before the increment: the win this box announces is not in the tallies yet.
            EXPECT_EQ(gameState.winTally[0] + gameState.winTally[1], victoryBoxes);
            ++victoryBoxes;
        }
        // From 0 to 2 ticks per box. In a victory box the guard must refuse them, so tick() then
        // returns without a placement.
        for (int ticks = below(3); ticks > 0; --ticks) {
            if (victory) {
                EXPECT_FALSE(tickGuardAdmits(GAME_TIMER_ID));
            }
            tick();
        }
    });

    const char* const stepNames[] = {"click",  "tick",     "other timer",    "undo",
                                     "replay", "new game", "change players", "sound"};
    // The weights add up to 100 and so read as percentages: about 36000 clicks and 2000 new games
    // in the run. Their order has to match stepNames and the cases of the switch.
    const int stepWeights[] = {36, 36, 3, 7, 7, 2, 5, 4};
    std::discrete_distribution<int> nextStep(std::begin(stepWeights), std::end(stepWeights));
    int gamesWon = 0;
    for (int step = 0; step < 100000; ++step) {
        const int kind = nextStep(random);
        const int wonBefore = victoryBoxes;
        switch (kind) {
        case 0:
            click();
            break;
        case 1:
            tick();
            break;
        case 2: {
            const std::size_t callsBefore = frontEndCalls().size();
            // One of the three ids after the game's own; a timer that isn't the game's must be
            // refused without a front-end call.
            EXPECT_FALSE(deliverTick(GAME_TIMER_ID + 1 + static_cast<unsigned>(below(3))));
            EXPECT_EQ(frontEndCalls().size(), callsBefore);
            break;
        }
        case 3:
            undo();
            break;
        case 4:
            replay();
            break;
        case 5:
            newGameWithRandomSettings();
            break;
        case 6:
            pickPlayers(area());
            break;
        default:
            gameSettings.victorySound = !gameSettings.victorySound;
            break;
        }
        checkInvariants();
        gamesWon += victoryBoxes - wonBefore;
        takeFrontEndCalls();
        // Stops at the first bad step, since later ones would only report its consequences. The
        // fixed seed makes the step number enough to reach it again.
        if (HasFailure()) {
            ADD_FAILURE() << "step " << step << ": " << stepNames[kind] << ", move "
                          << gameState.moveCount << ", replay stage " << gameState.replayPhase;
            return;
        }
    }
    // The sequence reaches the ends of games, not only their openings.
    EXPECT_GT(gamesWon, 50);
}

} // namespace
