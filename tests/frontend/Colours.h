#pragma once

#include <windows.h>

// The colours of the board and of the piece images. The fuses' sparks are
// red and yellow in every image.
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF YELLOW = RGB(255, 255, 0);
// The body of the replay image, and of no other.
constexpr COLORREF TEAL = RGB(0, 128, 128);
