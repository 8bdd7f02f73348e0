#include "web/Raster.h"

#include <algorithm>
#include <cstddef>

namespace {

// How one side of a stretched copy steps, as a line from (0, 0) to
// (source length, destination length) drawn by Bresenham's rule with the
// midpoint between pixel centres: along the longer of the two sides, one
// pixel per step, the error term saying when the shorter side moves on.
struct StretchAxis {
    bool grows; // the destination is at least as long as the source
    int steps;  // the length of the longer side
    int errorStart;
    int errorOnMove;
    int errorOnStay;
};

StretchAxis axisFor(int destination, int source)
{
    if (source > destination)
        return {false, source, 3 * destination - 2 * source, 2 * destination - 2 * source,
                2 * destination};
    return {true, destination, 3 * source - 2 * destination, 2 * source - 2 * destination,
            2 * source};
}

// One destination row from one source row. Where several source rows fall
// on one destination row (keep), the new row is ANDed into it.
void stretchRow(Rgb* destination, int destinationLength, const Rgb* source, int sourceLength,
                const StretchAxis& axis, bool andWithKept)
{
    int error = axis.errorStart;
    if (axis.grows) {
        int from = 0;
        for (int to = 0; to < axis.steps; ++to) {
            if (to < destinationLength && from < sourceLength) {
                if (andWithKept)
                    destination[to] &= source[from];
                else
                    destination[to] = source[from];
            }
            if (error > 0) {
                ++from;
                error += axis.errorOnMove;
            } else {
                error += axis.errorOnStay;
            }
        }
        return;
    }
    int to = 0;
    bool newPixel = true;
    for (int from = 0; from < axis.steps; ++from) {
        if (to < destinationLength && from < sourceLength) {
            if (newPixel && !andWithKept)
                destination[to] = 0xFFFFFFFFu;
            destination[to] &= source[from];
        }
        newPixel = false;
        if (error > 0) {
            ++to;
            newPixel = true;
            error += axis.errorOnMove;
        } else {
            error += axis.errorOnStay;
        }
    }
}

} // namespace

Raster::Raster(int width, int height)
    : pictureWidth(std::max(width, 0)), pictureHeight(std::max(height, 0)),
      pixels(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight),
             RGB_BLACK)
{
}

void Raster::set(int x, int y, Rgb colour)
{
    if (contains(x, y))
        pixels[index(x, y)] = colour;
}

void Raster::fill(int left, int top, int right, int bottom, Rgb colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, pictureWidth);
    bottom = std::min(bottom, pictureHeight);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels[index(x, y)] = colour;
}

void Raster::rectangle(int left, int top, int right, int bottom, Rgb pen, Rgb brush)
{
    if (right <= left || bottom <= top)
        return;
    frame(left, top, right, bottom, pen);
    fill(left + 1, top + 1, right - 1, bottom - 1, brush);
}

void Raster::frame(int left, int top, int right, int bottom, Rgb pen)
{
    if (right <= left || bottom <= top)
        return;
    fill(left, top, right, top + 1, pen);
    fill(left, bottom - 1, right, bottom, pen);
    fill(left, top, left + 1, bottom, pen);
    fill(right - 1, top, right, bottom, pen);
}

void Raster::line(int x0, int y0, int x1, int y1, Rgb pen)
{
    if (y0 == y1)
        fill(std::min(x0, x1 + 1), y0, std::max(x0 + 1, x1), y0 + 1, pen);
    else if (x0 == x1)
        fill(x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0 + 1, y1), pen);
}

void Raster::stretchFrom(const Raster& source, int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0 || source.width() <= 0 || source.height() <= 0)
        return;
    // A copy one pixel wide or high leaves out the source's last column or
    // row.
    const int sourceWidth = width == 1 && source.width() > 1 ? source.width() - 1 : source.width();
    const int sourceHeight =
        height == 1 && source.height() > 1 ? source.height() - 1 : source.height();
    const StretchAxis across = axisFor(width, sourceWidth);
    const StretchAxis down = axisFor(height, sourceHeight);

    // The copy is made whole first, then laid over the picture.
    std::vector<Rgb> copy(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto copyRow = [&](int row) { return copy.data() + static_cast<std::size_t>(row) * width; };
    auto sourceRow = [&](int row) {
        return source.pixels.data() + static_cast<std::size_t>(row) * source.width();
    };
    int error = down.errorStart;
    if (down.grows) {
        int from = 0;
        bool needRow = true;
        for (int to = 0; to < down.steps && to < height; ++to) {
            if (needRow || to == 0)
                stretchRow(copyRow(to), width, sourceRow(std::min(from, sourceHeight - 1)),
                           sourceWidth, across, false);
            else
                std::copy(copyRow(to - 1), copyRow(to - 1) + width, copyRow(to));
            needRow = false;
            if (error > 0) {
                ++from;
                needRow = true;
                error += down.errorOnMove;
            } else {
                error += down.errorOnStay;
            }
        }
    } else {
        int to = 0;
        int merged = 0;
        for (int from = 0; from < down.steps; ++from) {
            if (to < height)
                stretchRow(copyRow(to), width, sourceRow(from), sourceWidth, across, merged != 0);
            ++merged;
            if (error > 0) {
                ++to;
                merged = 0;
                error += down.errorOnMove;
            } else {
                error += down.errorOnStay;
            }
        }
    }

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set(left + x, top + y, copyRow(y)[x]);
}
