#pragma once

#include <cstdint>

// The computer player's one source of chance: a linear congruential
// generator shared by the whole process. Its state is 1 until seeded.
void seedRandom(std::uint32_t seed);
// Advances the state and returns bits 16 to 30 of it (0 to 32767).
int nextRandom();
// The current state, for tests and benchmarks that compare generators.
std::uint32_t randomState();
