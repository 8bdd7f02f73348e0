/*
 * Searches by recursion on whole boards: each level tries the mover's placements on copies, has
 * the other player answer with the roles swapped, and keeps the trial whose answer scores best.
 */
#include "computer/SearchByCopies.h"

Board lookAheadByCopies(const Board& position, Owner mover, Owner other, int& depth,
                        std::uint64_t* lookAheadCalls)
{
    if (lookAheadCalls)
        ++*lookAheadCalls;
    Board best(position);
    if (depth >= 3) {
        best.placeRandomPiece(mover);
        return best;
    }
    ++depth;
    // A trial must strictly beat the score of the position as it stands, so among equal trials the
    // first in column order stays.
    std::int16_t bestScore = position.evaluate();
    bool improved = false;
    for (std::int16_t x = 0; x < position.getWidth(); ++x) {
        for (std::int16_t y = 0; y < position.getHeight(); ++y) {
            Board trial(position);
            if (!trial.placePiece(mover, x, y))
                continue;
            if (trial.soleOwner() == mover) {
                // The counter is shared with the callers, so this early return must restore it
                // too.
                --depth;
                return trial;
            }
            const Board reply = lookAheadByCopies(trial, other, mover, depth, lookAheadCalls);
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
