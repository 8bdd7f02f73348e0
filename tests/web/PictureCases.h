#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One position of picture_cases.txt, drawn by both front ends.
struct PictureCase {
    std::string name;
    int clientWidth = 0;
    int clientHeight = 0;
    std::int32_t replayPhase = 0;
    std::int32_t replayX = 0;
    std::int32_t replayY = 0;
    std::string board; // tests/support notation
};

std::vector<PictureCase> readPictureCases(const std::string& text);
// Puts the case's board and replay stage in play, the board size in the
// settings to match.
void playPictureCase(const PictureCase& picture);
