#include "computer/Random.h"
#include "rules/Board.h"

void Board::placeRandomPiece(Owner owner)
{
    // Two draws per attempt, the column first, over every square; callers
    // guarantee that owner has a legal square.
    for (;;) {
        const int x = nextRandom() % width;
        const int y = nextRandom() % height;
        if (placePiece(owner, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
            return;
    }
}
