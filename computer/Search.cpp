#include "computer/Search.h"

#include "computer/SearchablePosition.h"
#include "computer/SearchByCopies.h"
#include "computer/SearchLevels.h"

namespace {

void play(Board& board, Owner mover, const Decision& decision)
{
    if (decision.kind == Decision::RANDOM_MOVE)
        board.placeRandomPiece(mover);
    else
        board.placePiece(mover, decision.x, decision.y);
}

} // namespace

Board Board::lookAhead(Owner mover, Owner other, int& depth) const
{
    if (depth < 0 || depth >= 3 || !arePlayers(mover, other) || !isSearchablePosition(*this))
        return lookAheadByCopies(*this, mover, other, depth, nullptr);
    Board result(*this);
    play(result, mover, Searcher<false>(*this).decide(mover, depth));
    return result;
}

void Board::placeBestPiece(Owner owner)
{
    const Owner opponent = opponentOf(owner);
    if (!arePlayers(owner, opponent) || !isSearchablePosition(*this)) {
        int depth = 0;
        *this = lookAheadByCopies(*this, owner, opponent, depth, nullptr);
        return;
    }
    play(*this, owner, Searcher<false>(*this).decide(owner, 0));
}

SearchCounts placeBestPieceCounted(Board& board, Owner owner)
{
    const Owner opponent = opponentOf(owner);
    SearchCounts counts;
    if (!arePlayers(owner, opponent) || !isSearchablePosition(board)) {
        int depth = 0;
        board = lookAheadByCopies(board, owner, opponent, depth, &counts.lookAheadCalls);
        return counts;
    }
    Searcher<true> searcher(board);
    play(board, owner, searcher.decide(owner, 0));
    counts.lookAheadCalls = searcher.lookAheadCalls;
    counts.chainReactionRounds = searcher.chainReactionRounds;
    return counts;
}
