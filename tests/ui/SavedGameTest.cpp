// The saved game: what a reload brings back, and every text it must refuse.
#include "ui/SavedGame.h"
#include "game/Replay.h"
#include "game/Turns.h"
#include "tests/game/GameFlowFixture.h"
#include "ui/TimerPeriods.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t MAX_SIDE = 15;

// The whole state of play, to compare two of them at once.
struct Snapshot {
    GameSettings settings;
    bool hasBoard;
    Board board{1, 1};
    std::vector<Board> history;
    std::int32_t moveCount, replayPhase, tally[2];
    std::uint32_t generator;
};

Snapshot snapshot()
{
    Snapshot s{gameSettings,
               gameState.currentBoard != nullptr,
               Board(1, 1),
               gameState.history,
               gameState.moveCount,
               gameState.replayPhase,
               {gameState.winTally[0], gameState.winTally[1]},
               randomState()};
    if (s.hasBoard)
        s.board = *gameState.currentBoard;
    return s;
}

::testing::AssertionResult same(const Snapshot& a, const Snapshot& b)
{
    const GameSettings &x = a.settings, &y = b.settings;
    if (x.boardWidth != y.boardWidth || x.boardHeight != y.boardHeight ||
        x.playerOneIsComputer != y.playerOneIsComputer ||
        x.playerTwoIsComputer != y.playerTwoIsComputer || x.smartComputer != y.smartComputer ||
        x.victorySound != y.victorySound)
        return ::testing::AssertionFailure() << "settings differ";
    if (a.hasBoard != b.hasBoard || (a.hasBoard && !sameBoard(a.board, b.board)))
        return ::testing::AssertionFailure() << "boards differ";
    if (!sameHistory(a.history, b.history) || a.moveCount != b.moveCount ||
        a.replayPhase != b.replayPhase)
        return ::testing::AssertionFailure() << "histories differ";
    if (a.tally[0] != b.tally[0] || a.tally[1] != b.tally[1] || a.generator != b.generator)
        return ::testing::AssertionFailure() << "tally or generator differ";
    return ::testing::AssertionSuccess();
}

// Forging texts past their check, to show that each field is checked for
// itself: the check line the format gives a body (FNV-1a, 8 hex digits).
std::string withCheck(const std::string& body)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : body) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char line[16];
    std::snprintf(line, sizeof line, "check %08x\n", static_cast<unsigned>(hash));
    return body + line;
}

std::string bodyOf(const std::string& text)
{
    return text.substr(0, text.rfind("check "));
}

// The text with its first `from` (after `after`) changed to `to`, checked again.
std::string forged(const std::string& text, const std::string& after, const std::string& from,
                   const std::string& to)
{
    std::string body = bodyOf(text);
    const std::size_t at = body.find(from, body.find(after));
    EXPECT_NE(at, std::string::npos) << from;
    return withCheck(body.replace(at, from.size(), to));
}

using SavedGameTest = GameFlowTest;

