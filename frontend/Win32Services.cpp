// The services that the game flow asks of the platform, on Win32.
#include "game/FrontEndServices.h"

#include "frontend/BoardView.h"
#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"

#include <mmsystem.h>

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

void showCursor(CursorShape shape)
{
    SetCursor(shape == CursorShape::Wait ? cursorWait : cursorArrow);
}

void searchBestPiece(Board& board, Owner owner)
{
    // On the window's thread: nothing else is handled until the move is made.
    board.placeBestPiece(owner);
}
