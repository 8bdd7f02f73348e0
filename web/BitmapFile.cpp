#include "web/BitmapFile.h"

namespace {

std::uint32_t little(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

constexpr std::size_t FILE_HEADER_SIZE = 14;
// BITMAPINFOHEADER; the later headers (V4, V5) begin with the same fields.
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::int32_t MOST_PIXELS_A_SIDE = 4096;

} // namespace

bool readBitmapFile(const std::uint8_t* bytes, std::size_t size, Raster& picture)
{
    if (size < FILE_HEADER_SIZE + INFO_HEADER_SIZE || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = little(bytes + 10, 4);
    const std::uint8_t* info = bytes + FILE_HEADER_SIZE;
    const std::uint32_t infoSize = little(info, 4);
    const auto width = static_cast<std::int32_t>(little(info + 4, 4));
    const auto signedHeight = static_cast<std::int32_t>(little(info + 8, 4));
    const std::uint32_t bitsPerPixel = little(info + 14, 2);
    const std::uint32_t compression = little(info + 16, 4);
    const std::uint32_t coloursInFile = little(info + 32, 4);
    // Rows run upwards for a positive height, downwards for a negative one.
    const bool bottomUp = signedHeight > 0;
    const std::int64_t rows = bottomUp ? signedHeight : -static_cast<std::int64_t>(signedHeight);
    if (infoSize < INFO_HEADER_SIZE || compression != 0 || width <= 0 || rows <= 0 ||
        width > MOST_PIXELS_A_SIDE || rows > MOST_PIXELS_A_SIDE)
        return false;
    const auto height = static_cast<std::int32_t>(rows);
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24)
        return false;
    // A palette has as many colours as the pixels can name unless the header
    // says fewer; a larger count names colours no pixel can use.
    std::size_t coloursUsed = 0;
    if (bitsPerPixel <= 8) {
        const std::size_t most = std::size_t{1} << bitsPerPixel;
        coloursUsed = coloursInFile == 0 || coloursInFile > most ? most : coloursInFile;
    }
    // Every offset and length is compared with what is left of the file, in
    // size_t, so that no sum of header fields can wrap around.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
    if (infoSize > size - FILE_HEADER_SIZE)
        return false;
    const std::size_t paletteOffset = FILE_HEADER_SIZE + infoSize;
    if (coloursUsed > (size - paletteOffset) / 4)
        return false;
    if (pixelOffset > size || pixelBytes > size - pixelOffset)
        return false;

    auto paletteColour = [&](std::size_t entry) -> Rgb {
        if (entry >= coloursUsed)
            return RGB_BLACK;
        const std::uint8_t* quad = bytes + paletteOffset + entry * 4;
        return static_cast<Rgb>(quad[2]) << 16 | static_cast<Rgb>(quad[1]) << 8 | quad[0];
    };
    Raster read(width, height);
    for (std::int32_t row = 0; row < height; ++row) {
        const std::uint8_t* line = bytes + pixelOffset + stride * static_cast<std::size_t>(row);
        const std::int32_t y = bottomUp ? height - 1 - row : row;
        for (std::int32_t x = 0; x < width; ++x) {
            Rgb colour = RGB_BLACK;
            if (bitsPerPixel == 24) {
                const std::uint8_t* bgr = line + x * 3;
                colour = static_cast<Rgb>(bgr[2]) << 16 | static_cast<Rgb>(bgr[1]) << 8 | bgr[0];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bitsPerPixel;
                const std::uint32_t byte = line[bit / 8];
                const std::uint32_t shift = 8 - bitsPerPixel - bit % 8;
                colour = paletteColour(byte >> shift & ((1u << bitsPerPixel) - 1));
            }
            read.set(x, y, colour);
        }
    }
    picture = read;
    return true;
}
