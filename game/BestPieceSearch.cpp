#include "game/BestPieceSearch.h"

namespace {

void searchOnThisThread(Board& board, Owner owner)
{
    board.placeBestPiece(owner);
}

BestPieceSearch chosenSearch = searchOnThisThread;

} // namespace

void setBestPieceSearch(BestPieceSearch search)
{
    chosenSearch = search ? search : searchOnThisThread;
}

void searchBestPiece(Board& board, Owner owner)
{
    chosenSearch(board, owner);
}
