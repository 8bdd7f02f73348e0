#include "ui/SavedGame.h"

#include "computer/Random.h"
#include "game/GameState.h"
#include "ui/BoardLimits.h"
#include "ui/TimerPeriods.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The text, one line each, numbers in decimal:
//
//   zarnith saved game 1
//   settings WIDTH HEIGHT ONE_IS_COMPUTER TWO_IS_COMPUTER SMART SOUND
//   speed TIMER_PERIOD
//   generator STATE
//   tally PLAYER_1_WINS PLAYER_2_WINS
//   board WIDTH HEIGHT          (or: board none)
//   moves X,Y X,Y ...           (Player 1's placement first)
//   check HASH                  (FNV-1a of all that comes before, 8 hex digits)
//
// Only the squares are kept, not the boards: each snapshot is the one before
// with one placement more, so playing the placements again gives every
// board exactly, and a text can never bring a position no game reaches.

namespace {

const char* const FIRST_LINE = "zarnith saved game 1\n";
const char* const CHECK_LABEL = "check ";
constexpr std::size_t CHECK_LINE_LENGTH = 6 + 8 + 1;

// A forged text must not ask for more memory than play ever needs: at most
// this many cells in all the snapshots together (over 70,000 placements on
// 15 by 15, where real games end within a few hundred).
constexpr std::uint64_t MAX_HISTORY_CELLS = std::uint64_t{1} << 24;

std::uint32_t checkOf(const std::string& text, std::size_t length)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= 16777619u;
    }
    return hash;
}

std::string hexOf(std::uint32_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 15u];
    return text;
}

// Reads the text front to back, one expected piece at a time.
class Reader {
public:
    Reader(const std::string& source, std::size_t length) : text(source), end(length) {}

    bool literal(const char* expected)
    {
        for (; *expected; ++expected, ++at)
            if (at >= end || text[at] != *expected)
                return false;
        return true;
    }

    bool next(char expected)
    {
        if (at < end && text[at] == expected) {
            ++at;
            return true;
        }
        return false;
    }

