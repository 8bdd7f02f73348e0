#pragma once

#include <cstdint>

struct ClientExtent {
    std::int32_t width;
    std::int32_t height;
};

// The client area a board of columns by rows gets in a space of the given
// size, as a user would size a window for it: the largest squares that fit,
// square by the picture's own integer division, and no pixel over, so the
// picture has no black strip. A space too small for a square in either
// direction is given whole: there is no board to show, the picture is black
// as a window that small is. A board of no columns or rows (no game yet)
// fills the space.
ClientExtent squareClient(std::int32_t spaceWidth, std::int32_t spaceHeight, std::int32_t columns,
                          std::int32_t rows);