TEST_F(SavedGameTest, EveryPositionOfWholeGamesComesBackAndPlaysOnAlike)
{
    struct Game {
        int width, height, one, two;
        bool smart;
    };
    for (const Game& game : {Game{6, 5, 0, 1, true}, Game{4, 4, 1, 1, false},
                             Game{3, 3, 1, 1, true}, Game{5, 7, 1, 0, true}}) {
        SCOPED_TRACE(std::to_string(game.width) + " by " + std::to_string(game.height));
        resetAll();
        seedRandom(static_cast<std::uint32_t>(game.width * 1000 + game.height));
        gameState.winTally[0] = 3;
        gameState.winTally[1] = 2147483646; // one win short of the largest
        gameSettings.victorySound = false;
        newGame(game.width, game.height, game.one, game.two, game.smart);
        gameSettings.boardWidth = 9; // the next game's size, waiting for New Game
        bool over = false;
        while (!over) {
            const std::string text = savedGameText(FAST_TIMER_PERIOD);
            ASSERT_FALSE(text.empty());
            const Snapshot before = snapshot();

            // Played on from here, without and with a restore in between.
            playOn(1);
            over = isGameOver();
            const Snapshot played = snapshot();
            const std::string playedText = savedGameText(FAST_TIMER_PERIOD);

            gameState = GameState();
            gameSettings = GameSettings();
            seedRandom(99);
            std::uint32_t period = 0;
            ASSERT_TRUE(restoreSavedGame(text, MAX_SIDE, period));
            EXPECT_EQ(period, FAST_TIMER_PERIOD);
            ASSERT_TRUE(same(snapshot(), before));
            EXPECT_EQ(savedGameText(period), text);
            playOn(1);
            ASSERT_TRUE(same(snapshot(), played)) << board();
            EXPECT_EQ(savedGameText(period), playedText);
            takeFrontEndCalls();
        }
        // A won game comes back won: no more moves.
        std::uint32_t period = 0;
        ASSERT_TRUE(restoreSavedGame(savedGameText(SLOW_TIMER_PERIOD), MAX_SIDE, period));
        EXPECT_TRUE(isGameOver());
        EXPECT_FALSE(deliverTick());
    }
}

TEST_F(SavedGameTest, BeforeTheFirstGameOnlySettingsTallyAndGeneratorComeBack)
{
    gameSettings.smartComputer = false;
    gameSettings.playerOneIsComputer = 1;
    gameState.winTally[1] = 4;
    seedRandom(4294967295u);
    const std::string text = savedGameText(SLOW_TIMER_PERIOD);
    const Snapshot before = snapshot();
    resetAll();
    std::uint32_t period = 0;
    ASSERT_TRUE(restoreSavedGame(text, MAX_SIDE, period));
    EXPECT_EQ(period, SLOW_TIMER_PERIOD);
    EXPECT_TRUE(same(snapshot(), before));
    EXPECT_FALSE(deliverTick());
}

TEST_F(SavedGameTest, AReplayIsSavedAsEndedAndAHalfMadePlacementNotAtAll)
{
    newGame(6, 5, 0, 0);
    clickAsHumans({{0, 0}, {5, 4}, {1, 0}, {0, 1}, {0, 0}});
    const std::string settled = savedGameText(MEDIUM_TIMER_PERIOD);
    const Snapshot after = snapshot();
    startReplay();
    for (int phase = 1; phase <= 3; ++phase) {
        ASSERT_EQ(gameState.replayPhase, phase);
        EXPECT_EQ(savedGameText(MEDIUM_TIMER_PERIOD), settled) << "phase " << phase;
        deliverTick();
    }
    std::uint32_t period = 0;
    startReplay();
    ASSERT_TRUE(restoreSavedGame(savedGameText(MEDIUM_TIMER_PERIOD), MAX_SIDE, period));
    EXPECT_TRUE(same(snapshot(), after));

    // A snapshot taken for a placement still to come.
    pushHistory();
    EXPECT_EQ(savedGameText(MEDIUM_TIMER_PERIOD), "");
}

