// Positions to and from a saved-positions file (bench/SavedPositions.h):
// the position before given moves of whole games, saved; and one search
// from each saved position, timed.
#include "bench/Modes.h"
#include "bench/SavedPositions.h"
#include "bench/Timing.h"
#include "bench/WholeGames.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int savePositions(const Options& options)
{
    // Any thread count plays the same games: the most given, to be quick.
    const Contender search =
        gameSearch(*std::max_element(options.threads.begin(), options.threads.end()));
    const int lastMove = *std::max_element(options.saveMoves.begin(), options.saveMoves.end());
    for (const auto& size : options.sizes) {
        for (const std::uint32_t seed : options.seeds) {
            std::string error;
            const GameEnd end = playWholeGame(
                size.first, size.second, seed,
                [&](int number, Owner mover, Board& board, std::uint32_t& state) {
                    if (std::count(options.saveMoves.begin(), options.saveMoves.end(), number)) {
                        const SavedPosition position{
                            positionName(size.first, size.second, seed, number), number - 1, state,
                            board};
                        if (!appendSavedPosition(options.saveFile, position, error))
                            return false;
                        std::printf("saved %s: the position before move %d, generator state "
                                    "%u, to %s\n",
                                    position.name.c_str(), number, static_cast<unsigned>(state),
                                    options.saveFile.c_str());
                        std::fflush(stdout);
                    }
                    if (number >= lastMove)
                        return false;
                    TimedMove timed = timeMove(search, board, mover, state, 0, 1);
                    board = std::move(timed.board);
                    state = timed.state;
                    return true;
                });
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            for (const int number : options.saveMoves)
                if (end.winner != OWNER_NONE && number > end.moves)
                    std::printf("%dx%d seed %u: the game ends after %d moves, before move %d\n",
                                size.first, size.second, seed, end.moves, number);
        }
    }
    return 0;
}

int timePositions(const Options& options)
{
    std::vector<SavedPosition> positions;
    std::string error;
    if (!readSavedPositions(options.positionsFile, positions, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::vector<Contender> contenders = contendersFor(options);
    std::printf("Saved positions of %s: the best time of one move in milliseconds, of %d\n"
                "runs, and how many times faster than the earlier search. \"same\" says whether\n"
                "every search chose the same move and left the generator in the same state.\n\n",
                options.positionsFile.c_str(), options.repeats);
    std::printf("%-24s %7s %6s", "position", "squares", "moves");
    for (const Contender& contender : contenders)
        std::printf(" %11s", contender.name.c_str());
    for (std::size_t i = options.reference ? 1 : contenders.size(); i < contenders.size(); ++i)
        std::printf(" %8s", ("x " + std::to_string(contenders[i].threads)).c_str());
    std::printf(" %5s\n", "same");
    bool allSame = true;
    for (const SavedPosition& position : positions) {
        std::printf("%-24s %7d %6d", position.name.c_str(),
                    position.board.getWidth() * position.board.getHeight(), position.moves);
        std::vector<double> times;
        TimedMove first;
        bool same = true;
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            TimedMove timed = timeMove(contenders[i], position.board, position.mover(),
                                       position.state, 0, options.repeats);
            std::printf(" %11.3f", timed.seconds * 1e3);
            std::fflush(stdout);
            times.push_back(timed.seconds);
            same = same && timed.repeatable &&
                   (i == 0 || sameResult(timed.board, timed.state, first.board, first.state));
            if (i == 0)
                first = std::move(timed);
        }
        for (std::size_t i = options.reference ? 1 : times.size(); i < times.size(); ++i)
            std::printf(" %7.2fx", times[0] / times[i]);
        std::printf(" %5s\n", same ? "yes" : "NO");
        std::fflush(stdout);
        allSame = allSame && same;
    }
    std::printf("\n");
    return allSame ? 0 : 1;
}
