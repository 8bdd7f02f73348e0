// The computer's search in the browser.
#include "game/FrontEndServices.h"

void searchBestPiece(Board& board, Owner owner)
{
    board.placeBestPiece(owner);
}
