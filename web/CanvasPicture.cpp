#include "web/CanvasPicture.h"

#include "web/PageBridge.h"

#include <algorithm>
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
    const std::size_t wide = static_cast<std::size_t>(picture.width()) * scale;
    const std::size_t high = static_cast<std::size_t>(picture.height()) * scale;
    // Kept from one picture to the next: the page presents one a frame.
    static std::vector<std::uint8_t> rgba;
    rgba.resize(wide * high * 4);
    std::uint8_t* at = rgba.data();
    const Rgb* pixels = picture.data().data();
    for (int y = 0; y < picture.height(); ++y) {
        const Rgb* row = pixels + static_cast<std::size_t>(y) * picture.width();
        std::uint8_t* first = at;
        for (int x = 0; x < picture.width(); ++x) {
            for (int copy = 0; copy < scale; ++copy) {
                *at++ = static_cast<std::uint8_t>(row[x] >> 16);
                *at++ = static_cast<std::uint8_t>(row[x] >> 8);
                *at++ = static_cast<std::uint8_t>(row[x]);
                *at++ = 255;
            }
        }
        // The other device rows of this picture row are the same.
        for (int copy = 1; copy < scale; ++copy) {
            std::copy(first, first + wide * 4, at);
            at += wide * 4;
        }
    }
    pagePresent(rgba.data(), picture.width(), picture.height(), scale);
}
