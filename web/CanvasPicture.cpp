#include "web/CanvasPicture.h"

#include "web/PageBridge.h"

#include <cstddef>
#include <cstdint>
#include <vector>

ClientSize clientSize()
{
    int size[3] = {0, 0, 1};
    pageClientSize(size);
    return {size[0], size[1], size[2] < 1 ? 1 : size[2]};
}

void presentOnCanvas(const Raster& picture, int scale)
{
    const int wide = picture.width() * scale;
    const int high = picture.height() * scale;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) *
                                   4);
    std::size_t at = 0;
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            const Rgb colour = picture.at(x / scale, y / scale);
            rgba[at++] = static_cast<std::uint8_t>(colour >> 16);
            rgba[at++] = static_cast<std::uint8_t>(colour >> 8);
            rgba[at++] = static_cast<std::uint8_t>(colour);
            rgba[at++] = 255;
        }
    }
    pagePresent(rgba.data(), picture.width(), picture.height(), scale);
}
