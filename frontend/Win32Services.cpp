// The services that the game flow asks of the platform, on Win32.
#include "game/FrontEndServices.h"

#include "frontend/BoardView.h"
#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"

#include <mmsystem.h>

namespace {

// The clicks on the board that the user made while the search held the
// thread were aimed at a board without the computer's reply: they are
// dropped, not played as the next move once the reply is shown. Only the
// mouse buttons in the client area go; clicks and keys on the menu bar
// are other messages and keep their order.
void dropClicksMadeMeanwhile()
{
    MSG click;
    while (PeekMessageA(&click, hMainWindow, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
}

} // namespace

void redrawBoard()
{
    renderBoard(nullptr);
}

void showMessageBox(const char* text, const char* caption, unsigned style)
{
    const ModalWindowScope open;
    MessageBoxA(hMainWindow, text, caption, style);
}

void playSoundToEnd(const char* fileName)
{
    // Without SND_ASYNC the call returns when the sound has ended.
    PlaySoundA(fileName, nullptr, SND_FILENAME);
}

// The wait cursor shows while the search runs; the arrow comes back when
// it has ended.
void showCursor(CursorShape shape)
{
    SetCursor(shape == CursorShape::Wait ? cursorWait : cursorArrow);
    if (shape == CursorShape::Arrow)
        dropClicksMadeMeanwhile();
}

void searchBestPiece(Board& board, Owner owner)
{
    // On the window's thread: nothing else is handled until the move is made.
    board.placeBestPiece(owner);
}
