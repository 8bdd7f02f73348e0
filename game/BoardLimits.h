#pragma once

#include <cstdint>

// The board sizes a new game accepts, in squares per side. The upper bound
// is the largest side whose slowest computer move, over whole games between
// two searching computers on four cores, stays under a second.
constexpr std::int32_t MIN_BOARD_SIDE = 2;
constexpr std::int32_t MAX_BOARD_SIDE = 17;
