#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <string>
#include <vector>

// Positions late in games between two searching computers on 15 by 15 to
// 17 by 17 boards, saved with the generator state before their move, each
// with the depth from which the tests search it (lookAhead's depth
// counter). There the last searching level shares its chain reactions with
// workers, and its scores meet ties all the time.
struct LatePosition {
    std::string name;
    int depth;
    Board board;
    Owner mover;
    std::uint32_t state;
};

std::vector<LatePosition> latePositions();
