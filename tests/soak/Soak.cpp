// A long randomized run of the whole game flow: many games on every board
// size, with every invariant checked after every step.
//
//   zarnith_soak [--games N] [--steps N] [--seed N] [--watchdog SECONDS]
//                [--large-every N] [--large-searches N]
//
// Stops after N new games (default 300) or N steps, whichever comes first;
// every --large-every-th new game (default 1000, 0: none) is a large game,
// whose computers search for --large-searches moves (default 10) late in
// the game (SmartPolicy);
// exits with 1 and the game as it stood at the first violation, and with 3
// when one step runs longer than the watchdog allows (default 60 s, 0: no
// watchdog), naming the seed and the step.
#include "tests/soak/GameDriver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>

namespace {

// Searching computers on the small boards, and on middle-sized ones in one
// game out of twenty, so that the run stays fast; large games as asked.
constexpr SmartPolicy SOAK_POLICY = {20, 36, 20, 1000, 10};

// Ends the run when a step takes longer than the limit: a hang would
// otherwise give no sign of where it is. The seed and the step number are
// enough to run up to it again (--seed N --steps S).
class Watchdog {
public:
    Watchdog(std::uint64_t limitSeconds, std::uint64_t runSeed) : limit(limitSeconds), seed(runSeed)
    {
        if (limit > 0)
            watcher = std::thread([this] { watch(); });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (watcher.joinable())
            watcher.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void stepStarts(std::uint64_t step)
    {
        stepStart.store(Clock::now().time_since_epoch().count());
        currentStep.store(step);
    }

private:
    using Clock = std::chrono::steady_clock;

    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!wake.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; })) {
            const Clock::duration running =
                Clock::now().time_since_epoch() - Clock::duration(stepStart.load());
            if (currentStep.load() > 0 && running > std::chrono::seconds(limit)) {
                std::fprintf(stderr,
                             "soak: step %llu has run for more than %llu s (seed %llu): it "
                             "hangs; run up to it with --seed %llu --steps %llu\n",
                             static_cast<unsigned long long>(currentStep.load()),
                             static_cast<unsigned long long>(limit),
                             static_cast<unsigned long long>(seed),
                             static_cast<unsigned long long>(seed),
                             static_cast<unsigned long long>(currentStep.load()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    const std::uint64_t limit;
    const std::uint64_t seed;
    std::atomic<Clock::rep> stepStart{0};
    std::atomic<std::uint64_t> currentStep{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread watcher;
};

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
    std::uint64_t watchdogSeconds = 60;
    std::uint64_t largeEvery = SOAK_POLICY.largeGameEvery;
    std::uint64_t largeSearches = SOAK_POLICY.largeGameSearches;
    const struct {
        const char* name;
        std::uint64_t* value;
    } options[] = {
        {"--games", &games},
        {"--steps", &steps},
        {"--seed", &seed},
        {"--watchdog", &watchdogSeconds},
        {"--large-every", &largeEvery},
        {"--large-searches", &largeSearches},
    };
    for (int i = 1; i < argc; ++i) {
        std::uint64_t* target = nullptr;
        for (const auto& option : options)
            if (std::strcmp(argv[i], option.name) == 0)
                target = option.value;
        if (!target || i + 1 == argc || !readNumber(argv[i + 1], *target) ||
            largeEvery > UINT32_MAX || largeSearches > UINT32_MAX) {
            std::fprintf(stderr,
                         "usage: %s [--games N] [--steps N] [--seed N] [--watchdog SECONDS] "
                         "[--large-every N] [--large-searches N]\n",
                         argv[0]);
            return 2;
        }
        ++i;
    }
    SmartPolicy policy = SOAK_POLICY;
    policy.largeGameEvery = static_cast<std::uint32_t>(largeEvery);
    policy.largeGameSearches = static_cast<std::uint32_t>(largeSearches);

    std::mt19937 random(static_cast<std::uint32_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    GameDriver driver(
        [&random](std::uint32_t bound) {
            return bound < 2 ? 0u : static_cast<std::uint32_t>(random() % bound);
        },
        static_cast<std::uint32_t>(seed), policy);
    Watchdog watchdog(watchdogSeconds, seed);
    while (!driver.failed() && driver.counts().games < games && driver.counts().steps < steps) {
        watchdog.stepStarts(driver.counts().steps + 1);
        driver.step();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const DriverCounts& counts = driver.counts();
    const auto number = [](std::uint64_t value) { return static_cast<unsigned long long>(value); };
    std::printf("soak: %llu games (%llu large), %llu won, %llu steps, %llu placements, "
                "%llu replays, %llu undos, %.1f s (seed %llu)\n"
                "soak: %llu searching moves, %llu of them on 196 squares or more, %llu on 225 or "
                "more\n",
                number(counts.games), number(counts.largeGames), number(counts.wins),
                number(counts.steps), number(counts.placements), number(counts.replays),
                number(counts.undos), seconds, number(seed), number(counts.searches),
                number(counts.searchesFrom196), number(counts.searchesFrom225));
    if (driver.failed()) {
        std::fprintf(stderr, "%s", driver.failure().c_str());
        return 1;
    }
    return 0;
}
