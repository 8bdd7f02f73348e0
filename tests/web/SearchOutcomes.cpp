// The computer's search on fixed positions, built natively and for the
// browser from this one source, so that both can be compared: what each
// search leaves (board and generator state) and how long it takes.
//
//   search_outcomes check          the small check suite, outcomes only
//   search_outcomes suite          the benchmark's fixed positions, timed
//   search_outcomes games N,M S,T  whole games between two searching
//                                  computers on N by N boards with the
//                                  generator seeded S, T: slowest moves
//
// In the browser the arguments come from the page's address
// (search.html?check, ?suite, ?games=N,M&seeds=S,T) and the lines go to the
// page as they come. Every run ends with the line "done".
#include "computer/Random.h"
#include "computer/Search.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"
#include "tests/support/BoardPicture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string oneLine(const Board& board)
{
    std::string picture = pictureOf(board);
    std::replace(picture.begin(), picture.end(), '\n', '/');
    return picture;
}

// Whole games take minutes: between moves the browser gets to run, so that
// the page takes the lines printed so far and answers whoever reads them.
void yieldToPage()
{
#ifdef __EMSCRIPTEN__
    emscripten_sleep(0);
#endif
}

// One line per position: name, best time in ms (0 when not timed), the
// generator state after the search and the board it left.
void runPositions(const std::vector<oracle::SuitePosition>& positions, bool timed)
{
    for (const oracle::SuitePosition& position : positions) {
        double best = 0;
        Board result(position.board);
        std::uint32_t state = 0;
        const int runs = timed ? 3 : 1;
        for (int run = 0; run < runs; ++run) {
            Board board(position.board);
            seedRandom(position.state);
            const Clock::time_point start = Clock::now();
            board.placeBestPiece(position.mover);
            const double milliseconds = millisecondsSince(start);
            best = run == 0 ? milliseconds : std::min(best, milliseconds);
            result = board;
            state = randomState();
        }
        std::printf("position\t%s\t%.3f\t%u\t%s\n", position.name.c_str(), timed ? best : 0.0,
                    static_cast<unsigned>(state), oneLine(result).c_str());
    }
}

void runGames(const std::vector<int>& sizes, const std::vector<std::uint32_t>& seeds)
{
    for (const int size : sizes) {
        for (const std::uint32_t seed : seeds) {
            Board board(static_cast<std::int16_t>(size), static_cast<std::int16_t>(size));
            seedRandom(seed);
            double slowest = 0;
            int slowestMove = 0;
            int move = 0;
            for (;; ++move) {
                const Clock::time_point start = Clock::now();
                board.placeBestPiece(move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1);
                const double milliseconds = millisecondsSince(start);
                if (milliseconds > slowest) {
                    slowest = milliseconds;
                    slowestMove = move + 1;
                }
                if (move >= 1 && board.soleOwner() != OWNER_NONE)
                    break;
                yieldToPage();
            }
            // The generator state at the end tells whether two builds
            // played the same game.
            std::printf("game %dx%d seed %u moves %d slowest %.1f at move %d state %u\n", size,
                        size, static_cast<unsigned>(seed), move + 1, slowest, slowestMove,
                        static_cast<unsigned>(randomState()));
            std::fflush(stdout);
        }
    }
}

template <typename Number> std::vector<Number> numbers(const std::string& list)
{
    std::vector<Number> values;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ','))
        if (!item.empty())
            values.push_back(static_cast<Number>(std::strtoul(item.c_str(), nullptr, 10)));
    return values;
}

#ifdef __EMSCRIPTEN__
EM_JS(char*, pageQuery, (), {
    const text = location.search.substring(1);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// "games=10,12&seeds=1,2" as the arguments of the native program.
std::vector<std::string> argumentsOfPage()
{
    char* query = pageQuery();
    std::string text = query;
    std::free(query);
    std::vector<std::string> arguments;
    std::string sizes, seeds;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, '&')) {
        const std::size_t equals = field.find('=');
        const std::string key = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : field.substr(equals + 1);
        if (key == "games") {
            arguments.insert(arguments.begin(), "games");
            sizes = value;
        } else if (key == "seeds") {
            seeds = value;
        } else {
            arguments.push_back(key);
        }
    }
    if (!sizes.empty()) {
        arguments.push_back(sizes);
        arguments.push_back(seeds.empty() ? "1" : seeds);
    }
    return arguments;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // The browser has one thread; natively the same single thread is timed.
    setSearchThreads(1);
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
    const std::vector<std::string> arguments = argumentsOfPage();
#else
    const std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
    const std::string mode = arguments.empty() ? "check" : arguments[0];
    if (mode == "check") {
        runPositions(oracle::checkSuite(), false);
    } else if (mode == "suite") {
        runPositions(oracle::benchmarkSuite(), true);
    } else if (mode == "games" && arguments.size() == 3) {
        runGames(numbers<int>(arguments[1]), numbers<std::uint32_t>(arguments[2]));
    } else {
        std::printf("usage: search_outcomes check | suite | games N,M S,T\n");
        return 2;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
