#pragma once

#include <cstdint>
#include <vector>

// A colour as 0x00RRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb RGB_BLACK = 0x000000;
constexpr Rgb RGB_WHITE = 0xFFFFFF;

// A picture in memory with the few drawing operations of the board, each
// following the pixel rules of the GDI that draws the Windows edition.
// Everything is clipped to the picture.
class Raster {
public:
    Raster() = default;
    // A black picture.
    Raster(int width, int height);

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    Rgb at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, Rgb colour);
    // Row after row from the top, one colour per pixel.
    const std::vector<Rgb>& data() const { return pixels; }

    // Rectangle(): a one-pixel outline in the pen's colour on the edges of
    // [left, right) x [top, bottom), the inside filled with the brush.
    void rectangle(int left, int top, int right, int bottom, Rgb pen, Rgb brush);
    // The same with the null brush: the outline alone.
    void frame(int left, int top, int right, int bottom, Rgb pen);
    // MoveToEx() and LineTo() for horizontal and vertical lines: from the
    // start up to, not including, the end.
    void line(int x0, int y0, int x1, int y1, Rgb pen);
    // StretchBlt() of the whole source with SRCCOPY in the default
    // stretching mode, BLACKONWHITE: where the copy shrinks, the source
    // pixels that fall on one destination pixel are combined with AND.
    void stretchFrom(const Raster& source, int left, int top, int width, int height);

private:
    int index(int x, int y) const { return y * pictureWidth + x; }
    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < pictureWidth && y < pictureHeight;
    }
    void fill(int left, int top, int right, int bottom, Rgb colour);

    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<Rgb> pixels;
};
