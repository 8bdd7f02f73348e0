#include "web/BoardCanvas.h"

#include "web/BitmapFile.h"
#include "web/BoardPainter.h"
#include "game/GameState.h"
#include "game/Turns.h"
#include "ui/BoardGeometry.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

PieceImages pieceImages;

struct ClientSize {
    int width;
    int height;
    int scale; // device pixels per client pixel, a whole number
};

EM_JS(void, readClientSize, (int* size), {
    const [width, height, scale] = Module.zarnith.clientSize();
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
    HEAP32[(size >> 2) + 2] = scale;
});

EM_JS(void, presentPicture, (const std::uint8_t* rgba, int width, int height, int scale), {
    const bytes = HEAPU8.subarray(rgba, rgba + width * scale * height * scale * 4);
    Module.zarnith.present(bytes, width, height, scale);
});

// The file's bytes, or nothing when it can't be fetched.
EM_ASYNC_JS(std::uint8_t*, fetchFile, (const char* name, int* size), {
    HEAP32[size >> 2] = 0;
    try {
        const response = await fetch(UTF8ToString(name));
        if (!response.ok)
            return 0;
        const bytes = new Uint8Array(await response.arrayBuffer());
        const copy = _malloc(bytes.length);
        HEAPU8.set(bytes, copy);
        HEAP32[size >> 2] = bytes.length;
        return copy;
    } catch (e) {
        return 0;
    }
});

ClientSize clientSize()
{
    int size[3] = {0, 0, 1};
    readClientSize(size);
    return {size[0], size[1], size[2] < 1 ? 1 : size[2]};
}

void loadImage(const char* name, Raster& image)
{
    int size = 0;
    std::uint8_t* bytes = fetchFile(name, &size);
    if (bytes)
        readBitmapFile(bytes, static_cast<std::size_t>(size), image);
    std::free(bytes);
}

} // namespace

void loadPieceImages()
{
    loadImage("player1.bmp", pieceImages.player1);
    loadImage("player2.bmp", pieceImages.player2);
    loadImage("replay.bmp", pieceImages.replay);
}

void renderBoard()
{
    const ClientSize client = clientSize();
    const Raster picture = paintBoard(client.width, client.height, pieceImages);
    // Each pixel becomes scale by scale device pixels, never smoothed.
    const int scale = client.scale;
    const int wide = client.width * scale;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(wide) *
                                   static_cast<std::size_t>(client.height * scale) * 4);
    std::size_t at = 0;
    for (int y = 0; y < client.height * scale; ++y) {
        for (int x = 0; x < wide; ++x) {
            const Rgb colour = picture.at(x / scale, y / scale);
            rgba[at++] = static_cast<std::uint8_t>(colour >> 16);
            rgba[at++] = static_cast<std::uint8_t>(colour >> 8);
            rgba[at++] = static_cast<std::uint8_t>(colour);
            rgba[at++] = 255;
        }
    }
    presentPicture(rgba.data(), client.width, client.height, scale);
}

void clickSquare(int x, int y)
{
    const ClientSize client = clientSize();
    const BoardGeometry geometry = boardGeometry(client.width, client.height,
                                                 gameSettings.boardWidth, gameSettings.boardHeight);
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (squareAtPixel(geometry, x, y, column, row))
        humanMove(column, row);
}
