#include "web/CanvasPicture.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

EM_JS(void, readClientSize, (int* size), {
    const[width, height, scale] = Module.zarnith.clientSize();
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
    HEAP32[(size >> 2) + 2] = scale;
});

EM_JS(void, presentPicture, (const std::uint8_t* rgba, int width, int height, int scale), {
    const bytes = HEAPU8.subarray(rgba, rgba + width * scale * height * scale * 4);
    Module.zarnith.present(bytes, width, height, scale);
});

} // namespace

ClientSize clientSize()
{
    int size[3] = {0, 0, 1};
    readClientSize(size);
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
    presentPicture(rgba.data(), picture.width(), picture.height(), scale);
}
