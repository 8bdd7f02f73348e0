#pragma once

#include "game/FrontEndServices.h"

#include <cstdint>
#include <string>

// The fixed message boxes of the menu commands, as every front end shows
// them.
struct MessageBoxText {
    const char* text;
    const char* caption;
    unsigned style;
};

extern const MessageBoxText HOW_TO_PLAY_BOX;
extern const MessageBoxText ABOUT_BOX;
// File > Exit (and closing the window) ends the game only on Yes.
extern const MessageBoxText EXIT_QUESTION_BOX;
// Help > Internet help when the rules document cannot be opened.
extern const MessageBoxText BROWSER_FAILURE_BOX;

// Game > Statistics: the win tallies since start-up.
constexpr const char* STATISTICS_CAPTION = "Statistics";
constexpr unsigned STATISTICS_STYLE = MESSAGE_OK_INFORMATION;
std::string statisticsText(std::int32_t playerOneWins, std::int32_t playerTwoWins);
