#include "rules/Board.h"

#include <cstring>

namespace {

std::int16_t atLeastOne(std::int16_t size)
{
    return size < 1 ? std::int16_t{1} : size;
}

} // namespace

Board::Board(std::int16_t width_, std::int16_t height_)
    : width(atLeastOne(width_)), height(atLeastOne(height_)), cells(nullptr)
{
    const int count = width * height;
    cells = new Cell[count];
    std::memset(cells, 0, static_cast<std::size_t>(count));
}

Board::Board(const Board& source) : width(0), height(0), cells(nullptr)
{
    copyFrom(source);
}

Board::Board(Board&& source) noexcept
    : width(source.width), height(source.height), cells(source.cells)
{
    source.width = 0;
    source.height = 0;
    source.cells = nullptr;
}

Board& Board::operator=(const Board& source)
{
    if (this != &source) {
        release();
        copyFrom(source);
    }
    return *this;
}

Board& Board::operator=(Board&& source) noexcept
{
    if (this != &source) {
        release();
        width = source.width;
        height = source.height;
        cells = source.cells;
        source.width = 0;
        source.height = 0;
        source.cells = nullptr;
    }
    return *this;
}

Board::~Board()
{
    release();
}

void Board::release()
{
    delete[] cells;
    cells = nullptr;
    width = 0;
    height = 0;
}

// Expects an empty target. Whether the source has cells decides, not its
// dimensions.
void Board::copyFrom(const Board& source)
{
    if (source.cells == nullptr)
        return;
    width = source.width;
    height = source.height;
    const int count = width * height;
    cells = new Cell[count];
    std::memcpy(cells, source.cells, static_cast<std::size_t>(count));
}

Cell* Board::cellAt(std::int16_t x, std::int16_t y)
{
    return contains(x, y) ? &cells[indexOf(x, y)] : nullptr;
}

const Cell* Board::cellAt(std::int16_t x, std::int16_t y) const
{
    return contains(x, y) ? &cells[indexOf(x, y)] : nullptr;
}

Cell Board::cellValue(std::int16_t x, std::int16_t y) const
{
    return contains(x, y) ? cells[indexOf(x, y)] : Cell{0};
}

std::uint8_t Board::capacity(std::int16_t x, std::int16_t y) const
{
    if (!contains(x, y))
        return 0;
    // The four edge tests are independent, so a board one square wide loses
    // both column neighbours.
    int result = 4;
    if (x == 0)
        --result;
    if (y == 0)
        --result;
    if (x == width - 1)
        --result;
    if (y == height - 1)
        --result;
    return static_cast<std::uint8_t>(result);
}

Owner Board::soleOwner() const
{
    Owner candidate = OWNER_NONE;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const Owner owner = cells[y * width + x] & CELL_OWNER_MASK;
            if (owner == OWNER_NONE)
                continue;
            if (candidate == OWNER_NONE)
                candidate = owner;
            else if (owner != candidate)
                return OWNER_NONE;
        }
    }
    return candidate;
}

bool Board::findLastMove(std::int32_t& x, std::int32_t& y) const
{
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            if (cells[row * width + column] & CELL_LAST_MOVE) {
                x = column;
                y = row;
                return true;
            }
        }
    }
    return false;
}
