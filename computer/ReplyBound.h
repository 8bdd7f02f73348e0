#pragma once

#include "computer/SearchBoard.h"

#include <climits>
#include <cstdint>

// At the last searching level the other player's random reply is played
// only for its score, which is only compared, strictly, with the level's
// best so far. The replier's chain reaction raises the mover's score only
// by the squares of the replier's that it leaves empty, and every square of
// the mover's that it takes lowers the score by at least that square's
// weight. No two squares that a reaction leaves empty are neighbours (the
// one that explodes later gives the other a piece), so at most one in each
// vertical domino of a column: the heaviest of the replier's squares in
// each domino, added up, bound what the reaction gives back. Once the
// weight it has taken reaches the score's lead over the best plus that
// bound, the reply can no longer improve on the best, and its reaction is
// cut short. The draws do not change: the reply's square is drawn before
// its reaction, and nothing after it at that level draws.
//
// The argument holds for true sums; it is used only on boards whose total
// weight keeps every score within 16 bits, where the search's wrapping
// scores are true sums.
constexpr int BOUNDED_MOST_WEIGHT = INT16_MAX;

// What a position tells about its replies: the bound for the replier, and
// the weight of the replier's squares. A trial of the mover's on the
// position only takes squares from the replier, so both hold for it too.
struct ReplyBounds {
    int emptied;
    int replierWeight;
};

template <Owner Replier> ReplyBounds replyBoundsOf(const Square* board, const SearchLayout& layout)
{
    ReplyBounds bounds{0, 0};
    for (int column = layout.firstColumn(); column < layout.endOfColumns();
         column += layout.stride) {
        const int end = column + layout.height;
        for (int square = column; square < end; square += 2) {
            const Square a = board[square];
            const int first = (a & CELL_OWNER_MASK) == Replier ? weightOf(a) : 0;
            // Past the last row is the frame, which no one owns.
            const Square b = board[square + 1];
            const int second = (b & CELL_OWNER_MASK) == Replier ? weightOf(b) : 0;
            bounds.emptied += first > second ? first : second;
            bounds.replierWeight += first + second;
        }
    }
    return bounds;
}

// The bounds after `square` of board, which was empty or the replier's,
// has become the replier's, from those before.
template <Owner Replier>
ReplyBounds withReplierSquare(ReplyBounds bounds, const Square* board, int square, Square before,
                              const SearchLayout& layout)
{
    // The square's domino: the rows 2k and 2k + 1 of its column.
    const Square partner = board[layout.rowOf(square) & 1 ? square - 1 : square + 1];
    const int partnerWeight = (partner & CELL_OWNER_MASK) == Replier ? weightOf(partner) : 0;
    const int weight = weightOf(before);
    const bool was = (before & CELL_OWNER_MASK) == Replier;
    const int oldMost = was && weight > partnerWeight ? weight : partnerWeight;
    const int newMost = weight > partnerWeight ? weight : partnerWeight;
    bounds.emptied += newMost - oldMost;
    bounds.replierWeight += was ? 0 : weight;
    return bounds;
}

// No cut: a reply played out whole.
constexpr int UNBOUNDED = INT_MAX;

// The weight of the mover's squares from which a reply after a trial with
// this evaluation can no longer improve on the best score: 0 or less when
// it cannot improve at all, UNBOUNDED when the reply can never take that
// much, the mover's squares (the score plus the replier's) weighing less.
template <bool Player1>
int mostTaken(std::int16_t bestScore, std::uint32_t trialEval, const ReplyBounds& bounds)
{
    const int score = Player1 ? scoreOf(trialEval) : -scoreOf(trialEval);
    const int most = score - (Player1 ? bestScore : -bestScore) + bounds.emptied;
    return most > score + bounds.replierWeight ? UNBOUNDED : most;
}
