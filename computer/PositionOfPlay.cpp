#include "computer/PositionOfPlay.h"

#include "computer/SearchBoard.h"

bool isSearchablePosition(const Board& board)
{
    const std::int16_t width = board.getWidth();
    const std::int16_t height = board.getHeight();
    if (board.isEmpty() || width < 2 || height < 2 || (width + 2) * (height + 2) > MOST_SQUARES)
        return false;
    for (std::int16_t x = 0; x < width; ++x) {
        for (std::int16_t y = 0; y < height; ++y) {
            const Cell cell = board.cellValue(x, y);
            const Owner owner = cell & CELL_OWNER_MASK;
            const int count = cell & CELL_COUNT_MASK;
            if ((cell & CELL_CRITICAL) || owner == CELL_OWNER_MASK ||
                (count == 0) != (owner == OWNER_NONE) || count >= board.capacity(x, y))
                return false;
        }
    }
    return true;
}

bool arePlayers(Owner mover, Owner other)
{
    return (mover == OWNER_PLAYER1 && other == OWNER_PLAYER2) ||
           (mover == OWNER_PLAYER2 && other == OWNER_PLAYER1);
}
