// The search benchmark. Times the game's search against the frozen copy of
// the search before its speed-ups (and, on request, against the literal
// search of the tests) on fixed positions and through whole games between
// two searching computers. See bench/README.md for the tables and options.

#include "bench/ReferenceSearch.h"
#include "computer/Random.h"
#include "computer/Search.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One way of choosing a move: the frozen earlier search, or the game's
// search on a number of threads.
struct Contender {
    std::string name;
    int threads; // 0 for the earlier search
    void play(Board& board, Owner mover) const
    {
        if (threads == 0) {
            reference::placeBestPiece(board, mover);
        } else {
            setSearchThreads(threads);
            board.placeBestPiece(mover);
        }
    }
};

struct Options {
    bool suite = true;
    bool games = true;
    bool reference = true;
    bool literal = false;
    bool literalAll = false;
    bool selfCheck = false;
    std::vector<int> threads{1, 2, 4};
    std::vector<std::pair<int, int>> sizes{{6, 5}, {8, 8}, {12, 12}};
    std::vector<std::uint32_t> seeds{1, 2};
};

std::vector<Contender> contendersFor(const Options& options)
{
    std::vector<Contender> contenders;
    if (options.reference)
        contenders.push_back({"earlier", 0});
    for (const int threads : options.threads)
        contenders.push_back(
            {std::to_string(threads) + (threads == 1 ? " thread" : " threads"), threads});
    return contenders;
}

bool sameResult(const Board& a, std::uint32_t stateA, const Board& b, std::uint32_t stateB)
{
    return stateA == stateB && a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           std::memcmp(a.cellData(), b.cellData(),
                       static_cast<std::size_t>(a.getWidth() * a.getHeight())) == 0;
}

// The best time of one move on the position, over runs that take at least
// minimumSeconds in all (and at least `fewestRuns` runs); leaves the board
// and generator state of the move.
double bestTime(const Contender& contender, const Board& position, Owner mover, std::uint32_t state,
                double minimumSeconds, int fewestRuns, Board& result, std::uint32_t& stateAfter)
{
    double best = 1e30;
    double total = 0;
    for (int run = 0; run < fewestRuns || total < minimumSeconds; ++run) {
        Board board(position);
        seedRandom(state);
        const Clock::time_point start = Clock::now();
        contender.play(board, mover);
        const double seconds = secondsSince(start);
        best = std::min(best, seconds);
        total += seconds;
        result = board;
        stateAfter = randomState();
    }
    return best;
}

