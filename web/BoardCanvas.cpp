#include "web/BoardCanvas.h"

#include "ui/BoardClick.h"
#include "web/BitmapFile.h"
#include "web/BoardPainter.h"
#include "web/CanvasPicture.h"
#include "web/SiteFiles.h"

#include <cstdint>
#include <vector>

namespace {

PieceImages pieceImages;

void loadImage(const char* name, Raster& image)
{
    const std::vector<std::uint8_t> bytes = fetchSiteFile(name);
    readBitmapFile(bytes.data(), bytes.size(), image);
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
    presentOnCanvas(paintBoard(client.width, client.height, pieceImages), client.scale);
}

void clickSquare(int x, int y)
{
    const ClientSize client = clientSize();
    clickBoardAt(client.width, client.height, x, y);
}
