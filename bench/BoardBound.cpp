// The rule that bounds the board size of the New Game dialog: the largest N
// whose slowest move, over whole games between two searching computers on
// N by N with the generator seeded 1 to 8, stays under a second (on four
// threads for Windows, on one for the browser). Plays those games and
// prints the figures the rule reads, so that anyone can run it again.
#include "bench/Modes.h"
#include "bench/SavedPositions.h"
#include "bench/Timing.h"
#include "bench/WholeGames.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double LIMIT_SECONDS = 1.0;

struct GameFigures {
    std::uint32_t seed;
    GameEnd end;
    double slowest = 0;
    int slowestMove = 0;
    double total = 0;
};

// "1 to 8" for a run of consecutive seeds, otherwise "1, 6, 9".
std::string seedsText(const std::vector<std::uint32_t>& seeds)
{
    bool consecutive = seeds.size() > 2;
    for (std::size_t i = 1; i < seeds.size(); ++i)
        consecutive = consecutive && seeds[i] == seeds[i - 1] + 1;
    if (consecutive)
        return std::to_string(seeds.front()) + " to " + std::to_string(seeds.back());
    std::string text;
    for (const std::uint32_t seed : seeds)
        text += (text.empty() ? "" : ", ") + std::to_string(seed);
    return text;
}

bool ruleSeeds(const std::vector<std::uint32_t>& seeds)
{
    return seeds == std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8};
}

// One game, timing every move once as the player waits for it; the position
// before the slowest move goes to the saved-positions file when one is given.
GameFigures playTimedGame(const std::pair<int, int>& size, std::uint32_t seed,
                          const Contender& search, SavedPosition* slowestPosition)
{
    GameFigures figures{seed, {}};
    figures.end = playWholeGame(size.first, size.second, seed,
                                [&](int number, Owner mover, Board& board, std::uint32_t& state) {
                                    TimedMove timed = timeMove(search, board, mover, state, 0, 1);
                                    if (timed.seconds > figures.slowest) {
                                        figures.slowest = timed.seconds;
                                        figures.slowestMove = number;
                                        if (slowestPosition)
                                            *slowestPosition = {
                                                positionName(size.first, size.second, seed, number),
                                                number - 1, state, board};
                                    }
                                    figures.total += timed.seconds;
                                    board = std::move(timed.board);
                                    state = timed.state;
                                    return true;
                                });
    return figures;
}

struct SizeVerdict {
    std::string board;
    int squares;
    GameFigures slowestGame;
    bool holds;
};

} // namespace

int runBound(const Options& options)
{
    const std::string seeds = seedsText(options.seeds);
    std::printf("The board-size rule: whole games between two searching computers on N by N\n"
                "boards, the generator seeded %s, every move timed once. A size holds when\n"
                "the slowest move of every game takes under %.0f s; the bound is the largest\n"
                "size that holds.\n\n",
                seeds.c_str(), LIMIT_SECONDS);
    for (const int threads : options.threads) {
        const Contender search = gameSearch(threads);
        std::vector<SizeVerdict> verdicts;
        for (const auto& size : options.boundSizes) {
            const std::string board =
                std::to_string(size.first) + "x" + std::to_string(size.second);
            std::printf("%s on %s\n", board.c_str(), search.name.c_str());
            std::printf("%5s %6s %13s %8s %10s %12s %10s\n", "seed", "moves", "slowest (ms)",
                        "at move", "total (s)", "final state", "under 1 s");
            SizeVerdict verdict{board, size.first * size.second, {0, {}}, true};
            std::string failing;
            for (const std::uint32_t seed : options.seeds) {
                SavedPosition slowestPosition;
                const GameFigures game = playTimedGame(
                    size, seed, search, options.saveFile.empty() ? nullptr : &slowestPosition);
                const bool under = game.slowest < LIMIT_SECONDS;
                std::printf("%5u %6d %13.1f %8d %10.2f %12u %10s\n", seed, game.end.moves,
                            game.slowest * 1e3, game.slowestMove, game.total,
                            static_cast<unsigned>(game.end.state), under ? "yes" : "no");
                std::fflush(stdout);
                if (!options.saveFile.empty()) {
                    std::string error;
                    if (!appendSavedPosition(options.saveFile, slowestPosition, error)) {
                        std::fprintf(stderr, "%s\n", error.c_str());
                        return 1;
                    }
                }
                if (!under)
                    failing += (failing.empty() ? "" : ", ") + std::to_string(seed);
                if (game.slowest > verdict.slowestGame.slowest)
                    verdict.slowestGame = game;
                verdict.holds = verdict.holds && under;
            }
            const GameFigures& slowest = verdict.slowestGame;
            if (verdict.holds)
                std::printf("%s holds: every game's slowest move is under 1 s", board.c_str());
            else
                std::printf("%s fails: seed%s %s, a move of 1 s or more", board.c_str(),
                            failing.find(',') == std::string::npos ? "" : "s", failing.c_str());
            std::printf(" (the slowest %.1f ms, seed %u move %d)\n\n", slowest.slowest * 1e3,
                        slowest.seed, slowest.slowestMove);
            verdicts.push_back(verdict);
        }

        std::printf("The bound on %s, seed%s %s\n", search.name.c_str(),
                    options.seeds.size() == 1 ? "" : "s", seeds.c_str());
        std::printf("%-7s %13s %5s %6s %6s\n", "board", "slowest (ms)", "seed", "move", "holds");
        const SizeVerdict* bound = nullptr;
        for (const SizeVerdict& verdict : verdicts) {
            std::printf("%-7s %13.1f %5u %6d %6s\n", verdict.board.c_str(),
                        verdict.slowestGame.slowest * 1e3, verdict.slowestGame.seed,
                        verdict.slowestGame.slowestMove, verdict.holds ? "yes" : "no");
            if (verdict.holds && (!bound || verdict.squares > bound->squares))
                bound = &verdict;
        }
        if (!bound) {
            std::printf("bound: none of these sizes holds");
        } else {
            std::printf("bound: %s, the largest of these sizes that holds", bound->board.c_str());
            for (const SizeVerdict& verdict : verdicts)
                if (!verdict.holds && verdict.squares < bound->squares)
                    std::printf(" (but %s fails)", verdict.board.c_str());
        }
        std::printf("%s\n\n",
                    ruleSeeds(options.seeds) ? "" : "; on these seeds, not the rule's 1 to 8");
    }
    return 0;
}
