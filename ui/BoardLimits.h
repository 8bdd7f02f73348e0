#pragma once

#include <cstdint>

// The board sizes the New Game dialog accepts, in squares per side. Each
// edition's upper bound is the largest side whose slowest computer move,
// over whole games between two searching computers, stays under a second:
// on Windows with the search's four threads, in the browser (headless
// Chromium) on its one thread.
constexpr std::int32_t MIN_BOARD_SIDE = 2;
constexpr std::int32_t MAX_BOARD_SIDE = 16;
constexpr std::int32_t BROWSER_MAX_BOARD_SIDE = 15;
