#pragma once

#include "game/FrontEndServices.h"

// Styles and answers of the front ends' message boxes, with the values of
// the Win32 flags and results they stand for (the game flow's own two
// styles are in the services header).
constexpr unsigned MESSAGE_OK = 0x00;              // MB_OK
constexpr unsigned MESSAGE_YES_NO_QUESTION = 0x24; // MB_YESNO | MB_ICONQUESTION
constexpr unsigned MESSAGE_OK_WARNING = 0x30;      // MB_OK | MB_ICONWARNING

constexpr int MESSAGE_RESULT_OK = 1;  // IDOK
constexpr int MESSAGE_RESULT_YES = 6; // IDYES
constexpr int MESSAGE_RESULT_NO = 7;  // IDNO
