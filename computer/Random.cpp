#include "computer/Random.h"

#include "computer/RandomStep.h"

namespace {

std::uint32_t generatorState = 1;

} // namespace

void seedRandom(std::uint32_t seed)
{
    generatorState = seed;
}

int nextRandom()
{
    generatorState = nextRandomState(generatorState);
    return drawnValue(generatorState);
}

std::uint32_t randomState()
{
    return generatorState;
}
