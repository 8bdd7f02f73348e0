/*
 * Builds the compact board in two steps. The layout works out each square's empty form from its
 * capacity and weight, and the copy derives the actual squares from those forms while adding up
 * the totals that the search starts from.
 */
#include "computer/SearchBoard.h"

#include "computer/SquareWeight.h"

SearchLayout::SearchLayout(std::int16_t boardWidth, std::int16_t boardHeight)
    : width(boardWidth), height(boardHeight), stride(boardHeight + 2),
      squares((boardWidth + 2) * (boardHeight + 2)), totalWeight(0),
      emptySquare(static_cast<std::size_t>(squares), SINK)
{
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Capacity is the number of neighbours on the board.
            const unsigned capacity =
                4u - (x == 0) - (x == width - 1) - (y == 0) - (y == height - 1);
            const auto weight = static_cast<unsigned>(squareWeight(x, y, width, height));
            totalWeight += static_cast<int>(weight);
            // The weight is stored twice: the low copy is the gain, dropped once the square is
            // owned, and the high one stays. With capacity 4 the room field starts at 8.
            emptySquare[static_cast<std::size_t>(squareOf(x, y))] = static_cast<Square>(
                ((capacity + ROOM_BIAS) << ROOM_SHIFT) | (weight << WEIGHT_SHIFT) | weight);
        }
    }
}

Totals copyIntoSearchBoard(const Board& board, const SearchLayout& layout, Square* position)
{
    Totals totals{0, 0, 0};
    for (int square = 0; square < layout.squares; ++square)
        position[square] = SINK;
    for (int x = 0; x < layout.width; ++x) {
        for (int y = 0; y < layout.height; ++y) {
            const int square = layout.squareOf(x, y);
            const Square empty = layout.emptySquare[static_cast<std::size_t>(square)];
            const Cell cell =
                board.cellValue(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            const Owner owner = cell & CELL_OWNER_MASK;
            const unsigned weight = empty & GAIN_MASK;
            // Taking pieces off cannot borrow from the field while they stay within the capacity:
            // 3 pieces on capacity 4 leave 8 - 3 = 5, the room that isOneFromFull looks for.
            position[square] =
                static_cast<Square>(((empty - (cell & CELL_COUNT_MASK) * ROOM_ONE) & ~GAIN_MASK) |
                                    owner | (owner == OWNER_NONE ? weight : 0u));
            if (owner == OWNER_PLAYER1) {
                totals.eval += weight;
                ++totals.ownedByPlayer1;
            } else if (owner == OWNER_PLAYER2) {
                // The sum is unsigned and may wrap below 0; scoreOf reads it back as signed, so 0
                // - 3 gives -3.
                totals.eval -= weight;
                ++totals.ownedByPlayer2;
            }
        }
    }
    return totals;
}
