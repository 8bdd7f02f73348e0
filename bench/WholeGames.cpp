// Whole games between two searching computers: the loop that every
// game-playing mode shares, and the table of the --games mode.
#include "bench/WholeGames.h"

#include "bench/Modes.h"
#include "bench/Timing.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

GameEnd playWholeGame(int width, int height, std::uint32_t seed, const PlayMove& playMove)
{
    Board board(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    std::uint32_t state = seed;
    for (int number = 1;; ++number) {
        if (!playMove(number, moverOf(number), board, state))
            return {number - 1, OWNER_NONE, state};
        if (number >= 2 && board.soleOwner() != OWNER_NONE)
            return {number, board.soleOwner(), state};
    }
}

void runGames(const Options& options)
{
    const std::vector<Contender> contenders = contendersFor(options);
    std::printf("Whole games, both players searching, from an empty board with the generator\n"
                "seeded as given. Every search chooses every move of the game; the table gives\n"
                "each one's slowest move in milliseconds and its total in seconds. \"same\" says\n"
                "whether they all chose the same moves.\n\n");
    const int groupWidth = static_cast<int>(contenders.size()) * 11;
    std::printf("%-7s %5s %6s %6s  %-*s %-*s\n", "", "", "", "", groupWidth - 1,
                "slowest move (ms)", groupWidth - 1, "total (s)");
    std::printf("%-7s %5s %6s %6s", "board", "seed", "moves", "winner");
    for (int group = 0; group < 2; ++group)
        for (const Contender& contender : contenders)
            std::printf(" %10s", contender.name.c_str());
    std::printf(" %5s\n", "same");
    for (const auto& size : options.sizes) {
        for (const std::uint32_t seed : options.seeds) {
            std::vector<double> slowest(contenders.size(), 0);
            std::vector<double> total(contenders.size(), 0);
            bool same = true;
            // Every contender moves from the same position; the first one's
            // move is the one the game goes on with.
            const GameEnd end = playWholeGame(
                size.first, size.second, seed,
                [&](int, Owner mover, Board& board, std::uint32_t& state) {
                    TimedMove first;
                    for (std::size_t i = 0; i < contenders.size(); ++i) {
                        TimedMove timed = timeMove(contenders[i], board, mover, state, 0, 1);
                        slowest[i] = std::max(slowest[i], timed.seconds);
                        total[i] += timed.seconds;
                        if (i == 0)
                            first = std::move(timed);
                        else
                            same = same &&
                                   sameResult(timed.board, timed.state, first.board, first.state);
                    }
                    board = std::move(first.board);
                    state = first.state;
                    return true;
                });
            const std::string name = std::to_string(size.first) + "x" + std::to_string(size.second);
            std::printf("%-7s %5u %6d %6s", name.c_str(), seed, end.moves,
                        end.winner == OWNER_PLAYER1 ? "1" : "2");
            for (const double seconds : slowest)
                std::printf(" %10.1f", seconds * 1e3);
            for (const double seconds : total)
                std::printf(" %10.2f", seconds);
            std::printf(" %5s\n", same ? "yes" : "NO");
            std::fflush(stdout);
        }
    }
    std::printf("\n");
}
