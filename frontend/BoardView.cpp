#include "frontend/BoardView.h"

#include "frontend/Globals.h"
#include "frontend/WindowDpi.h"
#include "game/GameState.h"
#include "ui/BoardGeometry.h"

#include <cstdint>

namespace {

struct PieceSources {
    HDC player1;
    HDC player2;
    HDC replay;
};

HDC sourceOf(const PieceSources& sources, PieceImage image)
{
    switch (image) {
    case PieceImage::Player1:
        return sources.player1;
    case PieceImage::Player2:
        return sources.player2;
    case PieceImage::Replay:
        return sources.replay;
    default:
        return nullptr;
    }
}

// A line thicker than one pixel is drawn as that many one-pixel lines, so
// that it lies exactly right of or below its position.
void drawGridLines(HDC drawing, const BoardGeometry& geometry)
{
    // No line at the far edges: the outline of the white board is there.
    for (std::int32_t y = 0; y < geometry.rows; ++y)
        for (std::int32_t offset = 0; offset < geometry.lineWidth; ++offset) {
            MoveToEx(drawing, 0, y * geometry.squareHeight + offset, nullptr);
            LineTo(drawing, geometry.boardPixelWidth, y * geometry.squareHeight + offset);
        }
    for (std::int32_t x = 0; x < geometry.columns; ++x)
        for (std::int32_t offset = 0; offset < geometry.lineWidth; ++offset) {
            MoveToEx(drawing, x * geometry.squareWidth + offset, 0, nullptr);
            LineTo(drawing, x * geometry.squareWidth + offset, geometry.boardPixelHeight);
        }
}

// The outline of the board as thick as a grid line: more one-pixel frames
// inside the white rectangle's own.
void thickenOutline(HDC drawing, const BoardGeometry& geometry)
{
    if (geometry.lineWidth <= 1)
        return;
    SelectObject(drawing, GetStockObject(NULL_BRUSH));
    for (std::int32_t inner = 1; inner < geometry.lineWidth; ++inner)
        Rectangle(drawing, inner, inner, geometry.boardPixelWidth - inner,
                  geometry.boardPixelHeight - inner);
}

// Scaled copies of the piece image, one per quarter of the square.
void drawSquare(HDC drawing, const PieceSources& sources, const BoardGeometry& geometry,
                std::int32_t x, std::int32_t y)
{
    const SquarePicture picture = squarePicture(
        *gameState.currentBoard, x, y, gameState.replayPhase, gameState.replayX, gameState.replayY);
    HDC source = sourceOf(sources, picture.image);
    if (!source)
        return;
    for (int copy = 0; copy < picture.copies; ++copy) {
        const PixelPoint corner = pieceCopyCorner(geometry, x, y, copy);
        StretchBlt(drawing, corner.x, corner.y, geometry.pieceWidth, geometry.pieceHeight, source,
                   0, 0, PIECE_IMAGE_SIZE, PIECE_IMAGE_SIZE, SRCCOPY);
    }
}

} // namespace

void renderBoard(HDC targetDc)
{
    RECT client;
    GetClientRect(hMainWindow, &client);
    const std::int32_t clientWidth = client.right;
    const std::int32_t clientHeight = client.bottom;
    HDC target = targetDc ? targetDc : GetDC(hMainWindow);

    HDC drawing = CreateCompatibleDC(target);
    HBITMAP picture = CreateCompatibleBitmap(target, clientWidth, clientHeight);
    SelectObject(drawing, picture);

    SelectObject(drawing, GetStockObject(BLACK_PEN));
    SelectObject(drawing, GetStockObject(BLACK_BRUSH));
    Rectangle(drawing, 0, 0, clientWidth, clientHeight);

    // What the integer division leaves over stays black, right and below.
    const BoardGeometry geometry = boardGeometry(clientWidth, clientHeight, gameSettings.boardWidth,
                                                 gameSettings.boardHeight, mainWindowDpi);
    SelectObject(drawing, GetStockObject(WHITE_BRUSH));
    Rectangle(drawing, 0, 0, geometry.boardPixelWidth, geometry.boardPixelHeight);
    thickenOutline(drawing, geometry);

    PieceSources sources;
    sources.player1 = CreateCompatibleDC(drawing);
    SelectObject(sources.player1, bmpPlayer1);
    sources.player2 = CreateCompatibleDC(drawing);
    SelectObject(sources.player2, bmpPlayer2);
    sources.replay = CreateCompatibleDC(drawing);
    SelectObject(sources.replay, bmpReplay);

    drawGridLines(drawing, geometry);
    for (std::int32_t x = 0; x < geometry.columns; ++x)
        for (std::int32_t y = 0; y < geometry.rows; ++y)
            drawSquare(drawing, sources, geometry, x, y);

    BitBlt(target, 0, 0, clientWidth, clientHeight, drawing, 0, 0, SRCCOPY);

    DeleteDC(sources.player1);
    DeleteDC(sources.player2);
    DeleteDC(sources.replay);
    DeleteDC(drawing);
    DeleteObject(picture);
    ReleaseDC(hMainWindow, target);
}
