#include "rules/Board.h"

namespace {

// A count never spills into the owner bits: it stops at 15, which no game
// reaches (counts stay at or below 7 in play).
Cell countPlusOne(Cell cell)
{
    const Cell count = cell & CELL_COUNT_MASK;
    return count < CELL_COUNT_MASK ? static_cast<Cell>(count + 1) : count;
}

} // namespace

bool Board::placePiece(Owner owner, std::int16_t x, std::int16_t y)
{
    Cell* square = cellAt(x, y);
    if (square == nullptr)
        return false;
    const Owner current = *square & CELL_OWNER_MASK;
    if (current != OWNER_NONE && current != owner)
        return false;

    const int count = width * height;
    for (int i = 0; i < count; ++i)
        cells[i] &= static_cast<Cell>(~CELL_LAST_MOVE);

    const Cell pieces = countPlusOne(*square);
    *square = static_cast<Cell>(pieces | owner | CELL_LAST_MOVE);
    if (pieces == capacity(x, y))
        resolveChainReaction();
    return true;
}

void Board::addToNeighbour(std::int16_t x, std::int16_t y, Owner owner)
{
    Cell* square = cellAt(x, y);
    if (square == nullptr)
        return;
    *square = static_cast<Cell>((*square & CELL_LAST_MOVE) | owner | countPlusOne(*square));
}

void Board::resolveChainReaction()
{
    // On boards of at least 2 by 2 every reaction ends by itself. Narrower
    // boards are never played; there squares of capacity 0 are always full
    // and squares of capacity 1 can pass pieces to and fro, so their rounds
    // are bounded.
    const bool degenerate = width < 2 || height < 2;
    long roundsLeft = 64L * width * height + 64;

    for (;;) {
        bool marked = false;
        for (std::int16_t x = 0; x < width; ++x) {
            for (std::int16_t y = 0; y < height; ++y) {
                Cell& square = cells[indexOf(x, y)];
                if ((square & CELL_COUNT_MASK) >= capacity(x, y)) {
                    square |= CELL_CRITICAL;
                    marked = true;
                }
            }
        }
        if (!marked)
            return;

        for (std::int16_t x = 0; x < width; ++x) {
            for (std::int16_t y = 0; y < height; ++y) {
                Cell& square = cells[indexOf(x, y)];
                if (!(square & CELL_CRITICAL))
                    continue;
                const Owner owner = square & CELL_OWNER_MASK;
                square &= CELL_LAST_MOVE;
                addToNeighbour(static_cast<std::int16_t>(x - 1), y, owner);
                addToNeighbour(static_cast<std::int16_t>(x + 1), y, owner);
                addToNeighbour(x, static_cast<std::int16_t>(y - 1), owner);
                addToNeighbour(x, static_cast<std::int16_t>(y + 1), owner);
            }
        }

        if (soleOwner() != OWNER_NONE)
            return;
        // Every marked square has exploded or lost its mark by now, so
        // stopping here leaves no mark behind.
        if (degenerate && --roundsLeft <= 0)
            return;
    }
}
