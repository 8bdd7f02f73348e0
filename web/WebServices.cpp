// The services that the game flow asks of the platform, in the browser.
#include "game/FrontEndServices.h"

#include "web/BoardCanvas.h"
#include "web/GameStatus.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"

void redrawBoard()
{
    requestBoardPaint();
    showGameStatus();
}

void showMessageBox(const char* text, const char* caption, unsigned style)
{
    showBox(text, caption, style);
}

// Nothing else is handled while the sound plays, as with a synchronous
// PlaySound; when the browser refuses to play, the game goes on at once.
void playSoundToEnd(const char* fileName)
{
    // The position that ends the game shows while its sound plays.
    paintRequestedBoard();
    pagePlaySound(fileName);
}

void showCursor(CursorShape shape)
{
    pageSetBusy(shape == CursorShape::Wait ? 1 : 0);
    // The search that follows holds the page: let the wait cursor, the
    // latest position and the thinking line show first.
    if (shape == CursorShape::Wait) {
        paintRequestedBoard();
        showGameStatus();
        pageWaitForFrame();
    }
}
