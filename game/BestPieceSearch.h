#pragma once

#include "rules/Board.h"

// The road by which a computer move with intelligence reaches the look-ahead
// search: Board::placeBestPiece on the board itself, unless the front end
// chooses another one at start-up (the browser hands the position to a
// worker that searches it, so that the page goes on answering). Any road
// must leave the board and the generator state exactly as placeBestPiece
// would, and return only when the move is made.
using BestPieceSearch = void (*)(Board& board, Owner owner);

// A null search restores placeBestPiece.
void setBestPieceSearch(BestPieceSearch search);
// placeBestPiece(owner) on board, by the road chosen.
void searchBestPiece(Board& board, Owner owner);
