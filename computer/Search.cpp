/*
 * Chooses between two searches for a computer move and plays the result. Positions that pass the
 * player and searchability checks go to a Searcher, which gives back only a Decision, so the move
 * itself is then made on a real board. The others go to lookAheadByCopies, which returns the
 * finished board.
 */
#include "computer/Search.h"

#include "computer/SearchByCopies.h"
#include "computer/SearchLevels.h"
#include "computer/SearchablePosition.h"

namespace {

// The counting copy keeps no reaction results: every test that compares it
// with the game's search then also checks the reuse of results.
Decision decideCounting(const Board& board, Owner mover, SearchCounts& counts)
{
    Searcher<true, false> searcher(board);
    const Decision decision = searcher.decide(mover, 0);
    counts.lookAheadCalls = searcher.lookAheadCalls;
    counts.chainReactionRounds = searcher.chainReactionRounds;
    return decision;
}

Decision decide(const Board& board, Owner mover, int depth)
{
    // Whether results are kept is a template argument, so it is settled here, once per search.
    if (keepsReactions(board))
        return Searcher<false, true>(board).decide(mover, depth);
    return Searcher<false, false>(board).decide(mover, depth);
}

void play(Board& board, Owner mover, const Decision& decision)
{
    // The search leaves this draw undone: it only reports that no square improved.
    if (decision.kind == Decision::RANDOM_MOVE)
        board.placeRandomPiece(mover);
    else
        board.placePiece(mover, decision.x, decision.y);
}

} // namespace

Board Board::lookAhead(Owner mover, Owner other, int& depth) const
{
    // The Searcher's levels are 0 to 2, and its decide would run any other depth as 2; from 3 on,
    // the copying search just plays a random move.
    if (depth < 0 || depth >= 3 || !arePlayers(mover, other) || !isSearchablePosition(*this))
        return lookAheadByCopies(*this, mover, other, depth, nullptr);
    Board result(*this);
    play(result, mover, decide(*this, mover, depth));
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
    play(*this, owner, decide(*this, owner, 0));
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
    play(board, owner, decideCounting(board, owner, counts));
    return counts;
}
