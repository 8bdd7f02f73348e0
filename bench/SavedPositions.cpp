#include "bench/SavedPositions.h"

#include "bench/WholeGames.h"
#include "tests/support/BoardPicture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

bool moverMayMove(const Board& board, Owner mover)
{
    const Cell* cells = board.cellData();
    const Cell* end = cells + board.getWidth() * board.getHeight();
    return std::any_of(cells, end, [mover](Cell cell) {
        const Owner owner = cell & CELL_OWNER_MASK;
        return owner == OWNER_NONE || owner == mover;
    });
}

// What keeps a search from starting on the position, or "" when nothing does.
std::string unsearchable(const SavedPosition& position)
{
    if (position.moves >= 2 && position.board.soleOwner() != OWNER_NONE)
        return "the game is over";
    if (!moverMayMove(position.board, position.mover()))
        return "the player to move has no square to take";
    return "";
}

std::string oneLinePicture(const Board& board)
{
    std::string picture = pictureOf(board);
    if (!picture.empty() && picture.back() == '\n')
        picture.pop_back();
    std::replace(picture.begin(), picture.end(), '\n', '/');
    return picture;
}

} // namespace

Owner SavedPosition::mover() const
{
    return moverOf(moves + 1);
}

std::string positionName(int width, int height, std::uint32_t seed, int number)
{
    return std::to_string(width) + "x" + std::to_string(height) + "-seed" + std::to_string(seed) +
           "-move" + std::to_string(number);
}

std::string savedPositionLine(const SavedPosition& position)
{
    return position.name + ' ' + std::to_string(position.moves) + ' ' +
           std::to_string(position.state) + ' ' + oneLinePicture(position.board);
}

bool appendSavedPosition(const std::string& file, const SavedPosition& position, std::string& error)
{
    // The boards of games always read back; anything else would be lost.
    bool readsBack = false;
    try {
        readsBack = sameBoard(boardFromPicture(oneLinePicture(position.board)), position.board);
    } catch (const std::invalid_argument&) {
    }
    if (!readsBack) {
        error = position.name + ": the board does not read back the same";
        return false;
    }
    const bool exists = static_cast<bool>(std::ifstream(file));
    std::ofstream out(file, std::ios::app);
    if (!exists)
        out << "# Zarnith saved positions: NAME MOVES STATE BOARD (see bench/SavedPositions.h)\n";
    out << savedPositionLine(position) << '\n';
    out.flush();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool readSavedPositions(const std::string& file, std::vector<SavedPosition>& positions,
                        std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#')
            continue;
        std::istringstream fields(line);
        SavedPosition position;
        long long moves = -1;
        unsigned long long state = 0;
        std::string picture;
        const bool read = static_cast<bool>(fields >> position.name >> moves >> state) &&
                          static_cast<bool>(std::getline(fields, picture));
        if (!read || moves < 0 || moves > 1000000 || state > 0xFFFFFFFFull ||
            picture.find_first_not_of(" \t\r") == std::string::npos) {
            error = where + "not NAME MOVES STATE BOARD";
            return false;
        }
        position.moves = static_cast<int>(moves);
        position.state = static_cast<std::uint32_t>(state);
        try {
            position.board = boardFromPicture(picture);
        } catch (const std::invalid_argument& fault) {
            error = where + fault.what();
            return false;
        }
        if (position.board.getWidth() < 1 || position.board.getHeight() < 1) {
            error = where + "no board";
            return false;
        }
        const std::string fault = unsearchable(position);
        if (!fault.empty()) {
            error = where + fault;
            return false;
        }
        positions.push_back(std::move(position));
    }
    return true;
}
