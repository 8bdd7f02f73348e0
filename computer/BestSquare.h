#pragma once

#include "computer/SearchBoard.h"

#include <cstdint>

// What a searching level found in its scan of the squares: the first square
// whose placement leaves only the mover's pieces, or else its best square,
// -1 when no square improved on the position; and the evaluation after the
// mover's placement there. Both kinds of square are played alike.
struct LevelChoice {
    int square;
    std::uint32_t eval;
};

// A searching level's best square so far, step (5.6) of lookAhead: a
// square takes the place of the best only with a score strictly better for
// the mover, compared as 16-bit values, so of equal scores the first in
// column-major order stays. The first square is compared with the
// evaluation of the position before any move.
template <bool Player1> class BestSquare {
public:
    explicit BestSquare(std::uint32_t positionEval) : bestScore(scoreOf(positionEval)) {}

    // The square tried, the evaluation after the mover's placement on it
    // and that after the answer of the level below.
    void consider(int square, std::uint32_t trialEval, std::uint32_t replyEval)
    {
        const std::int16_t score = scoreOf(replyEval);
        if (Player1 ? score > bestScore : score < bestScore) {
            bestScore = score;
            best = square;
            bestEval = trialEval;
        }
    }

    std::int16_t score() const { return bestScore; }
    LevelChoice choice() const { return {best, bestEval}; }

private:
    std::int16_t bestScore;
    int best = -1;
    std::uint32_t bestEval = 0;
};
