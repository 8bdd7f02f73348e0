#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace oracle {
class OracleBoard;
}

// Gives a number below the bound (0 when the bound is 0 or 1). Every choice
// the driver makes comes from it: a seeded generator for the soak, the
// input bytes for the fuzzer.
using Chooser = std::function<std::uint32_t(std::uint32_t bound)>;

// Which boards get a searching computer: always eligible up to smallArea
// squares; up to largeArea squares in one new game or player change out of
// largeShare (0: never). Larger boards play at random, except in large
// games: every largeGameEvery-th new game (0: none) is on a board of
// LARGE_GAME_BOARDS, in turn, between two computers that play at random up
// to a move late in the game (random games there end after about twice as
// many moves as the board has squares) and then search for
// largeGameSearches moves, where the search's code for large boards meets
// long chain reactions; no new game interrupts them.
struct SmartPolicy {
    int smallArea = 16;
    int largeArea = 0;
    std::uint32_t largeShare = 0;
    std::uint32_t largeGameEvery = 0;
    std::uint32_t largeGameSearches = 0;
};

// The boards of large games, in squares a side. From 144 squares the
// search keeps what it learnt from one reply for the next; from 196, on
// boards of at most 16 by 16, it plays long chain reactions on bit planes;
// from 225 it shares its last level out to worker threads.
struct LargeBoards {
    std::int32_t leastSide, mostSide;
};
constexpr LargeBoards LARGE_GAME_BOARDS[] = {
    {15, 16}, // the memo, the planes and the workers
    {12, 14}, // the memo, and the planes on 14 by 14
    {15, 17}, // mostly the largest boards, the workers without the planes
};

// What the driver holds every placement against: plays the placement of
// mover on (x, y) on board and says whether it was legal. The soak's own
// tests give it rules with a planted fault; everything else uses the literal
// rules of the oracle.
using LiteralPlacement =
    std::function<bool(oracle::OracleBoard& board, Owner mover, std::int32_t x, std::int32_t y)>;

struct DriverCounts {
    std::uint64_t steps = 0;
    std::uint64_t games = 0; // new games started
    std::uint64_t wins = 0;  // victory announcements
    std::uint64_t placements = 0;
    std::uint64_t replays = 0;
    std::uint64_t undos = 0;
    std::uint64_t largeGames = 0;
    // Computer moves that searched, and those of them on boards of at least
    // 196 and at least 225 squares (where the search uses bit planes, and
    // worker threads).
    std::uint64_t searches = 0;
    std::uint64_t searchesFrom196 = 0;
    std::uint64_t searchesFrom225 = 0;
};

// Plays the whole game flow through the recording front end as the main
// window would: clicks mapped from pixels of a client area of some size,
// timer ticks (also while modal boxes are open), undo, replay, new games
// through a simulated New Game dialog, setting changes. After every action
// and every tick it checks what that action must have done and every
// invariant of the game state; the first violation stops it.
//
// Starts from the state of a fresh start-up and leaves the game flow's
// globals and the recording front end reset when destroyed.
class GameDriver {
public:
    GameDriver(Chooser chooser, std::uint32_t seed, SmartPolicy policy,
               LiteralPlacement literalRules = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // One action chosen by the chooser, with its checks. Nothing happens
    // once a check has failed.
    void step();

    bool failed() const { return !failureText.empty(); }
    // What failed, where, and the game as it stood.
    const std::string& failure() const { return failureText; }
    const DriverCounts& counts() const { return tally; }

private:
    std::uint32_t choose(std::uint32_t bound) { return chooser(bound); }
    bool expect(bool condition, const char* what);

    void clickPixel(std::uint32_t x, std::uint32_t y);
    void clickAnywhere();
    void clickSquare();
    void clickOnBoard(std::int32_t column, std::int32_t row);
    void tick();
    void otherTimer();
    void undo();
    void replay();
    void newGame();
    void newGameDialog();
    void otherBox();
    void pickPlayers();
    void resize();
    void checkSearchedMove(const Board& before, Owner mover, std::uint32_t generatorBefore);
    void ticksUnderBox(std::uint32_t count);
    void onFrontEndCall(const std::string& call);
    void victoryBox(const std::string& call);

    bool smartAllowed(int area);
    void startLargeGame();
    void followLargeGame();
    void confirmNewGame();
    int boardArea() const;
    void checkAll(const char* after);
    void checkBoard(const Board& board);

    Chooser chooser;
    SmartPolicy policy;
    LiteralPlacement literalPlacement;
    DriverCounts tally;
    std::string failureText;
    std::vector<const char*> recentActions;
    // The action or tick whose results are being checked.
    const char* checking = "start-up";

    // The main window's client area, in pixels.
    std::int32_t clientWidth = 392;
    std::int32_t clientHeight = 354;

    // Victory boxes shown and still open, per player.
    std::int32_t announced[2] = {0, 0};
    std::int32_t openVictoryBoxes[2] = {0, 0};

    // The large game in play, if any: the move from which its computers
    // search, and the searches still to come.
    bool largeGame = false;
    std::int32_t largeGameSearchFrom = 0;
    std::uint32_t largeGameSearchesLeft = 0;

    // The game as it stood when the running replay started.
    bool replayTracked = false;
    Board beforeReplay{1, 1};
    std::vector<Board> historyBeforeReplay;
};
