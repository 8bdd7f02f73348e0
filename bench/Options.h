#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The benchmark's command line, read once by main and handed to each mode.
// A list left empty means the mode's own default.
struct Options {
    bool suite = true;
    bool games = true;
    bool reference = true;
    bool literal = false;
    bool literalAll = false;
    bool selfCheck = false;
    std::vector<int> threads;
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::uint32_t> seeds;

    // The measuring modes: boards of the size rule, the per-move comparison
    // with the earlier search, and positions saved to or timed from a file.
    std::vector<std::pair<int, int>> boundSizes;
    std::vector<std::pair<int, int>> compareSizes;
    int repeats = 5;
    double reportRatio = 1.1;
    double reportMilliseconds = 10;
    std::string saveFile;
    std::vector<int> saveMoves;
    std::string positionsFile;
};
