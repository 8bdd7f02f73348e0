#include "computer/SearchablePosition.h"

#include "computer/SearchBoard.h"
#include "rules/PositionOfPlay.h"

bool isSearchablePosition(const Board& board)
{
    return isPositionToPlayOn(board) &&
           (board.getWidth() + 2) * (board.getHeight() + 2) <= MOST_SQUARES;
}

bool arePlayers(Owner mover, Owner other)
{
    return (mover == OWNER_PLAYER1 && other == OWNER_PLAYER2) ||
           (mover == OWNER_PLAYER2 && other == OWNER_PLAYER1);
}
