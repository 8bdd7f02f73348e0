#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Gives a number below the bound (0 when the bound is 0 or 1). Every choice
// the driver makes comes from it: a seeded generator for the soak, the
// input bytes for the fuzzer.
using Chooser = std::function<std::uint32_t(std::uint32_t bound)>;

// Which boards get a searching computer: always eligible up to smallArea
// squares; up to largeArea squares in one new game or player change out of
// largeShare (0: never). Larger boards play at random.
struct SmartPolicy {
    int smallArea = 16;
    int largeArea = 0;
    std::uint32_t largeShare = 0;
};

struct DriverCounts {
    std::uint64_t steps = 0;
    std::uint64_t games = 0; // new games started
    std::uint64_t wins = 0;  // victory announcements
    std::uint64_t placements = 0;
    std::uint64_t replays = 0;
    std::uint64_t undos = 0;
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
    GameDriver(Chooser chooser, std::uint32_t seed, SmartPolicy policy);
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
    void ticksUnderBox(std::uint32_t count);
    void onFrontEndCall(const std::string& call);
    void victoryBox(const std::string& call);

    bool smartAllowed(int area);
    int boardArea() const;
    void checkAll(const char* after);
    void checkBoard(const Board& board);

    Chooser chooser;
    SmartPolicy policy;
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

    // The game as it stood when the running replay started.
    bool replayTracked = false;
    Board beforeReplay{1, 1};
    std::vector<Board> historyBeforeReplay;
};
