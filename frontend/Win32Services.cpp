// The services that the game flow asks of the platform, on Win32.
#include "game/FrontEndServices.h"

#include "frontend/BoardView.h"
#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"

#include <mmsystem.h>

namespace {

// Every front end's boxes carry the Win32 flags' values.
static_assert(MESSAGE_OK == MB_OK && MESSAGE_YES_NO_QUESTION == (MB_YESNO | MB_ICONQUESTION) &&
                  MESSAGE_OK_INFORMATION == (MB_OK | MB_ICONINFORMATION) &&
                  MESSAGE_OK_ERROR == (MB_OK | MB_ICONERROR) &&
                  MESSAGE_OK_WARNING == (MB_OK | MB_ICONWARNING),
              "message box styles match the Win32 flags");
static_assert(MESSAGE_RESULT_OK == IDOK && MESSAGE_RESULT_YES == IDYES && MESSAGE_RESULT_NO == IDNO,
              "message box results match the Win32 answers");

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
