#include "rules/Board.h"

// Straightforward three-ply search; to be replaced by the fast search.
Board Board::lookAhead(Owner mover, Owner other, int& depth) const
{
    Board best(*this);
    bool improved = false;
    if (depth >= 3) {
        best.placeRandomPiece(mover);
        return best;
    }
    ++depth;
    std::int16_t bestScore = evaluate();
    for (std::int16_t x = 0; x < width; ++x) {
        for (std::int16_t y = 0; y < height; ++y) {
            Board trial(*this);
            if (!trial.placePiece(mover, x, y))
                continue;
            if (trial.soleOwner() == mover) {
                --depth;
                return trial;
            }
            const Board reply = trial.lookAhead(other, mover, depth);
            const std::int16_t score = reply.evaluate();
            if ((mover == OWNER_PLAYER1 && score > bestScore) ||
                (mover == OWNER_PLAYER2 && score < bestScore)) {
                bestScore = score;
                best = trial;
                improved = true;
            }
        }
    }
    --depth;
    if (!improved)
        best.placeRandomPiece(mover);
    return best;
}

void Board::placeBestPiece(Owner owner)
{
    const Owner opponent = owner == OWNER_PLAYER2 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    int depth = 0;
    Board result = lookAhead(owner, opponent, depth);
    *this = result;
}
