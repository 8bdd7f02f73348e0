// The search benchmark. Times the production search against the literal
// one on fixed positions, prints a signature of the results (lookAhead
// calls and a checksum of boards and generator states), and plays whole
// games between two searching computers, reporting each game's slowest
// move. Run it on a quiet machine; times are the best of several runs.
//
//   zarnith_bench                 the suite and games on 6x5, 8x8 and 12x12
//   zarnith_bench --suite         the suite only
//   zarnith_bench --games         the games only
//   zarnith_bench --sizes=14,16x12 --seeds=1,2,3
//                                 games on those boards with those seeds
//   zarnith_bench --literal-all   also the literal searches over a minute
//   zarnith_bench --self-check    the two searches agree on a small suite

#include "computer/Random.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of one placeBestPiece on the position, over runs that
// take at least minimumSeconds in all (and at least three runs).
double bestProductionTime(const oracle::SuitePosition& position, double minimumSeconds)
{
    double best = 1e30;
    double total = 0;
    for (int run = 0; run < 3 || total < minimumSeconds; ++run) {
        Board board(position.board);
        seedRandom(position.state);
        const Clock::time_point start = Clock::now();
        board.placeBestPiece(position.mover);
        const double seconds = secondsSince(start);
        best = std::min(best, seconds);
        total += seconds;
    }
    return best;
}

double bestLiteralTime(const oracle::SuitePosition& position, double minimumSeconds,
                       oracle::SearchOutcome& outcome)
{
    double best = 1e30;
    double total = 0;
    for (int run = 0; run < 1 || total < minimumSeconds; ++run) {
        const Clock::time_point start = Clock::now();
        outcome = oracle::oracleBestMove(position.board, position.mover, position.state);
        const double seconds = secondsSince(start);
        best = std::min(best, seconds);
        total += seconds;
    }
    return best;
}

struct Options {
    bool suite = true;
    bool games = true;
    bool literalAll = false;
    bool selfCheck = false;
    std::vector<std::pair<int, int>> sizes{{6, 5}, {8, 8}, {12, 12}};
    std::vector<std::uint32_t> seeds{1, 2, 3};
};

std::vector<std::pair<int, int>> parseSizes(const char* text)
{
    std::vector<std::pair<int, int>> sizes;
    std::string list(text);
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(start, end - start);
        const std::size_t by = item.find('x');
        const int width = std::atoi(item.c_str());
        const int height = by == std::string::npos ? width : std::atoi(item.c_str() + by + 1);
        if (width >= 2 && height >= 2)
            sizes.emplace_back(width, height);
        start = end + 1;
    }
    return sizes;
}

std::vector<std::uint32_t> parseSeeds(const char* text)
{
    std::vector<std::uint32_t> seeds;
    for (const char* at = text; *at;) {
        seeds.push_back(static_cast<std::uint32_t>(std::strtoul(at, nullptr, 10)));
        const char* comma = std::strchr(at, ',');
        if (!comma)
            break;
        at = comma + 1;
    }
    return seeds;
}

void runSuite(const Options& options)
{
    std::printf("Fixed positions: best time of one move (production at least 0.5 s of runs,\n"
                "literal at least one run); the literal search is left out where it would\n"
                "take over a minute.\n\n");
    std::printf("%-24s %7s %10s %11s %8s %11s %9s %9s %5s\n", "position", "squares", "calls",
                "ms/move", "ns/call", "literal ms", "ns/call", "speed-up", "same");
    const std::vector<oracle::SuitePosition> suite = oracle::benchmarkSuite();
    oracle::Signature signature;
    oracle::Signature literalSignature;
    int literalRuns = 0;
    // Literal nanoseconds per call and square, from the positions so far.
    double literalRate = 10.0;
    for (const oracle::SuitePosition& position : suite) {
        const oracle::SearchOutcome outcome =
            oracle::productionBestMove(position.board, position.mover, position.state);
        signature.add(outcome);
        const int squares = position.board.getWidth() * position.board.getHeight();
        const double seconds = bestProductionTime(position, 0.5);
        const double nanosecondsPerCall =
            seconds * 1e9 / static_cast<double>(outcome.lookAheadCalls);
        std::printf("%-24s %7d %10llu %11.3f %8.2f", position.name.c_str(), squares,
                    static_cast<unsigned long long>(outcome.lookAheadCalls), seconds * 1e3,
                    nanosecondsPerCall);

        const double estimate =
            literalRate * 1e-9 * static_cast<double>(outcome.lookAheadCalls) * squares;
        if (estimate > 60 && !options.literalAll) {
            std::printf(" %11s %9s %9s %5s  (literal about %.0f s)\n", "-", "-", "-", "-",
                        estimate);
        } else {
            oracle::SearchOutcome literal{Board(1, 1), 0, 0, 0};
            const double literalSeconds = bestLiteralTime(position, 0.3, literal);
            literalRate =
                literalSeconds * 1e9 / (static_cast<double>(literal.lookAheadCalls) * squares);
            literalSignature.add(literal);
            ++literalRuns;
            std::printf(" %11.3f %9.1f %8.1fx %5s\n", literalSeconds * 1e3,
                        literalSeconds * 1e9 / static_cast<double>(literal.lookAheadCalls),
                        literalSeconds / seconds,
                        oracle::sameOutcome(outcome, literal) ? "yes" : "NO");
        }
        std::fflush(stdout);
    }
    std::printf("\nSignature of the suite: %llu lookAhead calls, checksum %016llx\n",
                static_cast<unsigned long long>(signature.lookAheadCalls),
                static_cast<unsigned long long>(signature.checksum));
    if (literalRuns == static_cast<int>(suite.size()))
        std::printf("Literal search's signature:  %llu lookAhead calls, checksum %016llx\n",
                    static_cast<unsigned long long>(literalSignature.lookAheadCalls),
                    static_cast<unsigned long long>(literalSignature.checksum));
    std::printf("\n");
}

