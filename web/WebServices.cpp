// The services that the game flow asks of the platform, in the browser.
#include "game/FrontEndServices.h"

#include "web/BoardCanvas.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"

void redrawBoard()
{
    requestBoardPaint();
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
    // The search that follows holds the page: let the wait cursor and the
    // latest position show first.
    if (shape == CursorShape::Wait) {
        paintRequestedBoard();
        pageWaitForFrame();
    }
}
