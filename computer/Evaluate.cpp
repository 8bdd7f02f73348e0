#include "rules/Board.h"

std::int16_t Board::evaluate() const
{
    // Corners weigh 5, other border squares 3, inner squares 1; the sum
    // wraps around in 16 bits.
    std::uint16_t score = 0;
    for (int x = 0; x < width; ++x) {
        const int columnWeight = (x == 0 || x == width - 1) ? 3 : 1;
        for (int y = 0; y < height; ++y) {
            const int weight = columnWeight + ((y == 0 || y == height - 1) ? 2 : 0);
            const Owner owner = cells[y * width + x] & CELL_OWNER_MASK;
            if (owner == OWNER_PLAYER1)
                score = static_cast<std::uint16_t>(score + weight);
            else if (owner == OWNER_PLAYER2)
                score = static_cast<std::uint16_t>(score - weight);
        }
    }
    return static_cast<std::int16_t>(score);
}
