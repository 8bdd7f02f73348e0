// The computer's search on fixed positions, built natively and for the
// browser from this one source, so that both can be compared: what each
// search leaves (board and generator state) and how long it takes.
//
//   search_outcomes check          the small check suite, outcomes only
//   search_outcomes suite          the benchmark's fixed positions, timed
//   search_outcomes games N,M S,T  whole games between two searching
//                                  computers on N by N boards with the
//                                  generator seeded S, T: slowest moves
//                                  and the time of all (seconds)
//   search_outcomes before N S K   the position before move K of the game
//                                  N, S (the next mode's arguments)
//   search_outcomes move K STATE BOARD
//                                  move K alone from that position, timed
//   search_outcomes messages check|suite
//                                  natively: each position as the page's
//                                  request to its search worker and the
//                                  answer the worker must give, in hex
//
// In the browser the arguments come from the page's address
// (search.html?check, ?suite, ?games=N,M&seeds=S,T, ?move=K&state=..&board=..)
// and the lines go to the page as they come. Every run ends with the line "done".
#include "computer/Random.h"
#include "computer/Search.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"
#include "tests/support/BoardPicture.h"
#include "web/SearchMessages.h"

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

// Whose move number `move` (counted from 1) is: Player 1 moves first.
Owner moverOf(int move)
{
    return move % 2 ? OWNER_PLAYER1 : OWNER_PLAYER2;
}

// A suite takes seconds and whole games minutes: between searches the
// browser gets to run, so that the page takes the lines printed so far and
// answers whoever reads them (a test's WebDriver call waits for the page).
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
            yieldToPage();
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
            double total = 0;
            int move = 0;
            for (;; ++move) {
                const Clock::time_point start = Clock::now();
                board.placeBestPiece(moverOf(move + 1));
                const double milliseconds = millisecondsSince(start);
                total += milliseconds;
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
            std::printf("game %dx%d seed %u moves %d slowest %.1f at move %d state %u total %.2f\n",
                        size, size, static_cast<unsigned>(seed), move + 1, slowest, slowestMove,
                        static_cast<unsigned>(randomState()), total / 1e3);
            std::fflush(stdout);
        }
    }
}

// The position before move `number` (counted from 1) of the game on a size
// by size board seeded `seed`, to time that move alone: "before NUMBER
// STATE BOARD".
void printPositionBefore(int size, std::uint32_t seed, int number)
{
    Board board(static_cast<std::int16_t>(size), static_cast<std::int16_t>(size));
    seedRandom(seed);
    for (int move = 1; move < number; ++move)
        board.placeBestPiece(moverOf(move));
    std::printf("before\t%d\t%u\t%s\n", number, static_cast<unsigned>(randomState()),
                oneLine(board).c_str());
}

// Move `number` from that position, best of five: "move NUMBER TIME STATE",
// the generator state after it.
void timeMove(int number, std::uint32_t state, const std::string& picture)
{
    const Board start = boardFromPicture(picture);
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        Board board(start);
        seedRandom(state);
        const Clock::time_point begin = Clock::now();
        board.placeBestPiece(moverOf(number));
        const double milliseconds = millisecondsSince(begin);
        best = run == 0 ? milliseconds : std::min(best, milliseconds);
        yieldToPage();
    }
    std::printf("move\t%d\t%.1f\t%u\n", number, best, static_cast<unsigned>(randomState()));
}

std::string hexOf(const SearchMessage& message)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : message) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

// "message NAME REQUEST ANSWER": the answer is that of the search here.
void printMessages(const std::vector<oracle::SuitePosition>& positions)
{
    for (const oracle::SuitePosition& position : positions) {
        Board board(position.board);
        seedRandom(position.state);
        board.placeBestPiece(position.mover);
        std::printf("message\t%s\t%s\t%s\n", position.name.c_str(),
                    hexOf(encodeSearchRequest(position.board, position.mover, position.state))
                        .c_str(),
                    hexOf(encodeSearchAnswer(board, randomState())).c_str());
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
// The page's address as arguments: the first field's name, then every
// field's value in order, so "games=10,12&seeds=1,2" gives "games",
// "10,12", "1,2". One argument a line. (The preprocessor would split "=>"
// and "===", hence the plain loop and "==".)
EM_JS(char*, pageArguments, (), {
    const words = [];
    const fields = location.search.substring(1).split('&');
    for (let index = 0; index < fields.length; ++index) {
        const field = fields[index];
        const equals = field.indexOf('=');
        if (index == 0)
            words.push(equals < 0 ? field : field.substring(0, equals));
        if (equals >= 0)
            words.push(decodeURIComponent(field.substring(equals + 1)));
    }
    const text = words.join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

std::vector<std::string> argumentsOfPage()
{
    char* text = pageArguments();
    std::stringstream stream(text);
    std::free(text);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(stream, argument))
        arguments.push_back(argument);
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
    } else if (mode == "before" && arguments.size() == 4) {
        printPositionBefore(
            std::atoi(arguments[1].c_str()),
            static_cast<std::uint32_t>(std::strtoul(arguments[2].c_str(), nullptr, 10)),
            std::atoi(arguments[3].c_str()));
    } else if (mode == "move" && arguments.size() == 4) {
        timeMove(std::atoi(arguments[1].c_str()),
                 static_cast<std::uint32_t>(std::strtoul(arguments[2].c_str(), nullptr, 10)),
                 arguments[3]);
    } else if (mode == "messages" && arguments.size() == 2 &&
               (arguments[1] == "check" || arguments[1] == "suite")) {
        printMessages(arguments[1] == "check" ? oracle::checkSuite() : oracle::benchmarkSuite());
    } else {
        std::printf("usage: search_outcomes check | suite | games N,M S,T | before N S K |"
                    " move K STATE BOARD | messages check|suite\n");
        return 2;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
