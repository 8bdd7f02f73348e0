#pragma once

#include "web/CanvasPicture.h"

// The part of the page's client area that the board's picture takes: the
// largest with square squares, or the whole area before the first game.
ClientSize boardClientSize();
