#include "web/BitmapFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& file, std::size_t at, std::uint32_t value, int count = 4)
{
    for (int i = 0; i < count; ++i)
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Offsets of the header fields in the file.
constexpr std::size_t PIXEL_OFFSET = 10;
constexpr std::size_t INFO_SIZE = 14;
constexpr std::size_t WIDTH = 18;
constexpr std::size_t HEIGHT = 22;
constexpr std::size_t BITS_PER_PIXEL = 28;
constexpr std::size_t COMPRESSION = 30;
constexpr std::size_t COLOURS_USED = 46;

constexpr Rgb PALETTE[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                           0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                           0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A 4-bit bitmap 3 pixels wide and 2 high, stored bottom row first: the top
// row is palette entries 9, 12, 15, the bottom row 1, 2, 3. The header names
// `colours` palette entries and the file holds `stored` of them.
Bytes fourBitFile(std::uint32_t colours = 16, std::size_t stored = 16)
{
    const std::size_t pixels = 14 + 40 + stored * 4;
    Bytes file(pixels + 2 * 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    put(file, 2, static_cast<std::uint32_t>(file.size()));
    put(file, PIXEL_OFFSET, static_cast<std::uint32_t>(pixels));
    put(file, INFO_SIZE, 40);
    put(file, WIDTH, 3);
    put(file, HEIGHT, 2);
    put(file, 26, 1, 2);
    put(file, BITS_PER_PIXEL, 4, 2);
    put(file, COLOURS_USED, colours);
    for (std::size_t i = 0; i < stored; ++i) {
        const Rgb colour = PALETTE[i % 16];
        file[54 + 4 * i] = static_cast<std::uint8_t>(colour);
        file[54 + 4 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
        file[54 + 4 * i + 2] = static_cast<std::uint8_t>(colour >> 16);
    }
    // Rows of 4 bytes: 3 pixels of 4 bits, padded.
    file[pixels] = 0x12;
    file[pixels + 1] = 0x30;
    file[pixels + 4] = 0x9C;
    file[pixels + 5] = 0xF0;
    return file;
}

// The pixels of a picture, row after row from the top.
std::vector<Rgb> pixelsOf(const Bytes& file)
{
    Raster picture;
    if (!readBitmapFile(file.data(), file.size(), picture))
        return {};
    return picture.data();
}

const std::vector<Rgb> FOUR_BIT_PIXELS = {0xFF0000, 0x0000FF, 0xFFFFFF,
                                          0x800000, 0x008000, 0x808000};

TEST(BitmapFile, ReadsPalettedAndTrueColourPicturesInEitherRowOrder)
{
    EXPECT_EQ(pixelsOf(fourBitFile()), FOUR_BIT_PIXELS);

    Bytes topDown = fourBitFile();
    put(topDown, HEIGHT, static_cast<std::uint32_t>(-2));
    EXPECT_EQ(pixelsOf(topDown),
              (std::vector<Rgb>{0x800000, 0x008000, 0x808000, 0xFF0000, 0x0000FF, 0xFFFFFF}));

    // Entries past a short palette show black.
    EXPECT_EQ(pixelsOf(fourBitFile(3, 3)), (std::vector<Rgb>{0, 0, 0, 0x800000, 0x008000, 0}));

    Bytes trueColour(14 + 40 + 2 * 8, 0);
    trueColour[0] = 'B';
    trueColour[1] = 'M';
    put(trueColour, PIXEL_OFFSET, 54);
    put(trueColour, INFO_SIZE, 40);
    put(trueColour, WIDTH, 2);
    put(trueColour, HEIGHT, 2);
    put(trueColour, BITS_PER_PIXEL, 24, 2);
    const std::uint8_t rows[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0,
                                 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0, 0};
    for (std::size_t i = 0; i < sizeof rows; ++i)
        trueColour[54 + i] = rows[i];
    EXPECT_EQ(pixelsOf(trueColour), (std::vector<Rgb>{0x090807, 0x0C0B0A, 0x030201, 0x060504}));
}

TEST(BitmapFile, ColourCountsBeyondTheBitDepthReadAsTheFullPalette)
{
    // 0x40000001 colours of four bytes are 4 bytes in 32 bits: the palette
    // must be checked as the 16 colours that 4 bits can name.
    for (const std::uint32_t colours : {17u, 0x40000001u, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(pixelsOf(fourBitFile(colours)), FOUR_BIT_PIXELS) << colours;
}

TEST(BitmapFile, MalformedHeadersAndShortFilesAreRefusedWithoutReadingPastTheEnd)
{
    struct Case {
        const char* what;
        std::size_t field;
        std::uint32_t value;
        int bytes;
        std::size_t storedColours;
    };
    const Case cases[] = {
        {"a huge colour count over a palette cut short", COLOURS_USED, 0x40000001u, 4, 2},
        {"a colour count that wraps to nothing", COLOURS_USED, 0xC0000000u, 4, 2},
        {"an information header reaching past the end", INFO_SIZE, 0xFFFFFFFFu, 4, 16},
        {"an information header ending inside the palette", INFO_SIZE, 40 + 60, 4, 16},
        {"a core header of another layout", INFO_SIZE, 12, 4, 16},
        {"pixels past the end", PIXEL_OFFSET, 0xFFFFFFF0u, 4, 16},
        {"pixel rows running past the end", PIXEL_OFFSET, 14 + 40 + 64 + 4, 4, 16},
        {"the most negative height", HEIGHT, 0x80000000u, 4, 16},
        {"no rows", HEIGHT, 0, 4, 16},
        {"no columns", WIDTH, 0, 4, 16},
        {"a negative width", WIDTH, 0xFFFFFFFDu, 4, 16},
        {"a width past the bound", WIDTH, 4097, 4, 16},
        {"a height past the bound", HEIGHT, 4097, 4, 16},
        {"16 bits a pixel", BITS_PER_PIXEL, 16, 2, 16},
        {"2 bits a pixel", BITS_PER_PIXEL, 2, 2, 16},
        {"run-length compression", COMPRESSION, 2, 4, 16},
        {"no signature", 0, 0x4D41, 2, 16},
    };
    for (const Case& planted : cases) {
        Bytes file = fourBitFile(16, planted.storedColours);
        put(file, planted.field, planted.value, planted.bytes);
        Raster picture(1, 1);
        picture.set(0, 0, 0x123456);
        EXPECT_FALSE(readBitmapFile(file.data(), file.size(), picture)) << planted.what;
        EXPECT_EQ(picture.data(), std::vector<Rgb>{0x123456}) << planted.what;
    }

    // Every file cut short of its last pixel row byte is refused; each cut
    // is a buffer of its own, so that a read past it is a fault.
    const Bytes whole = fourBitFile();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        Raster picture;
        EXPECT_FALSE(readBitmapFile(cut.data(), cut.size(), picture)) << length;
    }
}

} // namespace
