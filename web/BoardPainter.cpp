#include "web/BoardPainter.h"

#include "ui/PaintBoard.h"

#include <cstdint>

namespace {

// The picture being drawn and the images it copies from.
struct RasterSurface {
    Raster& picture;
    const PieceImages& images;
};

Raster& pictureOf(void* surface)
{
    return static_cast<RasterSurface*>(surface)->picture;
}

void rasterRectangle(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom, PaintFill fill)
{
    pictureOf(surface).rectangle(left, top, right, bottom, RGB_BLACK,
                                 fill == PaintFill::White ? RGB_WHITE : RGB_BLACK);
}

void rasterFrame(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom)
{
    pictureOf(surface).frame(left, top, right, bottom, RGB_BLACK);
}

void rasterLine(void* surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    pictureOf(surface).line(x0, y0, x1, y1, RGB_BLACK);
}

void rasterStretchImage(void* surface, PieceImage image, std::int32_t left, std::int32_t top,
                        std::int32_t width, std::int32_t height)
{
    const RasterSurface& raster = *static_cast<RasterSurface*>(surface);
    const Raster& source = image == PieceImage::Player1   ? raster.images.player1
                           : image == PieceImage::Player2 ? raster.images.player2
                                                          : raster.images.replay;
    raster.picture.stretchFrom(source, left, top, width, height);
}

} // namespace

Raster paintBoard(int clientWidth, int clientHeight, const PieceImages& images)
{
    Raster picture(clientWidth, clientHeight);
    RasterSurface surface{picture, images};
    const PaintPrimitives raster = {&surface, rasterRectangle, rasterFrame, rasterLine,
                                    rasterStretchImage};
    paintBoard(raster, clientWidth, clientHeight);
    return picture;
}
