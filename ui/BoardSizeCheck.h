#pragma once

#include "game/FrontEndServices.h"

#include <cstdint>
#include <string>

// The New Game dialog's check of the board size: too small is checked
// before too large, and either side out of range refuses the size. Returns
// the warning to show, or an empty text when the size is accepted. The
// warning box has no caption of its own (the system's default shows).
std::string boardSizeWarning(std::int32_t width, std::int32_t height, std::int32_t maxSide);

constexpr unsigned BOARD_SIZE_WARNING_STYLE = MESSAGE_OK_WARNING;
