#include "computer/SquareWeight.h"
#include "rules/Board.h"

std::int16_t Board::evaluate() const
{
    // The sum wraps around in 16 bits.
    std::uint16_t score = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const auto weight = static_cast<std::uint16_t>(squareWeight(x, y, width, height));
            const Owner owner = cells[y * width + x] & CELL_OWNER_MASK;
            if (owner == OWNER_PLAYER1)
                score = static_cast<std::uint16_t>(score + weight);
            else if (owner == OWNER_PLAYER2)
                score = static_cast<std::uint16_t>(score - weight);
        }
    }
    return static_cast<std::int16_t>(score);
}
