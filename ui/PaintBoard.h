#pragma once

#include "ui/BoardGeometry.h"

#include <cstdint>

// The two fills of the picture: the background and the strips are black,
// the board is white.
enum class PaintFill { Black, White };

// What a front end draws with: a few plain operations on its own surface
// (a device context, a raster in memory), each following the pixel rules of
// the Windows GDI call named. Every outline and line is black and one pixel
// wide.
struct PaintPrimitives {
    void* surface;
    // Rectangle(): a black outline on the edges of [left, right) x
    // [top, bottom), the inside in the fill.
    void (*rectangle)(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, PaintFill fill);
    // Rectangle() with the null brush: the outline alone.
    void (*frame)(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom);
    // MoveToEx() and LineTo(): from the start up to, not including, the end.
    void (*line)(void* surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // StretchBlt() with SRCCOPY of the whole piece image, in the surface's
    // default stretching mode.
    void (*stretchImage)(void* surface, PieceImage image, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height);
};

// The whole picture of the game in play at that client size and display
// density, in the order the Windows edition draws it: the black client
// area, the white board with its outline (the strips that the integer
// division leaves right and below stay black), the grid lines, then the
// quarter copies of the piece images square by square, column by column,
// the replay highlight included. Without a board, or with a board size
// that has no squares, the picture is black.
void paintBoard(const PaintPrimitives& paint, std::int32_t clientWidth, std::int32_t clientHeight,
                std::int32_t dpi = STANDARD_DPI);
