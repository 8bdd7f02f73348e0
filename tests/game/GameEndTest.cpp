/*
 * Checks what happens when a placement leaves one player owning the whole board: the order of
 * redraw, sound and message box, the tally of wins, and the standstill afterwards. Games run on 2
 * by 2 boards, where three or four placements are enough for a win. The opening is clicked in with
 * both players treated as human, and only the winning placement is made by the player kind under
 * test. The front end is a recording, so the order of effects is compared as a list of strings.
 */
#include "game/Turns.h"
#include "tests/game/GameFlowFixture.h"

namespace {

using GameEnd = GameFlowTest;

// On a 2 by 2 board: after these placements the given player wins by
// playing the square, and a searching computer finds that square too.
struct WinningLine {
    // Squares as (x, y), played in turn starting with Player 1.
    std::vector<std::pair<int, int>> opening;
    std::pair<int, int> winningSquare;
};

// Player 1 takes (0, 0), Player 2 (1, 0); a second piece on (0, 0) fills that corner and takes
// Player 2's only square. In the line below, Player 2's second piece on (1, 0) takes both
// neighbours, (0, 0) and (1, 1), which are all Player 1 has.
const WinningLine playerOneWins = {{{0, 0}, {1, 0}}, {0, 0}};
const WinningLine playerTwoWins = {{{0, 0}, {1, 0}, {1, 1}}, {1, 0}};

// Plays the winning placement: a click for a human, a tick for the computer.
void playWinningPlacement(const WinningLine& line)
{
    // The tick ignores winningSquare: the computer has to find the win itself, so a computer
    // winner needs the search switched on.
    if (isComputer(playerToMove()))
        deliverTick();
    else
        deliverClick(line.winningSquare.first, line.winningSquare.second);
}

// The sound depends on the loser alone: winner.wav when a computer loses, loser.wav when a human
// does. That is why a human beating a human gets loser.wav and a computer beating a computer
// winner.wav.
struct SoundCase {
    const char* situation;
    int playerOneIsComputer;
    int playerTwoIsComputer;
    int winner;
    const char* sound;
};

TEST_F(GameEnd, PlaysTheLosersSoundThenShowsTheBoxOnceThenCounts)
{
    const SoundCase cases[] = {
        {"human Player 1 beats computer", 0, 1, 1, "winner.wav"},
        {"human Player 2 beats computer", 1, 0, 2, "winner.wav"},
        {"computer Player 2 beats human", 0, 1, 2, "loser.wav"},
        {"computer Player 1 beats human", 1, 0, 1, "loser.wav"},
        {"human beats human, Player 1", 0, 0, 1, "loser.wav"},
        {"human beats human, Player 2", 0, 0, 2, "loser.wav"},
        {"computer beats computer, Player 1", 1, 1, 1, "winner.wav"},
        {"computer beats computer, Player 2", 1, 1, 2, "winner.wav"},
    };
    for (const SoundCase& c : cases) {
        for (const bool soundOn : {true, false}) {
            SCOPED_TRACE(std::string(c.situation) + (soundOn ? ", sound on" : ", sound off"));
            // SetUp runs once per test, not per case; the tallies and the recorded calls of the
            // last case would otherwise carry over.
            resetAll();
            const WinningLine& line = c.winner == 1 ? playerOneWins : playerTwoWins;
            newGame(2, 2, c.playerOneIsComputer, c.playerTwoIsComputer, true);
            gameSettings.victorySound = soundOn;
            clickAsHumans(line.opening);
            // Asked before the winning placement, because that placement changes whose move it is.
            const bool computerWins = isComputer(playerToMove());
            // Stays -1 if no box opens, so the check for 0 below also proves that the callback
            // ran.
            int tallyWhileOpen = -1;
            bool tickAdmittedWhileOpen = false;
            const int moves = gameState.moveCount + 1;
            whileMessageBoxOpen([&](const std::string&) {
                tallyWhileOpen = gameState.winTally[c.winner - 1];
                // The |= keeps a true from any of the three ticks, so one admitted tick is enough
                // to fail.
                for (int tick = 0; tick < 3; ++tick)
                    tickAdmittedWhileOpen |= deliverTick();
            });

            playWinningPlacement(line);

            Calls expected;
            // The computer's move shows the wait cursor and restores the arrow before the board is
            // redrawn; a click does neither.
            if (computerWins)
                expected = {"cursor wait", "cursor arrow"};
            expected.push_back("redraw");
            if (soundOn)
                expected.push_back(std::string("sound ") + c.sound);
            expected.push_back("box 'Player " + std::to_string(c.winner) +
                               " is victorious!' 'Zarnith' 0x40");
            EXPECT_EQ(takeFrontEndCalls(), expected);
            EXPECT_EQ(tallyWhileOpen, 0);
            EXPECT_FALSE(tickAdmittedWhileOpen);
            EXPECT_EQ(gameState.winTally[c.winner - 1], 1);
            // The other player's tally: winner 1 gives index 1, winner 2 gives index 0.
            EXPECT_EQ(gameState.winTally[2 - c.winner], 0);
            EXPECT_EQ(gameState.moveCount, moves);
            EXPECT_EQ(gameState.currentBoard->soleOwner(),
                      c.winner == 1 ? OWNER_PLAYER1 : OWNER_PLAYER2)
                << board();

            // The finished game holds still.
            EXPECT_FALSE(deliverTick());
            EXPECT_FALSE(deliverClick(1, 1));
            EXPECT_EQ(takeFrontEndCalls(), Calls{});
        }
    }
}

TEST_F(GameEnd, TheSameWinAfterUndoIsAnnouncedAndCountedAgain)
{
    newGame(2, 2, 0, 1);
    clickAsHumans(playerOneWins.opening);
    playWinningPlacement(playerOneWins);
    ASSERT_EQ(gameState.winTally[0], 1);
    const Board won = *gameState.currentBoard;

    undoMove();
    // One placement is taken back, from 3 to 2, as human Player 1 is then to move. The tally is
    // left at 1, which is why the repeated win brings it to 2.
    EXPECT_EQ(gameState.moveCount, 2);
    EXPECT_TRUE(clickGuardAdmits());
    // Drops the calls made by the undo, so that the list below holds only those of the second win.
    takeFrontEndCalls();
    playWinningPlacement(playerOneWins);

    EXPECT_EQ(takeFrontEndCalls(), (Calls{"redraw", "sound winner.wav",
                                          "box 'Player 1 is victorious!' 'Zarnith' 0x40"}));
    EXPECT_EQ(gameState.winTally[0], 2);
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, won));
}

TEST_F(GameEnd, FirstAndSecondPlacementsNeverEndTheGame)
{
    // Clicks, the search and random moves alike; the search plays the corner
    // of an empty board at once, as its winning move.
    for (const int playerOneIsComputer : {0, 1}) {
        for (const bool smart : {true, false}) {
            SCOPED_TRACE(std::string(playerOneIsComputer ? "computer" : "human") +
                         (smart ? ", search" : ", random"));
            resetAll();
            int boxes = 0;
            whileMessageBoxOpen([&](const std::string&) { ++boxes; });
            newGame(2, 2, playerOneIsComputer, 1, smart);
            playOn(1);
            // After one placement Player 1 already owns every piece on the board, so ownership
            // alone can't tell a won game from an opening. The direct calls of checkGameOver show
            // that it makes this distinction.
            EXPECT_EQ(gameState.currentBoard->soleOwner(), OWNER_PLAYER1);
            checkGameOver();
            playOn(1);
            checkGameOver();
            EXPECT_EQ(boxes, 0);
            EXPECT_EQ(gameState.winTally[0] + gameState.winTally[1], 0);
        }
    }
}

} // namespace
