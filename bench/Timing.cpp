#include "bench/Timing.h"

#include "bench/ReferenceSearch.h"
#include "computer/Random.h"
#include "computer/Search.h"

#include <algorithm>
#include <cstring>

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Contender::play(Board& board, Owner mover) const
{
    if (threads == 0) {
        reference::placeBestPiece(board, mover);
    } else {
        setSearchThreads(threads);
        board.placeBestPiece(mover);
    }
}

Contender gameSearch(int threads)
{
    return {std::to_string(threads) + (threads == 1 ? " thread" : " threads"), threads};
}

Contender earlierSearch()
{
    return {"earlier", 0};
}

std::vector<Contender> contendersFor(const Options& options)
{
    std::vector<Contender> contenders;
    if (options.reference)
        contenders.push_back(earlierSearch());
    for (const int threads : options.threads)
        contenders.push_back(gameSearch(threads));
    return contenders;
}

bool sameResult(const Board& a, std::uint32_t stateA, const Board& b, std::uint32_t stateB)
{
    return stateA == stateB && a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           std::memcmp(a.cellData(), b.cellData(),
                       static_cast<std::size_t>(a.getWidth() * a.getHeight())) == 0;
}

void timeOnceMore(TimedMove& timed, const Contender& contender, const Board& position, Owner mover,
                  std::uint32_t state)
{
    Board board(position);
    seedRandom(state);
    const Clock::time_point start = Clock::now();
    contender.play(board, mover);
    const double seconds = secondsSince(start);
    const std::uint32_t stateAfter = randomState();
    if (timed.runs > 0)
        timed.repeatable =
            timed.repeatable && sameResult(board, stateAfter, timed.board, timed.state);
    timed.seconds = std::min(timed.seconds, seconds);
    timed.totalSeconds += seconds;
    ++timed.runs;
    timed.board = std::move(board);
    timed.state = stateAfter;
}

TimedMove timeMove(const Contender& contender, const Board& position, Owner mover,
                   std::uint32_t state, double minimumSeconds, int fewestRuns)
{
    TimedMove timed;
    while (timed.runs < fewestRuns || timed.totalSeconds < minimumSeconds)
        timeOnceMore(timed, contender, position, mover, state);
    return timed;
}
