#pragma once

#include "rules/Board.h"

#include <cstdint>

// Side of the square piece images, in pixels.
constexpr std::int32_t PIECE_IMAGE_SIZE = 48;

// The display density, in dots per inch, at which the picture's fixed
// lengths are given: there a grid line and the inset of the pieces are one
// pixel. At other densities they grow with it, so the board looks the same
// on every screen.
constexpr std::int32_t STANDARD_DPI = 96;

// A length given at the standard density, in pixels at `dpi`: rounded to
// the nearest pixel, halves up, as Windows scales its own lengths.
std::int32_t scaledLength(std::int32_t length, std::int32_t dpi);

// How a board lies in a client area. Every square gets the whole pixels of
// the integer division of the client size; what is left over, right and
// below, is no part of the board. A client area smaller than the board (in
// either direction) gives squares of no size and no board to click.
struct BoardGeometry {
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t squareWidth;
    std::int32_t squareHeight;
    // A piece image is drawn at half the square in each direction.
    std::int32_t pieceWidth;
    std::int32_t pieceHeight;
    std::int32_t boardPixelWidth;
    std::int32_t boardPixelHeight;
    // Thickness of the grid lines and of the board's outline. A line lies
    // right of or below its position.
    std::int32_t lineWidth;
    // Gap between the square's corner and the outer corner of each piece
    // copy, so a piece never covers the grid line.
    std::int32_t pieceInset;
};

struct PixelPoint {
    std::int32_t x;
    std::int32_t y;
};

// The squares come from the client size alone; the lines and the inset
// from the density of the display (`dpi`).
BoardGeometry boardGeometry(std::int32_t clientWidth, std::int32_t clientHeight,
                            std::int32_t columns, std::int32_t rows,
                            std::int32_t dpi = STANDARD_DPI);

// The square under a client pixel. False, column and row untouched, for a
// pixel outside the board or when the squares have no size.
bool squareAtPixel(const BoardGeometry& geometry, std::int32_t pixelX, std::int32_t pixelY,
                   std::int32_t& column, std::int32_t& row);

// Top-left pixel of piece copy 0 to 3 in square (x, y): one copy per quarter
// of the square, in the order top left, top right, bottom left, bottom right.
PixelPoint pieceCopyCorner(const BoardGeometry& geometry, std::int32_t x, std::int32_t y, int copy);

enum class PieceImage { None, Player1, Player2, Replay };

// What one square shows: which image, and how many copies of it (at most
// four: more pieces look like four).
struct SquarePicture {
    PieceImage image;
    int copies;
};

// The square's pieces in its owner's image. During the last replay stage
// the replayed square shows the replay image with one piece more: the
// placement about to be made again.
SquarePicture squarePicture(const Board& board, std::int32_t x, std::int32_t y,
                            std::int32_t replayPhase, std::int32_t replayX, std::int32_t replayY);