    // Decimal digits with no sign and no leading zero, at most maximum.
    bool number(std::uint32_t maximum, std::uint32_t& value)
    {
        std::uint64_t read = 0;
        std::size_t digits = 0;
        while (at < end && text[at] >= '0' && text[at] <= '9' && digits <= 10) {
            read = read * 10 + static_cast<std::uint64_t>(text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 10 || read > maximum ||
            (digits > 1 && text[at - digits] == '0'))
            return false;
        value = static_cast<std::uint32_t>(read);
        return true;
    }

    bool number(std::uint32_t minimum, std::uint32_t maximum, std::uint32_t& value)
    {
        return number(maximum, value) && value >= minimum;
    }

    bool atEnd() const { return at == end; }

private:
    const std::string& text;
    std::size_t end;
    std::size_t at = 0;
};

void appendNumbers(std::string& text, const char* label,
                   std::initializer_list<std::int64_t> numbers)
{
    text += label;
    for (const std::int64_t number : numbers) {
        text += ' ';
        text += std::to_string(number);
    }
    text += '\n';
}

bool isTimerPeriod(std::uint32_t period)
{
    return period == SLOW_TIMER_PERIOD || period == MEDIUM_TIMER_PERIOD ||
           period == FAST_TIMER_PERIOD;
}

// Everything a text holds, read and checked before any of it is put in play.
struct ReadGame {
    GameSettings settings;
    std::uint32_t timerPeriod = 0;
    std::uint32_t generatorState = 0;
    std::int32_t winTally[2] = {0, 0};
    std::unique_ptr<Board> board;
    std::vector<Board> history;
};

bool readSettings(Reader& reader, std::uint32_t maxSide, GameSettings& settings)
{
    std::uint32_t width = 0, height = 0, one = 0, two = 0, smart = 0, sound = 0;
    if (!(reader.literal("settings ") && reader.number(MIN_BOARD_SIDE, maxSide, width) &&
          reader.next(' ') && reader.number(MIN_BOARD_SIDE, maxSide, height) && reader.next(' ') &&
          reader.number(1, one) && reader.next(' ') && reader.number(1, two) && reader.next(' ') &&
          reader.number(1, smart) && reader.next(' ') && reader.number(1, sound) &&
          reader.next('\n')))
        return false;
    settings.boardWidth = static_cast<std::int32_t>(width);
    settings.boardHeight = static_cast<std::int32_t>(height);
    settings.playerOneIsComputer = static_cast<std::int32_t>(one);
    settings.playerTwoIsComputer = static_cast<std::int32_t>(two);
    settings.smartComputer = smart == 1;
    settings.victorySound = sound == 1;
    return true;
}

// The board and its snapshots, by playing the placements again in turn:
// each on the board, legal for the player whose turn it is, and none after
// the game was won.
bool readGame(Reader& reader, std::uint32_t maxSide, ReadGame& game)
{
    if (!reader.literal("board "))
        return false;
    if (reader.literal("none\n"))
        return reader.literal("moves\n");
    std::uint32_t width = 0, height = 0;
    if (!(reader.number(MIN_BOARD_SIDE, maxSide, width) && reader.next(' ') &&
          reader.number(MIN_BOARD_SIDE, maxSide, height) && reader.next('\n') &&
          reader.literal("moves")))
        return false;
    Board board(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    const std::uint64_t cells = std::uint64_t{width} * height;
    while (reader.next(' ')) {
        std::uint32_t x = 0, y = 0;
        if (!(reader.number(width - 1, x) && reader.next(',') && reader.number(height - 1, y)))
            return false;
        const bool won = game.history.size() >= 2 && board.soleOwner() != OWNER_NONE;
        if (won || (game.history.size() + 1) * cells > MAX_HISTORY_CELLS)
            return false;
        const Owner mover = game.history.size() % 2 == 0 ? OWNER_PLAYER1 : OWNER_PLAYER2;
        game.history.push_back(board);
        if (!board.placePiece(mover, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
            return false;
    }
    if (!reader.next('\n'))
        return false;
    game.board = std::make_unique<Board>(std::move(board));
    return true;
}

bool readText(const std::string& text, std::uint32_t maxSide, ReadGame& game)
{
    // The check line ends the text and covers all before it.
    if (text.size() < CHECK_LINE_LENGTH || text.back() != '\n')
        return false;
    const std::size_t body = text.size() - CHECK_LINE_LENGTH;
    if (text.compare(body, 6, CHECK_LABEL) != 0 ||
        text.compare(body + 6, 8, hexOf(checkOf(text, body))) != 0)
        return false;

    Reader reader(text, body);
    std::uint32_t one = 0, two = 0;
    const std::uint32_t maxTally = 2147483647u;
    // SLOW_TIMER_PERIOD is the longest of the three periods.
    if (!(reader.literal(FIRST_LINE) && readSettings(reader, maxSide, game.settings) &&
          reader.literal("speed ") && reader.number(SLOW_TIMER_PERIOD, game.timerPeriod) &&
          isTimerPeriod(game.timerPeriod) && reader.next('\n') && reader.literal("generator ") &&
          reader.number(0xFFFFFFFFu, game.generatorState) && reader.next('\n') &&
          reader.literal("tally ") && reader.number(maxTally, one) && reader.next(' ') &&
          reader.number(maxTally, two) && reader.next('\n') && readGame(reader, maxSide, game) &&
          reader.atEnd()))
        return false;
    game.winTally[0] = static_cast<std::int32_t>(one);
    game.winTally[1] = static_cast<std::int32_t>(two);
    return true;
}

} // namespace

std::string savedGameText(std::uint32_t timerPeriod)
{
    const std::size_t moves = gameState.history.size();
    if (moves != static_cast<std::size_t>(gameState.moveCount) ||
        (!gameState.currentBoard && moves != 0))
        return std::string();

    std::string text = FIRST_LINE;
    const GameSettings& settings = gameSettings;
    appendNumbers(text, "settings",
                  {settings.boardWidth, settings.boardHeight, settings.playerOneIsComputer,
                   settings.playerTwoIsComputer, settings.smartComputer ? 1 : 0,
                   settings.victorySound ? 1 : 0});
    appendNumbers(text, "speed", {timerPeriod});
    appendNumbers(text, "generator", {randomState()});
    appendNumbers(text, "tally", {gameState.winTally[0], gameState.winTally[1]});
    if (!gameState.currentBoard) {
        text += "board none\nmoves\n";
    } else {
        appendNumbers(text, "board",
                      {gameState.currentBoard->getWidth(), gameState.currentBoard->getHeight()});
        text += "moves";
        // Placement i leaves its marker on the board after it: the next
        // snapshot, or the board in play for the last one, unless a replay
        // has put the board before it back on the screen.
        for (std::size_t i = 0; i < moves; ++i) {
            std::int32_t x = gameState.replayX;
            std::int32_t y = gameState.replayY;
            const bool last = i + 1 == moves;
            if (!(last && gameState.replayPhase != 0) &&
                !(last ? *gameState.currentBoard : gameState.history[i + 1]).findLastMove(x, y))
                return std::string();
            text += ' ' + std::to_string(x) + ',' + std::to_string(y);
        }
        text += '\n';
    }
    text += CHECK_LABEL + hexOf(checkOf(text, text.size())) + '\n';
    return text;
}

bool restoreSavedGame(const std::string& text, std::int32_t maxBoardSide,
                      std::uint32_t& timerPeriod)
{
    const std::int32_t maxSide = std::min(maxBoardSide, MAX_BOARD_SIDE);
    ReadGame game;
    if (maxSide < MIN_BOARD_SIDE || !readText(text, static_cast<std::uint32_t>(maxSide), game))
        return false;

    gameSettings = game.settings;
    gameState.currentBoard = std::move(game.board);
    gameState.moveCount = static_cast<std::int32_t>(game.history.size());
    gameState.history = std::move(game.history);
    gameState.replayPhase = 0;
    gameState.replayX = 0;
    gameState.replayY = 0;
    gameState.winTally[0] = game.winTally[0];
    gameState.winTally[1] = game.winTally[1];
    seedRandom(game.generatorState);
    timerPeriod = game.timerPeriod;
    return true;
}
