#pragma once

#include "ui/MenuBoxes.h"

// A modal message box on the page, as MessageBoxA shows it: the text, the
// caption ("Error" when there is none), the icon and buttons of the style
// (game/FrontEndServices.h). Returns the button pressed, as a MESSAGE_RESULT
// value; ticks and redraws go on meanwhile.
int showBox(const char* text, const char* caption, unsigned style);
int showBox(const MessageBoxText& box);
