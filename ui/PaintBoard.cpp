#include "ui/PaintBoard.h"

#include "game/GameState.h"

namespace {

// A line thicker than one pixel is that many one-pixel lines, so that it
// lies exactly right of or below its position. No line is drawn at the far
// edges: the outline of the white board is there.
void drawGridLines(const PaintPrimitives& paint, const BoardGeometry& geometry)
{
    for (std::int32_t y = 0; y < geometry.rows; ++y)
        for (std::int32_t offset = 0; offset < geometry.lineWidth; ++offset)
            paint.line(paint.surface, 0, y * geometry.squareHeight + offset,
                       geometry.boardPixelWidth, y * geometry.squareHeight + offset);
    for (std::int32_t x = 0; x < geometry.columns; ++x)
        for (std::int32_t offset = 0; offset < geometry.lineWidth; ++offset)
            paint.line(paint.surface, x * geometry.squareWidth + offset, 0,
                       x * geometry.squareWidth + offset, geometry.boardPixelHeight);
}

// Scaled copies of the square's piece image, one per quarter.
void drawSquare(const PaintPrimitives& paint, const BoardGeometry& geometry, std::int32_t x,
                std::int32_t y)
{
    const SquarePicture picture = squarePicture(
        *gameState.currentBoard, x, y, gameState.replayPhase, gameState.replayX, gameState.replayY);
    if (picture.image == PieceImage::None)
        return;
    for (int copy = 0; copy < picture.copies; ++copy) {
        const PixelPoint corner = pieceCopyCorner(geometry, x, y, copy);
        paint.stretchImage(paint.surface, picture.image, corner.x, corner.y, geometry.pieceWidth,
                           geometry.pieceHeight);
    }
}

} // namespace

void paintBoard(const PaintPrimitives& paint, std::int32_t clientWidth, std::int32_t clientHeight,
                std::int32_t dpi)
{
    paint.rectangle(paint.surface, 0, 0, clientWidth, clientHeight, PaintFill::Black);
    if (!gameState.currentBoard || gameSettings.boardWidth <= 0 || gameSettings.boardHeight <= 0)
        return;

    const BoardGeometry geometry = boardGeometry(clientWidth, clientHeight, gameSettings.boardWidth,
                                                 gameSettings.boardHeight, dpi);
    // What the integer division leaves over stays black, right and below.
    paint.rectangle(paint.surface, 0, 0, geometry.boardPixelWidth, geometry.boardPixelHeight,
                    PaintFill::White);
    // A thicker outline is more frames inside the first.
    for (std::int32_t inner = 1; inner < geometry.lineWidth; ++inner)
        paint.frame(paint.surface, inner, inner, geometry.boardPixelWidth - inner,
                    geometry.boardPixelHeight - inner);
    drawGridLines(paint, geometry);
    for (std::int32_t x = 0; x < geometry.columns; ++x)
        for (std::int32_t y = 0; y < geometry.rows; ++y)
            drawSquare(paint, geometry, x, y);
}
