#include "frontend/BoardView.h"

#include "frontend/Globals.h"
#include "frontend/WindowDpi.h"
#include "ui/PaintBoard.h"

#include <cstdint>

namespace {

// The off-screen drawing DC and the DCs that hold the piece images.
struct GdiSurface {
    HDC drawing;
    HDC player1;
    HDC player2;
    HDC replay;
};

HDC drawingOf(void* surface)
{
    return static_cast<GdiSurface*>(surface)->drawing;
}

// The pen is the stock black pen throughout.
void gdiRectangle(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom, PaintFill fill)
{
    HDC drawing = drawingOf(surface);
    SelectObject(drawing, GetStockObject(fill == PaintFill::White ? WHITE_BRUSH : BLACK_BRUSH));
    Rectangle(drawing, left, top, right, bottom);
}

void gdiFrame(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom)
{
    HDC drawing = drawingOf(surface);
    SelectObject(drawing, GetStockObject(NULL_BRUSH));
    Rectangle(drawing, left, top, right, bottom);
}

void gdiLine(void* surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    HDC drawing = drawingOf(surface);
    MoveToEx(drawing, x0, y0, nullptr);
    LineTo(drawing, x1, y1);
}

void gdiStretchImage(void* surface, PieceImage image, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height)
{
    const GdiSurface& dcs = *static_cast<GdiSurface*>(surface);
    HDC source = image == PieceImage::Player1   ? dcs.player1
                 : image == PieceImage::Player2 ? dcs.player2
                                                : dcs.replay;
    StretchBlt(dcs.drawing, left, top, width, height, source, 0, 0, PIECE_IMAGE_SIZE,
               PIECE_IMAGE_SIZE, SRCCOPY);
}

HDC imageDc(HDC drawing, HBITMAP image)
{
    HDC dc = CreateCompatibleDC(drawing);
    SelectObject(dc, image);
    return dc;
}

} // namespace

void renderBoard(HDC targetDc)
{
    RECT client;
    GetClientRect(hMainWindow, &client);
    const std::int32_t clientWidth = client.right;
    const std::int32_t clientHeight = client.bottom;
    HDC target = targetDc ? targetDc : GetDC(hMainWindow);

    GdiSurface surface;
    surface.drawing = CreateCompatibleDC(target);
    HBITMAP picture = CreateCompatibleBitmap(target, clientWidth, clientHeight);
    SelectObject(surface.drawing, picture);
    SelectObject(surface.drawing, GetStockObject(BLACK_PEN));
    surface.player1 = imageDc(surface.drawing, bmpPlayer1);
    surface.player2 = imageDc(surface.drawing, bmpPlayer2);
    surface.replay = imageDc(surface.drawing, bmpReplay);

    const PaintPrimitives gdi = {&surface, gdiRectangle, gdiFrame, gdiLine, gdiStretchImage};
    paintBoard(gdi, clientWidth, clientHeight, mainWindowDpi);

    BitBlt(target, 0, 0, clientWidth, clientHeight, surface.drawing, 0, 0, SRCCOPY);

    DeleteDC(surface.player1);
    DeleteDC(surface.player2);
    DeleteDC(surface.replay);
    DeleteDC(surface.drawing);
    DeleteObject(picture);
    ReleaseDC(hMainWindow, target);
}
