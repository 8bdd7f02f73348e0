#include "web/SearchMessages.h"

#include "computer/Random.h"
#include "rules/PositionOfPlay.h"

#include <algorithm>
#include <utility>

namespace {

// Width, height; then the mover and the state in a request, the state in
// an answer.
constexpr std::size_t SIZE_BYTES = 4;
constexpr std::size_t REQUEST_HEADER = SIZE_BYTES + 1 + 4;
constexpr std::size_t ANSWER_HEADER = SIZE_BYTES + 4;

void write16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void write32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[index] = static_cast<std::uint8_t>((value >> (8 * index)) & 0xFF);
}

std::uint16_t read16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t read32(const std::uint8_t* bytes)
{
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index)
        value = (value << 8) | bytes[index];
    return value;
}

// A message of `header` bytes and the board's cells, with the board's size
// written and its cells copied.
SearchMessage messageOf(const Board& board, std::size_t header)
{
    const std::size_t cells = static_cast<std::size_t>(board.getWidth()) *
                              static_cast<std::size_t>(board.getHeight());
    SearchMessage message(header + cells);
    write16(message.data(), static_cast<std::uint16_t>(board.getWidth()));
    write16(message.data() + 2, static_cast<std::uint16_t>(board.getHeight()));
    std::copy(board.cellData(), board.cellData() + cells, message.data() + header);
    return message;
}

// The board of a message with `header` bytes before its cells, if the
// length is exactly that of its cells.
bool boardOf(const std::uint8_t* bytes, std::size_t length, std::size_t header, Board& board)
{
    if (bytes == nullptr || length < header)
        return false;
    const std::uint16_t width = read16(bytes);
    const std::uint16_t height = read16(bytes + 2);
    if (width < 1 || height < 1 || width > 0x7FFF || height > 0x7FFF)
        return false;
    const std::size_t cells = static_cast<std::size_t>(width) * height;
    if (length - header != cells)
        return false;
    Board decoded(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    std::copy(bytes + header, bytes + length, decoded.cellAt(0, 0));
    board = std::move(decoded);
    return true;
}

bool hasSquareFor(const Board& board, Owner player)
{
    for (std::int16_t y = 0; y < board.getHeight(); ++y)
        for (std::int16_t x = 0; x < board.getWidth(); ++x) {
            const Owner owner = board.cellValue(x, y) & CELL_OWNER_MASK;
            if (owner == OWNER_NONE || owner == player)
                return true;
        }
    return false;
}

} // namespace

SearchMessage encodeSearchRequest(const Board& board, Owner mover, std::uint32_t generatorState)
{
    SearchMessage message = messageOf(board, REQUEST_HEADER);
    message[SIZE_BYTES] = mover;
    write32(message.data() + SIZE_BYTES + 1, generatorState);
    return message;
}

bool decodeSearchRequest(const std::uint8_t* bytes, std::size_t length, SearchRequest& request)
{
    Board board(1, 1);
    if (!boardOf(bytes, length, REQUEST_HEADER, board))
        return false;
    const Owner mover = bytes[SIZE_BYTES];
    if (mover != OWNER_PLAYER1 && mover != OWNER_PLAYER2)
        return false;
    if (!isPositionToPlayOn(board) || !hasSquareFor(board, mover))
        return false;
    request.board = std::move(board);
    request.mover = mover;
    request.generatorState = read32(bytes + SIZE_BYTES + 1);
    return true;
}

SearchMessage encodeSearchAnswer(const Board& board, std::uint32_t generatorState)
{
    SearchMessage message = messageOf(board, ANSWER_HEADER);
    write32(message.data() + SIZE_BYTES, generatorState);
    return message;
}

std::size_t searchAnswerLength(const Board& board)
{
    return ANSWER_HEADER + static_cast<std::size_t>(board.getWidth()) *
                               static_cast<std::size_t>(board.getHeight());
}

bool decodeSearchAnswer(const std::uint8_t* bytes, std::size_t length, SearchAnswer& answer)
{
    Board board(1, 1);
    if (!boardOf(bytes, length, ANSWER_HEADER, board))
        return false;
    answer.board = std::move(board);
    answer.generatorState = read32(bytes + SIZE_BYTES);
    return true;
}

SearchMessage answerSearchRequest(const std::uint8_t* bytes, std::size_t length)
{
    SearchRequest request;
    if (!decodeSearchRequest(bytes, length, request))
        return {};
    seedRandom(request.generatorState);
    request.board.placeBestPiece(request.mover);
    return encodeSearchAnswer(request.board, randomState());
}

bool takeSearchAnswer(Board& board, const std::uint8_t* bytes, std::size_t length)
{
    SearchAnswer answer;
    if (!decodeSearchAnswer(bytes, length, answer))
        return false;
    if (answer.board.getWidth() != board.getWidth() ||
        answer.board.getHeight() != board.getHeight() || !isPositionOfPlay(answer.board))
        return false;
    board = answer.board;
    seedRandom(answer.generatorState);
    return true;
}
