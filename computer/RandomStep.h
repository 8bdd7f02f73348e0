#pragma once

#include <cstdint>

// One step of the computer player's linear congruential generator, and the
// value a draw returns from the new state: bits 16 to 30. The process-wide
// generator and the search's private copies of its state all step here.
constexpr std::uint32_t nextRandomState(std::uint32_t state)
{
    return state * 214013u + 2531011u;
}

constexpr int drawnValue(std::uint32_t state)
{
    return static_cast<int>((state >> 16) & 0x7FFF);
}
