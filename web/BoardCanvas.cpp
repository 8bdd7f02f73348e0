#include "web/BoardCanvas.h"

#include "game/GameState.h"
#include "ui/BoardClick.h"
#include "web/BitmapFile.h"
#include "web/BoardClient.h"
#include "web/BoardPainter.h"
#include "web/PageBridge.h"
#include "web/SiteFiles.h"

#include <cstdint>
#include <vector>

namespace {

PieceImages pieceImages;
bool paintRequested = false;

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

void requestBoardPaint()
{
    paintRequested = true;
}

void paintRequestedBoard()
{
    if (!paintRequested)
        return;
    paintRequested = false;
    // After Exit there is no board to draw.
    if (!gameState.currentBoard)
        return;
    const ClientSize client = boardClientSize();
    presentOnCanvas(paintBoard(client.width, client.height, pieceImages), client.scale);
}

bool paintRequestedBoardAtFramePace()
{
    if (!paintRequested)
        return false;
    if (!pageFrameDue())
        return true;
    paintRequestedBoard();
    return false;
}

void clickSquare(int x, int y)
{
    const ClientSize client = boardClientSize();
    clickBoardAt(client.width, client.height, x, y);
}
