#pragma once

#include <cstdint>

// The board sizes a new game accepts, in squares per side. The upper bound
// keeps the slowest computer move of a game within about a second.
constexpr std::int32_t MIN_BOARD_SIDE = 2;
constexpr std::int32_t MAX_BOARD_SIDE = 14;
