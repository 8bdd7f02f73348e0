// The services that the game flow asks of the platform, in the browser.
#include "game/FrontEndServices.h"

#include "web/BoardCanvas.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"

void redrawBoard()
{
    renderBoard();
}

void showMessageBox(const char* text, const char* caption, unsigned style)
{
    showBox(text, caption, style);
}

// Nothing else is handled while the sound plays, as with a synchronous
// PlaySound; when the browser refuses to play, the game goes on at once.
void playSoundToEnd(const char* fileName)
{
    pagePlaySound(fileName);
}

void showCursor(CursorShape shape)
{
    pageSetBusy(shape == CursorShape::Wait ? 1 : 0);
    // The search that follows holds the page: let the wait cursor show first.
    if (shape == CursorShape::Wait)
        pageWaitForFrame();
}
