#pragma once

#include "bench/Options.h"
#include "rules/Board.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// One way of choosing a move: the frozen earlier search, or the game's
// search on a number of threads.
struct Contender {
    std::string name;
    int threads; // 0 for the earlier search
    void play(Board& board, Owner mover) const;
};

// The earlier search (unless left out), then the game's on each thread count.
std::vector<Contender> contendersFor(const Options& options);
Contender gameSearch(int threads);
Contender earlierSearch();

bool sameResult(const Board& a, std::uint32_t stateA, const Board& b, std::uint32_t stateB);

// One move timed over one or more runs from the same position and generator
// state: the best time, the board and generator state that the move left,
// and whether every run left the same ones.
struct TimedMove {
    double seconds = 1e30;
    double totalSeconds = 0;
    int runs = 0;
    Board board{1, 1};
    std::uint32_t state = 0;
    bool repeatable = true;
};

// One more run of the move, folded into `timed`.
void timeOnceMore(TimedMove& timed, const Contender& contender, const Board& position, Owner mover,
                  std::uint32_t state);
// Runs that take at least minimumSeconds in all, and at least fewestRuns.
TimedMove timeMove(const Contender& contender, const Board& position, Owner mover,
                   std::uint32_t state, double minimumSeconds, int fewestRuns);
