#pragma once

#include "rules/Board.h"

#include <cstdint>

// The search as the rules describe it, on deep copies of the board, for
// positions outside play, where the compact search's assumptions fail.
// Counts its lookAhead calls into *lookAheadCalls when given.
Board lookAheadByCopies(const Board& position, Owner mover, Owner other, int& depth,
                        std::uint64_t* lookAheadCalls);
