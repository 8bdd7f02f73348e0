// Arbitrary bytes as a sequence of game operations: every choice of the game
// driver (which action, which pixel, which size, how many ticks under a box)
// is read from the input. Aborts at the first broken invariant.
#include "tests/fuzz/GameFlowFuzz.h"

#include "tests/soak/GameDriver.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Searching computers on boards of up to 16 squares only: an input runs in
// milliseconds.
constexpr SmartPolicy FUZZ_POLICY = {16, 0, 0};
// Enough for long games; longer inputs are cut there.
constexpr std::uint64_t MOST_STEPS = 20000;

// Reads the input as little-endian numbers, as few bytes as the bound needs;
// past the end every choice is 0.
class InputChoices {
public:
    InputChoices(const std::uint8_t* bytes, std::size_t length) : data(bytes), size(length) {}

    std::uint32_t operator()(std::uint32_t bound)
    {
        if (bound < 2)
            return 0;
        const int width = bound <= 0x100u ? 1 : bound <= 0x10000u ? 2 : 4;
        std::uint32_t value = 0;
        for (int i = 0; i < width && position < size; ++i)
            value |= static_cast<std::uint32_t>(data[position++]) << (8 * i);
        return value % bound;
    }

    bool exhausted() const { return position >= size; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

} // namespace

void runGameFlowInput(const std::uint8_t* data, std::size_t size)
{
    InputChoices input(data, size);
    const std::uint32_t seed = input(0xFFFFFFFFu);
    GameDriver driver([&input](std::uint32_t bound) { return input(bound); }, seed, FUZZ_POLICY);
    while (!input.exhausted() && !driver.failed() && driver.counts().steps < MOST_STEPS)
        driver.step();
    if (driver.failed()) {
        std::fprintf(stderr, "%s", driver.failure().c_str());
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    runGameFlowInput(data, size);
    return 0;
}
