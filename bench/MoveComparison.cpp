// The game's search against the earlier one, move by move: every move of a
// whole game is timed with both from the same position and generator state,
// best of K runs each, to find the moves on which the game's search is the
// slower one. Both must leave the same board and generator state.
#include "bench/Modes.h"
#include "bench/Timing.h"
#include "bench/WholeGames.h"

#include <cstdio>
#include <string>

namespace {

struct Slowest {
    double seconds = 0;
    int move = 0;
    void add(double time, int number)
    {
        if (time > seconds) {
            seconds = time;
            move = number;
        }
    }
};

// One game; false when the searches differ, or a search differs from itself.
bool compareGame(const std::pair<int, int>& size, std::uint32_t seed, const Contender& game,
                 const Options& options)
{
    const Contender earlier = earlierSearch();
    std::printf("%dx%d seed %u: moves over %.2f times the earlier search, of those that take it "
                "over %g ms\n",
                size.first, size.second, seed, options.reportRatio, options.reportMilliseconds);
    std::printf("%6s %13s %13s %7s\n", "move", "earlier (ms)", (game.name + " (ms)").c_str(),
                "ratio");
    std::fflush(stdout);
    double earlierTotal = 0;
    double gameTotal = 0;
    Slowest earlierSlowest;
    Slowest gameSlowest;
    int longMoves = 0;
    double worstRatio = 0;
    int worstMove = 0;
    double worstEarlier = 0;
    double worstGame = 0;
    std::string fault;
    const GameEnd end = playWholeGame(
        size.first, size.second, seed,
        [&](int number, Owner mover, Board& board, std::uint32_t& state) {
            // In turn, so that a change in the machine's load meets both.
            TimedMove byEarlier;
            TimedMove byGame;
            for (int run = 0; run < options.repeats; ++run) {
                timeOnceMore(byGame, game, board, mover, state);
                timeOnceMore(byEarlier, earlier, board, mover, state);
            }
            if (!byGame.repeatable || !byEarlier.repeatable)
                fault = "a search left another result when run again";
            else if (!sameResult(byGame.board, byGame.state, byEarlier.board, byEarlier.state))
                fault = "THE SEARCHES DIFFER";
            if (!fault.empty()) {
                fault += " at move " + std::to_string(number);
                return false;
            }
            earlierTotal += byEarlier.seconds;
            gameTotal += byGame.seconds;
            earlierSlowest.add(byEarlier.seconds, number);
            gameSlowest.add(byGame.seconds, number);
            const double ratio = byGame.seconds / byEarlier.seconds;
            if (byEarlier.seconds * 1e3 > options.reportMilliseconds) {
                ++longMoves;
                if (ratio > worstRatio) {
                    worstRatio = ratio;
                    worstMove = number;
                    worstEarlier = byEarlier.seconds;
                    worstGame = byGame.seconds;
                }
                if (ratio > options.reportRatio) {
                    std::printf("%6d %13.1f %13.1f %7.2f\n", number, byEarlier.seconds * 1e3,
                                byGame.seconds * 1e3, ratio);
                    std::fflush(stdout);
                }
            }
            board = std::move(byGame.board);
            state = byGame.state;
            return true;
        });
    if (!fault.empty()) {
        std::printf("%s\n\n", fault.c_str());
        return false;
    }
    std::printf("%d moves, the same board and generator state after each; %d take the earlier "
                "search over %g ms\n",
                end.moves, longMoves, options.reportMilliseconds);
    if (longMoves > 0)
        std::printf("worst ratio over those: %.3f (move %d: %.1f against %.1f ms)\n", worstRatio,
                    worstMove, worstGame * 1e3, worstEarlier * 1e3);
    std::printf("slowest move: earlier %.1f ms (move %d), %s %.1f ms (move %d)\n",
                earlierSlowest.seconds * 1e3, earlierSlowest.move, game.name.c_str(),
                gameSlowest.seconds * 1e3, gameSlowest.move);
    std::printf("all moves: earlier %.2f s, %s %.2f s (%.2f times as fast)\n\n", earlierTotal,
                game.name.c_str(), gameTotal, earlierTotal / gameTotal);
    std::fflush(stdout);
    return true;
}

} // namespace

int compareMoves(const Options& options)
{
    std::printf("Move by move against the earlier search: every move of each game timed from\n"
                "the same position and generator state, the best of %d runs each, taken in\n"
                "turn. The ratio is the game's search's time over the earlier one's: above 1\n"
                "the game's search is the slower.\n\n",
                options.repeats);
    bool same = true;
    for (const int threads : options.threads)
        for (const auto& size : options.compareSizes)
            for (const std::uint32_t seed : options.seeds)
                same = compareGame(size, seed, gameSearch(threads), options) && same;
    return same ? 0 : 1;
}
