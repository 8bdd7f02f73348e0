/*
 * Converts between text drawings and boards, and compares boards. Reading first splits the text
 * into a grid of tokens, because the board's size must be known before it is built, then decodes
 * each token into owner, count and mark bits. Malformed input ends in std::invalid_argument, so no
 * partly filled board is returned.
 */
#include "tests/support/BoardPicture.h"

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::vector<std::string> tokensOf(const std::string& row)
{
    std::vector<std::string> tokens;
    std::istringstream stream(row);
    std::string token;
    while (stream >> token)
        tokens.push_back(token);
    return tokens;
}

// Reads the token left to right: owner letter, digits, then marks in either order. "R12*" gives
// Player 1's bit, count 1 * 10 + 2 = 12, and the last-move bit. A letter without digits gives an
// owned cell with count 0.
Cell cellFromToken(const std::string& token)
{
    Cell cell = 0;
    std::size_t i = 0;
    if (token[i] == 'R' || token[i] == 'B') {
        cell |= token[i] == 'R' ? OWNER_PLAYER1 : OWNER_PLAYER2;
        ++i;
        int count = 0;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            count = count * 10 + (token[i++] - '0');
        // The mask keeps a large number from spilling into the owner and mark bits; only the low
        // bits of the count survive.
        cell |= static_cast<Cell>(count & CELL_COUNT_MASK);
    } else if (token[i] == '.') {
        ++i;
    } else {
        throw std::invalid_argument("bad square in board picture: " + token);
    }
    for (; i < token.size(); ++i) {
        if (token[i] == '*')
            cell |= CELL_LAST_MOVE;
        else if (token[i] == '!')
            cell |= CELL_CRITICAL;
        else
            throw std::invalid_argument("bad square in board picture: " + token);
    }
    return cell;
}

} // namespace

Board boardFromPicture(const std::string& picture)
{
    std::vector<std::vector<std::string>> grid;
    std::istringstream rows(picture);
    std::string row;
    // A '/' at the very end adds no row, but "R1 / / B1" has an empty middle row and is rejected
    // below.
    while (std::getline(rows, row, '/'))
        grid.push_back(tokensOf(row));
    const auto height = static_cast<std::int16_t>(grid.size());
    // The first row sets the width that the others must match; an empty picture gives a 0 by 0
    // board.
    const auto width = static_cast<std::int16_t>(grid.empty() ? 0 : grid[0].size());
    Board board(width, height);
    for (std::int16_t y = 0; y < height; ++y) {
        if (static_cast<std::int16_t>(grid[y].size()) != width)
            throw std::invalid_argument("rows of a board picture differ in length");
        for (std::int16_t x = 0; x < width; ++x)
            *board.cellAt(x, y) = cellFromToken(grid[y][x]);
    }
    return board;
}

// Rows end in a newline, not '/', so boardFromPicture would read the result as one long row.
std::string pictureOf(const Board& board)
{
    std::ostringstream out;
    for (std::int16_t y = 0; y < board.getHeight(); ++y) {
        for (std::int16_t x = 0; x < board.getWidth(); ++x) {
            const Cell cell = board.cellValue(x, y);
            std::string token;
            const Owner owner = cell & CELL_OWNER_MASK;
            // An ownerless cell with a nonzero count is shown as "?" and its number, so that an
            // inconsistent cell stands out instead of passing for an empty square.
            if (owner == OWNER_NONE && (cell & CELL_COUNT_MASK) == 0)
                token = ".";
            else
                token = (owner == OWNER_PLAYER1   ? "R"
                         : owner == OWNER_PLAYER2 ? "B"
                                                  : "?") +
                        std::to_string(cell & CELL_COUNT_MASK);
            if (cell & CELL_LAST_MOVE)
                token += '*';
            if (cell & CELL_CRITICAL)
                token += '!';
            out << (x ? " " : "") << token;
        }
        out << '\n';
    }
    return out.str();
}

bool sameBoard(const Board& a, const Board& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() ||
        a.isEmpty() != b.isEmpty())
        return false;
    // Equal dimensions are established by now, so one length serves both buffers; when both boards
    // report empty, cellData is not read.
    return a.isEmpty() || std::memcmp(a.cellData(), b.cellData(),
                                      static_cast<std::size_t>(a.getWidth() * a.getHeight())) == 0;
}
