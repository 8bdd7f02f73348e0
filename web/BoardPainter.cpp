#include "web/BoardPainter.h"

#include "game/GameState.h"
#include "ui/BoardGeometry.h"

#include <cstdint>

namespace {

const Raster* imageFor(const PieceImages& images, PieceImage image)
{
    switch (image) {
    case PieceImage::Player1:
        return &images.player1;
    case PieceImage::Player2:
        return &images.player2;
    case PieceImage::Replay:
        return &images.replay;
    default:
        return nullptr;
    }
}

} // namespace

Raster paintBoard(int clientWidth, int clientHeight, const PieceImages& images)
{
    Raster picture(clientWidth, clientHeight);
    picture.rectangle(0, 0, clientWidth, clientHeight, RGB_BLACK, RGB_BLACK);
    if (!gameState.currentBoard || gameSettings.boardWidth <= 0 || gameSettings.boardHeight <= 0)
        return picture;

    const BoardGeometry geometry =
        boardGeometry(clientWidth, clientHeight, gameSettings.boardWidth, gameSettings.boardHeight);
    // What the integer division leaves over stays black, right and below.
    picture.rectangle(0, 0, geometry.boardPixelWidth, geometry.boardPixelHeight, RGB_BLACK,
                      RGB_WHITE);
    // A thicker outline is more frames inside the first.
    for (std::int32_t inner = 1; inner < geometry.lineWidth; ++inner)
        picture.frame(inner, inner, geometry.boardPixelWidth - inner,
                      geometry.boardPixelHeight - inner, RGB_BLACK);
    // No line at the far edges: the outline of the white board is there. A
    // thicker line is that many one-pixel lines, right of or below its place.
    for (std::int32_t y = 0; y < geometry.rows; ++y)
        for (std::int32_t offset = 0; offset < geometry.lineWidth; ++offset)
            picture.line(0, y * geometry.squareHeight + offset, geometry.boardPixelWidth,
                         y * geometry.squareHeight + offset, RGB_BLACK);
    for (std::int32_t x = 0; x < geometry.columns; ++x)
        for (std::int32_t offset = 0; offset < geometry.lineWidth; ++offset)
            picture.line(x * geometry.squareWidth + offset, 0, x * geometry.squareWidth + offset,
                         geometry.boardPixelHeight, RGB_BLACK);

    for (std::int32_t x = 0; x < geometry.columns; ++x) {
        for (std::int32_t y = 0; y < geometry.rows; ++y) {
            const SquarePicture square =
                squarePicture(*gameState.currentBoard, x, y, gameState.replayPhase,
                              gameState.replayX, gameState.replayY);
            const Raster* source = imageFor(images, square.image);
            if (!source)
                continue;
            for (int copy = 0; copy < square.copies; ++copy) {
                const PixelPoint corner = pieceCopyCorner(geometry, x, y, copy);
                picture.stretchFrom(*source, corner.x, corner.y, geometry.pieceWidth,
                                    geometry.pieceHeight);
            }
        }
    }
    return picture;
}
