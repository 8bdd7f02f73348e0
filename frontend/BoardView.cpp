#include "frontend/BoardView.h"

#include "frontend/Globals.h"
#include "game/GameState.h"

#include <cstdint>

namespace {

constexpr int PIECE_IMAGE_SIZE = 48;

struct PieceSources {
    HDC player1;
    HDC player2;
    HDC replay;
};

struct SquareGeometry {
    std::int32_t width;
    std::int32_t height;
    std::int32_t pieceWidth;
    std::int32_t pieceHeight;
};

void drawGridLines(HDC drawing, const SquareGeometry& square, std::int32_t boardPixelWidth,
                   std::int32_t boardPixelHeight)
{
    // No line at the far edges: the outline of the white board is there.
    for (std::int32_t y = 0; y < gameSettings.boardHeight; ++y) {
        MoveToEx(drawing, 0, y * square.height, nullptr);
        LineTo(drawing, boardPixelWidth, y * square.height);
    }
    for (std::int32_t x = 0; x < gameSettings.boardWidth; ++x) {
        MoveToEx(drawing, x * square.width, 0, nullptr);
        LineTo(drawing, x * square.width, boardPixelHeight);
    }
}

// Up to four scaled copies of the piece image, one per quarter of the
// square; more than four pieces look like four.
void drawPieces(HDC drawing, HDC source, int count, std::int32_t left, std::int32_t top,
                const SquareGeometry& square)
{
    const std::int32_t pw = square.pieceWidth;
    const std::int32_t ph = square.pieceHeight;
    const POINT corners[4] = {{left + 1, top + 1},
                              {left + pw - 1, top + 1},
                              {left + 1, top + ph - 1},
                              {left + pw - 1, top + ph - 1}};
    for (int copy = 0; copy < 4 && copy < count; ++copy)
        StretchBlt(drawing, corners[copy].x, corners[copy].y, pw, ph, source, 0, 0,
                   PIECE_IMAGE_SIZE, PIECE_IMAGE_SIZE, SRCCOPY);
}

void drawSquare(HDC drawing, const PieceSources& sources, std::int32_t x, std::int32_t y,
                const SquareGeometry& square)
{
    const Cell cell = gameState.currentBoard->cellValue(static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y));
    int count = cell & CELL_COUNT_MASK;
    const auto owner = static_cast<Owner>(cell & CELL_OWNER_MASK);
    HDC source = nullptr;
    if (owner == OWNER_PLAYER1)
        source = sources.player1;
    else if (owner == OWNER_PLAYER2)
        source = sources.player2;
    // The last stage of a replay shows the placement about to be made again.
    if (gameState.replayPhase == 3 && x == gameState.replayX && y == gameState.replayY) {
        source = sources.replay;
        count += 1;
    }
    if (source)
        drawPieces(drawing, source, count, x * square.width, y * square.height, square);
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

    SquareGeometry square;
    square.width = clientWidth / gameSettings.boardWidth;
    square.height = clientHeight / gameSettings.boardHeight;
    square.pieceWidth = square.width / 2;
    square.pieceHeight = square.height / 2;
    // What the integer division leaves over stays black, right and below.
    const std::int32_t boardPixelWidth = gameSettings.boardWidth * square.width;
    const std::int32_t boardPixelHeight = gameSettings.boardHeight * square.height;
    SelectObject(drawing, GetStockObject(WHITE_BRUSH));
    Rectangle(drawing, 0, 0, boardPixelWidth, boardPixelHeight);

    PieceSources sources;
    sources.player1 = CreateCompatibleDC(drawing);
    SelectObject(sources.player1, bmpPlayer1);
    sources.player2 = CreateCompatibleDC(drawing);
    SelectObject(sources.player2, bmpPlayer2);
    sources.replay = CreateCompatibleDC(drawing);
    SelectObject(sources.replay, bmpReplay);

    drawGridLines(drawing, square, boardPixelWidth, boardPixelHeight);
    for (std::int32_t x = 0; x < gameSettings.boardWidth; ++x)
        for (std::int32_t y = 0; y < gameSettings.boardHeight; ++y)
            drawSquare(drawing, sources, x, y, square);

    BitBlt(target, 0, 0, clientWidth, clientHeight, drawing, 0, 0, SRCCOPY);

    DeleteDC(sources.player1);
    DeleteDC(sources.player2);
    DeleteDC(sources.replay);
    DeleteDC(drawing);
    DeleteObject(picture);
    ReleaseDC(hMainWindow, target);
}