void runSuite(const Options& options)
{
    const std::vector<Contender> contenders = contendersFor(options);
    std::printf("Fixed positions: the best time of one move in milliseconds (runs adding up\n"
                "to at least half a second), and how many times faster than the earlier\n"
                "search. \"same\" says whether every search chose the same move and left the\n"
                "generator in the same state.\n\n");
    std::printf("%-22s %7s %10s", "position", "squares", "calls");
    for (const Contender& contender : contenders)
        std::printf(" %11s", contender.name.c_str());
    for (std::size_t i = options.reference ? 1 : contenders.size(); i < contenders.size(); ++i)
        std::printf(" %8s", ("x " + std::to_string(contenders[i].threads)).c_str());
    if (options.literal)
        std::printf(" %11s", "literal");
    std::printf(" %5s\n", "same");

    const std::vector<oracle::SuitePosition> suite = oracle::benchmarkSuite();
    oracle::Signature signature;
    // Literal nanoseconds per call and square, from the positions so far.
    double literalRate = 10.0;
    for (const oracle::SuitePosition& position : suite) {
        const oracle::SearchOutcome outcome =
            oracle::productionBestMove(position.board, position.mover, position.state);
        signature.add(outcome);
        const int squares = position.board.getWidth() * position.board.getHeight();
        std::printf("%-22s %7d %10llu", position.name.c_str(), squares,
                    static_cast<unsigned long long>(outcome.lookAheadCalls));
        bool same = true;
        std::vector<double> times;
        for (const Contender& contender : contenders) {
            Board result(1, 1);
            std::uint32_t state = 0;
            const double seconds = bestTime(contender, position.board, position.mover,
                                            position.state, 0.5, 3, result, state);
            same = same && sameResult(result, state, outcome.board, outcome.state);
            times.push_back(seconds);
            std::printf(" %11.3f", seconds * 1e3);
            std::fflush(stdout);
        }
        for (std::size_t i = options.reference ? 1 : times.size(); i < times.size(); ++i)
            std::printf(" %7.2fx", times[0] / times[i]);
        if (options.literal) {
            const double estimate =
                literalRate * 1e-9 * static_cast<double>(outcome.lookAheadCalls) * squares;
            if (estimate > 60 && !options.literalAll) {
                std::printf(" %11s", "-");
            } else {
                const Clock::time_point start = Clock::now();
                const oracle::SearchOutcome literal =
                    oracle::oracleBestMove(position.board, position.mover, position.state);
                const double seconds = secondsSince(start);
                literalRate =
                    seconds * 1e9 / (static_cast<double>(literal.lookAheadCalls) * squares);
                same = same && oracle::sameOutcome(outcome, literal);
                std::printf(" %11.3f", seconds * 1e3);
            }
        }
        std::printf(" %5s\n", same ? "yes" : "NO");
        std::fflush(stdout);
    }
    std::printf("\nSignature of the fixed positions: %llu lookAhead calls, checksum %016llx\n\n",
                static_cast<unsigned long long>(signature.lookAheadCalls),
                static_cast<unsigned long long>(signature.checksum));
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
            Board board(static_cast<std::int16_t>(size.first),
                        static_cast<std::int16_t>(size.second));
            std::uint32_t state = seed;
            std::vector<double> slowest(contenders.size(), 0);
            std::vector<double> total(contenders.size(), 0);
            bool same = true;
            int move = 0;
            for (;; ++move) {
                const Owner mover = move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1;
                Board next(1, 1);
                std::uint32_t nextState = 0;
                for (std::size_t i = 0; i < contenders.size(); ++i) {
                    Board result(1, 1);
                    std::uint32_t stateAfter = 0;
                    const double seconds =
                        bestTime(contenders[i], board, mover, state, 0, 1, result, stateAfter);
                    slowest[i] = std::max(slowest[i], seconds);
                    total[i] += seconds;
                    if (i == 0) {
                        next = result;
                        nextState = stateAfter;
                    } else {
                        same = same && sameResult(result, stateAfter, next, nextState);
                    }
                }
                board = next;
                state = nextState;
                if (move >= 1 && board.soleOwner() != OWNER_NONE)
                    break;
            }
            const std::string name = std::to_string(size.first) + "x" + std::to_string(size.second);
            std::printf("%-7s %5u %6d %6s", name.c_str(), seed, move + 1,
                        board.soleOwner() == OWNER_PLAYER1 ? "1" : "2");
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

// The game's search against the literal one on the small check suite, on
// every thread count: the signature that the tests pin.
int selfCheck(const Options& options)
{
    const std::vector<oracle::SuitePosition> suite = oracle::checkSuite();
    const oracle::Signature literal = oracle::oracleSignature(suite);
    std::printf("literal search:   %llu calls, checksum %016llx\n",
                static_cast<unsigned long long>(literal.lookAheadCalls),
                static_cast<unsigned long long>(literal.checksum));
    bool same = true;
    for (const int threads : options.threads) {
        setSearchThreads(threads);
        const oracle::Signature production = oracle::productionSignature(suite);
        std::printf(
            "game's, %d thread%s %llu calls, checksum %016llx\n", threads,
            threads == 1 ? ": " : "s:", static_cast<unsigned long long>(production.lookAheadCalls),
            static_cast<unsigned long long>(production.checksum));
        same = same && production.lookAheadCalls == literal.lookAheadCalls &&
               production.checksum == literal.checksum;
    }
    std::printf("%s\n", same ? "the searches agree" : "THE SEARCHES DIFFER");
    return same ? 0 : 1;
}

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

template <typename Number> std::vector<Number> parseNumbers(const char* text)
{
    std::vector<Number> numbers;
    for (const char* at = text; *at;) {
        numbers.push_back(static_cast<Number>(std::strtoul(at, nullptr, 10)));
        const char* comma = std::strchr(at, ',');
        if (!comma)
            break;
        at = comma + 1;
    }
    return numbers;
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
        else if (!std::strcmp(arg, "--no-earlier"))
            options.reference = false;
        else if (!std::strcmp(arg, "--literal"))
            options.literal = true;
        else if (!std::strcmp(arg, "--literal-all"))
            options.literal = options.literalAll = true;
        else if (!std::strcmp(arg, "--self-check"))
            options.selfCheck = true;
        else if (!std::strncmp(arg, "--threads=", 10))
            options.threads = parseNumbers<int>(arg + 10);
        else if (!std::strncmp(arg, "--sizes=", 8)) {
            options.sizes = parseSizes(arg + 8);
            onlyGames = true;
        } else if (!std::strncmp(arg, "--seeds=", 8))
            options.seeds = parseNumbers<std::uint32_t>(arg + 8);
        else {
            std::fprintf(stderr,
                         "usage: %s [--suite] [--games] [--sizes=N,WxH,...] [--seeds=S,...]\n"
                         "       [--threads=T,...] [--no-earlier] [--literal] [--literal-all]\n"
                         "       [--self-check]\n",
                         argv[0]);
            return 2;
        }
    }
    std::printf("Zarnith search benchmark: how long the computer takes to choose a move, "
                "the game's search against its earlier version (lower times are better).\n\n");
    if (options.threads.empty())
        options.threads.push_back(1);
    if (options.selfCheck)
        return selfCheck(options);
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
