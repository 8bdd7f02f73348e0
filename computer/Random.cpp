#include "computer/Random.h"

namespace {

std::uint32_t generatorState = 1;

} // namespace

void seedRandom(std::uint32_t seed)
{
    generatorState = seed;
}

int nextRandom()
{
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7FFF);
}

std::uint32_t randomState()
{
    return generatorState;
}
