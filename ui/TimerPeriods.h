#pragma once

#include <cstdint>

// Periods of the game timer for the three computer speeds, in
// milliseconds; the game starts at Medium.
constexpr std::uint32_t SLOW_TIMER_PERIOD = 2000;
constexpr std::uint32_t MEDIUM_TIMER_PERIOD = 1000;
constexpr std::uint32_t FAST_TIMER_PERIOD = 200;
