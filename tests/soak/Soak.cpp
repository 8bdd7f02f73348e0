// A long randomized run of the whole game flow: many games on every board
// size, with every invariant checked after every step.
//
//   zarnith_soak [--games N] [--steps N] [--seed N]
//
// Stops after N new games (default 300) or N steps, whichever comes first;
// exits with 1 and the game as it stood at the first violation.
#include "tests/soak/GameDriver.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Searching computers on the small boards, and on middle-sized ones in one
// game out of twenty, so that the run stays fast.
constexpr SmartPolicy SOAK_POLICY = {20, 36, 20};

bool readNumber(const char* text, std::uint64_t& value)
{
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t games = 300;
    std::uint64_t steps = UINT64_MAX;
    std::uint64_t seed = 20020614;
    for (int i = 1; i < argc; ++i) {
        std::uint64_t* target = std::strcmp(argv[i], "--games") == 0   ? &games
                                : std::strcmp(argv[i], "--steps") == 0 ? &steps
                                : std::strcmp(argv[i], "--seed") == 0  ? &seed
                                                                       : nullptr;
        if (!target || i + 1 == argc || !readNumber(argv[i + 1], *target)) {
            std::fprintf(stderr, "usage: %s [--games N] [--steps N] [--seed N]\n", argv[0]);
            return 2;
        }
        ++i;
    }

    std::mt19937 random(static_cast<std::uint32_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    GameDriver driver(
        [&random](std::uint32_t bound) {
            return bound < 2 ? 0u : static_cast<std::uint32_t>(random() % bound);
        },
        static_cast<std::uint32_t>(seed), SOAK_POLICY);
    while (!driver.failed() && driver.counts().games < games && driver.counts().steps < steps)
        driver.step();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const DriverCounts& counts = driver.counts();
    std::printf("soak: %llu games, %llu won, %llu steps, %llu placements, %llu replays, "
                "%llu undos, %.1f s (seed %llu)\n",
                static_cast<unsigned long long>(counts.games),
                static_cast<unsigned long long>(counts.wins),
                static_cast<unsigned long long>(counts.steps),
                static_cast<unsigned long long>(counts.placements),
                static_cast<unsigned long long>(counts.replays),
                static_cast<unsigned long long>(counts.undos), seconds,
                static_cast<unsigned long long>(seed));
    if (driver.failed()) {
        std::fprintf(stderr, "%s", driver.failure().c_str());
        return 1;
    }
    return 0;
}
