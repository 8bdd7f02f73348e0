#include "ui/BoardGeometry.h"

std::int32_t scaledLength(std::int32_t length, std::int32_t dpi)
{
    return (length * dpi + STANDARD_DPI / 2) / STANDARD_DPI;
}

BoardGeometry boardGeometry(std::int32_t clientWidth, std::int32_t clientHeight,
                            std::int32_t columns, std::int32_t rows, std::int32_t dpi)
{
    BoardGeometry geometry;
    geometry.columns = columns;
    geometry.rows = rows;
    geometry.squareWidth = clientWidth / columns;
    geometry.squareHeight = clientHeight / rows;
    geometry.pieceWidth = geometry.squareWidth / 2;
    geometry.pieceHeight = geometry.squareHeight / 2;
    geometry.boardPixelWidth = columns * geometry.squareWidth;
    geometry.boardPixelHeight = rows * geometry.squareHeight;
    // A line and the gap beside it never vanish, however low the density.
    const std::int32_t onePixel = scaledLength(1, dpi);
    geometry.lineWidth = onePixel > 1 ? onePixel : 1;
    geometry.pieceInset = geometry.lineWidth;
    return geometry;
}

bool squareAtPixel(const BoardGeometry& geometry, std::int32_t pixelX, std::int32_t pixelY,
                   std::int32_t& column, std::int32_t& row)
{
    if (geometry.squareWidth <= 0 || geometry.squareHeight <= 0 || pixelX < 0 || pixelY < 0)
        return false;
    const std::int32_t x = pixelX / geometry.squareWidth;
    const std::int32_t y = pixelY / geometry.squareHeight;
    if (x >= geometry.columns || y >= geometry.rows)
        return false;
    column = x;
    row = y;
    return true;
}

PixelPoint pieceCopyCorner(const BoardGeometry& geometry, std::int32_t x, std::int32_t y, int copy)
{
    const std::int32_t left = x * geometry.squareWidth;
    const std::int32_t top = y * geometry.squareHeight;
    const std::int32_t inset = geometry.pieceInset;
    // The right and bottom copies start half a square in, pulled back by the
    // inset, so that the four copies keep the same gap to the grid lines.
    const std::int32_t secondLeft = left + geometry.pieceWidth - inset;
    const std::int32_t secondTop = top + geometry.pieceHeight - inset;
    return PixelPoint{copy % 2 == 0 ? left + inset : secondLeft,
                      copy < 2 ? top + inset : secondTop};
}

SquarePicture squarePicture(const Board& board, std::int32_t x, std::int32_t y,
                            std::int32_t replayPhase, std::int32_t replayX, std::int32_t replayY)
{
    const Cell cell = board.cellValue(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    int count = cell & CELL_COUNT_MASK;
    const auto owner = static_cast<Owner>(cell & CELL_OWNER_MASK);
    PieceImage image = PieceImage::None;
    if (owner == OWNER_PLAYER1)
        image = PieceImage::Player1;
    else if (owner == OWNER_PLAYER2)
        image = PieceImage::Player2;
    if (replayPhase == 3 && x == replayX && y == replayY) {
        image = PieceImage::Replay;
        count += 1;
    }
    if (image == PieceImage::None)
        count = 0;
    return SquarePicture{image, count < 4 ? count : 4};
}
