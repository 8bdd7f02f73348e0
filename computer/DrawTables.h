#pragma once

#include "computer/RandomStep.h"
#include "computer/SearchBoard.h"

#include <cstdint>
#include <vector>

// What a draw means on a board of one size, read from the generator's state
// after the draw: as the first draw of a random move's attempt, the compact
// square at the top of the column it picks; as the second, the row. A draw
// is bits 16 to 30 of the state; the tables are read with bits 16 to 31,
// which saves the mask, so they hold every draw twice.
struct DrawTables {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> columnStart;
    std::vector<std::uint16_t> row;
};

// The tables for this size, kept from one search to the next while the
// size stays the same. Only the thread that runs the search reads them.
const DrawTables& drawTablesFor(int width, int height);

// One attempt of a random move: two draws from state, the column first;
// gives the compact square they pick.
inline int drawSquare(std::uint32_t& state, const std::uint16_t* columnStart,
                      const std::uint16_t* row)
{
    state = nextRandomState(state);
    const int column = columnStart[state >> 16];
    state = nextRandomState(state);
    return column + row[state >> 16];
}

// A random move's square on board for the player whose opponent is
// `opponent`, as placeRandomPiece draws it: attempts of two draws until one
// picks a square that the opponent does not own. `alsoOpponents`, unless
// -1, is a square that counts as the opponent's whatever board holds there.
inline int drawRandomMove(std::uint32_t& state, const std::uint16_t* columnStart,
                          const std::uint16_t* row, const Square* board, Owner opponent,
                          int alsoOpponents = -1)
{
    int square;
    do
        square = drawSquare(state, columnStart, row);
    while (square == alsoOpponents || (board[square] & CELL_OWNER_MASK) == opponent);
    return square;
}
