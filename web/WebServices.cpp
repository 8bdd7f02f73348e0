// The services that the game flow asks of the platform, in the browser.
#include "game/FrontEndServices.h"

#include "web/BoardCanvas.h"
#include "web/MessageBox.h"

#include <emscripten.h>

namespace {

EM_ASYNC_JS(void, playSoundFile, (const char* name),
            { await Module.zarnith.playSound(UTF8ToString(name)); });

EM_JS(void, setBusyCursor, (int busy), { Module.zarnith.setBusy(busy != 0); });

EM_ASYNC_JS(void, waitForFrame, (), { await Module.zarnith.nextFrame(); });

} // namespace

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
    playSoundFile(fileName);
}

void showCursor(CursorShape shape)
{
    setBusyCursor(shape == CursorShape::Wait ? 1 : 0);
    // The search that follows holds the page: let the wait cursor show first.
    if (shape == CursorShape::Wait)
        waitForFrame();
}
