#pragma once

#include <cstddef>
#include <cstdint>

// Plays the input as game operations; aborts, after printing the game as it
// stood, if a check fails.
void runGameFlowInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