TEST_F(SavedGameTest, RefusesEveryBrokenTextAndChangesNothing)
{
    newGame(3, 3, 0, 0);
    clickAsHumans({{0, 0}, {2, 2}, {1, 0}, {2, 1}});
    gameState.winTally[0] = 5;
    seedRandom(3000000000u);
    const std::string good = savedGameText(MEDIUM_TIMER_PERIOD);
    ASSERT_NE(good.find("moves 0,0 2,2 1,0 2,1\n"), std::string::npos) << good;
    std::string capitals = good;
    for (std::size_t at = capitals.rfind(' ') + 1; at + 1 < capitals.size(); ++at)
        capitals[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitals[at])));

    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"other version", forged(good, "", "saved game 1", "saved game 2")},
        {"no check", bodyOf(good)},
        {"check in capitals", capitals == good ? "" : capitals},
        {"carriage return", forged(good, "", "\n", "\r\n")},
        {"text after the check", good + "x"},
        {"width below 2", forged(good, "settings", "settings 3", "settings 1")},
        {"width above the limit", forged(good, "settings", "settings 3", "settings 16")},
        {"leading zero", forged(good, "settings", "settings 3", "settings 03")},
        {"sign", forged(good, "settings", "settings 3", "settings +3")},
        {"flag of 2", forged(good, "settings", "3 3 0", "3 3 2")},
        {"missing setting", forged(good, "settings", " 1\nspeed", "\nspeed")},
        {"double space", forged(good, "settings", "settings ", "settings  ")},
        {"speed that is none of the three", forged(good, "speed", "1000", "1500")},
        {"generator beyond 32 bits", forged(good, "generator", "3000000000", "4294967296")},
        {"tally beyond 31 bits", forged(good, "tally", "tally 5", "tally 2147483648")},
        {"negative tally", forged(good, "tally", "tally 5", "tally -5")},
        {"board of one row", forged(good, "board", "board 3 3", "board 3 1")},
        {"board above the limit", forged(good, "board", "board 3 3", "board 3 17")},
        {"board and no moves line", forged(good, "board", "moves 0,0 2,2 1,0 2,1\n", "")},
        {"no board but moves", forged(good, "board", "board 3 3\nmoves", "board none\nmoves")},
        {"move off the board", forged(good, "moves", "2,1\n", "3,1\n")},
        {"move on the other player's square", forged(good, "moves", "2,1\n", "0,0\n")},
        {"move without its row", forged(good, "moves", "2,1\n", "2\n")},
        {"moves line with a trailing space", forged(good, "moves", "2,1\n", "2,1 \n")},
    };
    // Every text cut short, and every byte changed.
    for (std::size_t length = 0; length < good.size(); ++length)
        cases.emplace_back("cut at " + std::to_string(length), good.substr(0, length));
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string changed = good;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        cases.emplace_back("byte " + std::to_string(at) + " changed", changed);
    }

    const Snapshot before = snapshot();
    for (const auto& c : cases) {
        std::uint32_t period = 12345;
        EXPECT_FALSE(restoreSavedGame(c.second, MAX_SIDE, period)) << c.first << ":\n" << c.second;
        EXPECT_EQ(period, 12345u) << c.first;
        ASSERT_TRUE(same(snapshot(), before)) << c.first;
    }
    std::uint32_t period = 0;
    EXPECT_TRUE(restoreSavedGame(good, MAX_SIDE, period));
    EXPECT_FALSE(restoreSavedGame(good, 2, period)) << "a 3 by 3 game where 2 is the limit";
}

TEST_F(SavedGameTest, RefusesAPlacementAfterTheGameWasWon)
{
    // A won game with an empty square left, where the loser could place if
    // the game went on.
    std::int32_t emptyX = -1, emptyY = -1;
    for (std::uint32_t seed = 1; seed < 100 && emptyX < 0; ++seed) {
        resetAll();
        seedRandom(seed);
        newGame(3, 3, 1, 1);
        while (!isGameOver())
            ASSERT_TRUE(deliverTick());
        for (std::int16_t x = 0; x < 3; ++x)
            for (std::int16_t y = 0; y < 3; ++y)
                if (gameState.currentBoard->cellValue(x, y) == 0) {
                    emptyX = x;
                    emptyY = y;
                }
    }
    ASSERT_GE(emptyX, 0) << "no won game with an empty square";
    const std::string won = savedGameText(MEDIUM_TIMER_PERIOD);
    std::uint32_t period = 0;
    ASSERT_TRUE(restoreSavedGame(won, MAX_SIDE, period));
    const std::string more = " " + std::to_string(emptyX) + "," + std::to_string(emptyY) + "\n";
    EXPECT_FALSE(restoreSavedGame(forged(won, "moves", "\n", more), MAX_SIDE, period));
}

} // namespace
