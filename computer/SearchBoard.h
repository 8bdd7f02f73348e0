#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <vector>

// The compact copy of a position that the search works on. The board sits
// in a frame of sink squares, column after column: square (x, y) is
// element (x + 1) * (height + 2) + y + 1, so the scan order of the search
// is memory order and the neighbours of a square are one element and one
// column away, the missing neighbours of border squares being frame
// squares.
//
// A square, in 16 bits:
//   bits 0-2    what a placement on it adds to the placing player's score:
//               its weight while it is empty, 0 once it is owned
//   bit 4       SINK: a square of the frame
//   bits 5-6    the owner bits of a Cell, in place
//   bits 7-9    its weight
//   bits 10-13  the pieces it can still take before it is full, plus
//               ROOM_BIAS, which keeps the field above 0 while a chain
//               reaction runs
using Square = std::uint16_t;

constexpr Square GAIN_MASK = 0x0007;
constexpr Square SINK = 0x0010;
constexpr int WEIGHT_SHIFT = 7;
constexpr Square WEIGHT_MASK = 0x7 << WEIGHT_SHIFT;
constexpr int ROOM_SHIFT = 10;
constexpr Square ROOM_MASK = 0x3C00;
constexpr Square ROOM_ONE = 1 << ROOM_SHIFT;
constexpr int ROOM_BIAS = 4;
constexpr Square ONE_FROM_FULL = (ROOM_BIAS + 1) << ROOM_SHIFT;
// What a placement keeps of a square besides the new owner.
constexpr Square KEPT_BY_PLACEMENT = ROOM_MASK | WEIGHT_MASK | SINK;

// The largest board the compact search takes, with its frame: its square
// numbers fit the 16-bit tables of draws.
constexpr int MOST_SQUARES = 65536;

// The square's content after a placement by owner on it.
constexpr Square placedOn(Square square, Owner owner)
{
    return static_cast<Square>(((square - ROOM_ONE) & KEPT_BY_PLACEMENT) | owner);
}

// The square's weight in the evaluation.
constexpr int weightOf(Square square)
{
    return (square & WEIGHT_MASK) >> WEIGHT_SHIFT;
}

constexpr bool isOneFromFull(Square square)
{
    return (square & (ROOM_MASK | SINK)) == ONE_FROM_FULL;
}

// The pieces on a square, from its empty form (which holds its capacity).
constexpr int piecesOn(Square square, Square empty)
{
    return ((empty & ROOM_MASK) >> ROOM_SHIFT) - ((square & ROOM_MASK) >> ROOM_SHIFT);
}

// Signed 16-bit view of a wrapping evaluation sum.
inline std::int16_t scoreOf(std::uint32_t sum)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
}

// Running totals of a position: its evaluation (a sum wrapping like the
// 16-bit score) and the squares each player owns.
struct Totals {
    std::uint32_t eval;
    int ownedByPlayer1;
    int ownedByPlayer2;
};

// What a change of the position does to the totals, kept as the difference
// of the totals after and before it, and applied by adding it.
inline Totals operator+(const Totals& totals, const Totals& change)
{
    return {totals.eval + change.eval, totals.ownedByPlayer1 + change.ownedByPlayer1,
            totals.ownedByPlayer2 + change.ownedByPlayer2};
}

inline Totals operator-(const Totals& after, const Totals& before)
{
    return {after.eval - before.eval, after.ownedByPlayer1 - before.ownedByPlayer1,
            after.ownedByPlayer2 - before.ownedByPlayer2};
}

template <bool Player1> int& ownedByMover(Totals& totals)
{
    return Player1 ? totals.ownedByPlayer1 : totals.ownedByPlayer2;
}

template <bool Player1> int ownedByMover(const Totals& totals)
{
    return Player1 ? totals.ownedByPlayer1 : totals.ownedByPlayer2;
}

template <bool Player1> int& ownedByOther(Totals& totals)
{
    return Player1 ? totals.ownedByPlayer2 : totals.ownedByPlayer1;
}

template <bool Player1> int ownedByOther(const Totals& totals)
{
    return Player1 ? totals.ownedByPlayer2 : totals.ownedByPlayer1;
}

// The evaluation after the mover gains (or the other player loses) a
// square of this weight.
template <bool Player1> std::uint32_t gained(std::uint32_t eval, std::uint32_t weight)
{
    return Player1 ? eval + weight : eval - weight;
}

// The shape of a compact board and each square's empty form, shared by
// every copy of one position.
struct SearchLayout {
    explicit SearchLayout(std::int16_t boardWidth, std::int16_t boardHeight);

    int squareOf(int x, int y) const { return (x + 1) * stride + y + 1; }
    int columnOf(int square) const { return square / stride - 1; }
    int rowOf(int square) const { return square % stride - 1; }
    int firstColumn() const { return stride + 1; }
    int endOfColumns() const { return stride * (width + 1); }

    int width;
    int height;
    // A column with its two frame squares.
    int stride;
    // The squares of a board, its frame included.
    int squares;
    // The weights of all the board's squares added up: every score lies
    // within it either way.
    int totalWeight;
    std::vector<Square> emptySquare;
};

// The compact copy of board, which must be at least 2 by 2 with no square
// holding more pieces than its capacity, into position (layout.squares
// elements, frame included); gives its totals.
Totals copyIntoSearchBoard(const Board& board, const SearchLayout& layout, Square* position);