void runGames(const Options& options)
{
    std::printf("Whole games, both players searching, from an empty board with the\n"
                "generator seeded as given:\n\n");
    std::printf("%-7s %6s %6s %7s %13s %8s %10s\n", "board", "seed", "moves", "winner",
                "slowest (ms)", "at move", "total (s)");
    for (const auto& size : options.sizes) {
        for (const std::uint32_t seed : options.seeds) {
            Board board(static_cast<std::int16_t>(size.first),
                        static_cast<std::int16_t>(size.second));
            seedRandom(seed);
            double slowest = 0;
            double total = 0;
            int slowestMove = 0;
            int move = 0;
            for (;; ++move) {
                const Clock::time_point start = Clock::now();
                board.placeBestPiece(move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1);
                const double seconds = secondsSince(start);
                total += seconds;
                if (seconds > slowest) {
                    slowest = seconds;
                    slowestMove = move + 1;
                }
                if (move >= 1 && board.soleOwner() != OWNER_NONE)
                    break;
            }
            const std::string name = std::to_string(size.first) + "x" + std::to_string(size.second);
            std::printf("%-7s %6u %6d %7s %13.1f %8d %10.2f\n", name.c_str(), seed, move + 1,
                        board.soleOwner() == OWNER_PLAYER1 ? "1" : "2", slowest * 1e3, slowestMove,
                        total);
            std::fflush(stdout);
        }
    }
    std::printf("\n");
}

int selfCheck()
{
    const std::vector<oracle::SuitePosition> suite = oracle::checkSuite();
    const oracle::Signature production = oracle::productionSignature(suite);
    const oracle::Signature literal = oracle::oracleSignature(suite);
    std::printf("production: %llu calls, checksum %016llx\nliteral:    %llu calls, checksum "
                "%016llx\n",
                static_cast<unsigned long long>(production.lookAheadCalls),
                static_cast<unsigned long long>(production.checksum),
                static_cast<unsigned long long>(literal.lookAheadCalls),
                static_cast<unsigned long long>(literal.checksum));
    const bool same = production.lookAheadCalls == literal.lookAheadCalls &&
                      production.checksum == literal.checksum;
    std::printf("%s\n", same ? "1 passed, 0 failed" : "0 passed, 1 failed");
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    bool onlySuite = false;
    bool onlyGames = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--suite"))
            onlySuite = true;
        else if (!std::strcmp(arg, "--games"))
            onlyGames = true;
        else if (!std::strcmp(arg, "--literal-all"))
            options.literalAll = true;
        else if (!std::strcmp(arg, "--self-check"))
            options.selfCheck = true;
        else if (!std::strncmp(arg, "--sizes=", 8)) {
            options.sizes = parseSizes(arg + 8);
            onlyGames = true;
        } else if (!std::strncmp(arg, "--seeds=", 8))
            options.seeds = parseSeeds(arg + 8);
        else {
            std::fprintf(stderr,
                         "usage: %s [--suite] [--games] [--sizes=N,WxH,...] [--seeds=S,...] "
                         "[--literal-all] [--self-check]\n",
                         argv[0]);
            return 2;
        }
    }
    if (options.selfCheck)
        return selfCheck();
    if (onlySuite && !onlyGames)
        options.games = false;
    if (onlyGames && !onlySuite)
        options.suite = false;
    if (options.suite)
        runSuite(options);
    if (options.games)
        runGames(options);
    return 0;
}
