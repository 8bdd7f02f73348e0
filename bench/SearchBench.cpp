// The search benchmark. Times the game's search against the frozen copy of
// the search before its speed-ups (and, on request, against the literal
// search of the tests) on fixed positions and through whole games between
// two searching computers; and measures the board-size rule, move by move
// comparisons and saved positions. See bench/README.md for the tables and
// options, bench/MEASURING.md for the measuring modes.

#include "bench/Modes.h"
#include "bench/Options.h"
#include "bench/Timing.h"
#include "computer/Search.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
            const TimedMove timed =
                timeMove(contender, position.board, position.mover, position.state, 0.5, 3);
            same = same && timed.repeatable &&
                   sameResult(timed.board, timed.state, outcome.board, outcome.state);
            times.push_back(timed.seconds);
            std::printf(" %11.3f", timed.seconds * 1e3);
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

namespace {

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

// The value of an option written "--name=VALUE" or "--name VALUE", or null
// when argv[i] is not that option.
const char* valueOf(const char* name, int argc, char** argv, int& i)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argv[i], name, length) != 0)
        return nullptr;
    if (argv[i][length] == '=')
        return argv[i] + length + 1;
    if (argv[i][length] == '\0' && i + 1 < argc)
        return argv[++i];
    return nullptr;
}

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--suite] [--games] [--sizes=N,WxH,...] [--seeds=S,...]\n"
                 "       [--threads=T,...] [--no-earlier] [--literal] [--literal-all]\n"
                 "       [--self-check]\n"
                 "   or: %s --bound=N,... [--seeds=S,...] [--threads=T] [--save=FILE]\n"
                 "   or: %s --compare=N,... [--seeds=S,...] [--threads=T] [--repeats=K]\n"
                 "       [--list-over=RATIO] [--longer-than=MS]\n"
                 "   or: %s --save=FILE --at=M,... [--sizes=N,...] [--seeds=S,...]\n"
                 "   or: %s --positions=FILE [--threads=T,...] [--no-earlier] [--repeats=K]\n",
                 program, program, program, program, program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    bool onlySuite = false;
    bool onlyGames = false;
    bool threadsGiven = false;
    bool seedsGiven = false;
    bool sizesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = nullptr;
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
        else if ((value = valueOf("--threads", argc, argv, i))) {
            options.threads = parseNumbers<int>(value);
            threadsGiven = true;
        } else if ((value = valueOf("--sizes", argc, argv, i))) {
            options.sizes = parseSizes(value);
            onlyGames = sizesGiven = true;
        } else if ((value = valueOf("--seeds", argc, argv, i))) {
            options.seeds = parseNumbers<std::uint32_t>(value);
            seedsGiven = true;
        } else if ((value = valueOf("--bound", argc, argv, i)))
            options.boundSizes = parseSizes(value);
        else if ((value = valueOf("--compare", argc, argv, i)))
            options.compareSizes = parseSizes(value);
        else if ((value = valueOf("--repeats", argc, argv, i)))
            options.repeats = std::atoi(value);
        else if ((value = valueOf("--list-over", argc, argv, i)))
            options.reportRatio = std::atof(value);
        else if ((value = valueOf("--longer-than", argc, argv, i)))
            options.reportMilliseconds = std::atof(value);
        else if ((value = valueOf("--save", argc, argv, i)))
            options.saveFile = value;
        else if ((value = valueOf("--at", argc, argv, i)))
            options.saveMoves = parseNumbers<int>(value);
        else if ((value = valueOf("--positions", argc, argv, i)))
            options.positionsFile = value;
        else
            return usage(argv[0]);
    }
    const bool bound = !options.boundSizes.empty();
    const bool compare = !options.compareSizes.empty();
    const bool save = !options.saveMoves.empty();
    const bool positions = !options.positionsFile.empty();
    const bool movesCounted = std::all_of(options.saveMoves.begin(), options.saveMoves.end(),
                                          [](int number) { return number >= 1; });
    if (options.repeats < 1 || !movesCounted || save != (!options.saveFile.empty() && !bound) ||
        (bound && save))
        return usage(argv[0]);
    // The size rule runs on four threads (one for the browser), the
    // comparison with the single-threaded earlier search on one.
    if (!threadsGiven)
        options.threads = bound     ? std::vector<int>{4}
                          : compare ? std::vector<int>{1}
                                    : std::vector<int>{1, 2, 4};
    if (!seedsGiven)
        options.seeds = bound ? std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}
                              : std::vector<std::uint32_t>{1, 2};
    if (!sizesGiven)
        options.sizes = {{6, 5}, {8, 8}, {12, 12}};

    std::printf("Zarnith search benchmark: how long the computer takes to choose a move, "
                "the game's search against its earlier version (lower times are better).\n\n");
    if (options.threads.empty())
        options.threads.push_back(1);
    if (options.selfCheck)
        return selfCheck(options);
    if (bound || compare || save || positions) {
        int status = 0;
        if (bound)
            status = std::max(status, runBound(options));
        if (compare)
            status = std::max(status, compareMoves(options));
        if (save)
            status = std::max(status, savePositions(options));
        if (positions)
            status = std::max(status, timePositions(options));
        return status;
    }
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
