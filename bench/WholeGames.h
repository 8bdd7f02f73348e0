#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <functional>

// Who makes move `number` (counted from 1): Player 1 moves first.
inline Owner moverOf(int number)
{
    return number % 2 ? OWNER_PLAYER1 : OWNER_PLAYER2;
}

// Plays move `number` for mover: board and state hold the position and the
// generator state before it, and are left as they are after it. False stops
// the game before its end.
using PlayMove = std::function<bool(int number, Owner mover, Board& board, std::uint32_t& state)>;

// How a game ended: the moves made, the winner (OWNER_NONE when playMove
// stopped it first) and the generator state after the last move.
struct GameEnd {
    int moves;
    Owner winner;
    std::uint32_t state;
};

// A game between two computers from an empty width by height board with the
// generator at `seed`, as the game flow plays it: it ends when, from the
// second move on, one player owns every piece.
GameEnd playWholeGame(int width, int height, std::uint32_t seed, const PlayMove& playMove);
