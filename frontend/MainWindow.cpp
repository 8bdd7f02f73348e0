#include "frontend/MainWindow.h"

#include "frontend/BoardView.h"
#include "frontend/MenuCommands.h"
#include "frontend/ModalWindows.h"
#include "frontend/WindowDpi.h"
#include "game/GameState.h"
#include "game/Turns.h"
#include "resources/resource.h"
#include "ui/BoardClick.h"

namespace {

void clickSquare(HWND window, LPARAM lParam)
{
    RECT client;
    GetClientRect(window, &client);
    clickBoardAt(client.right, client.bottom, LOWORD(lParam), HIWORD(lParam));
}

} // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ERASEBKGND:
        // The board covers the whole client area. Left to the default, a
        // pending erase would paint the class's white over it when the
        // default paint handling below begins to paint.
        if (gameState.currentBoard)
            return 1;
        break;
    case WM_PAINT:
        if (gameState.currentBoard)
            renderBoard(reinterpret_cast<HDC>(wParam));
        break;
    case WM_CLOSE:
        // Closing asks the same question as File > Exit.
        PostMessageA(window, WM_COMMAND, IDM_EXIT, 0);
        return 0;
    case WM_COMMAND:
        // Commands that reach the window under a box of the game would
        // each open another box on top of it.
        if (!modalWindowOpen())
            runMenuCommand(Win32MenuActions(), LOWORD(wParam));
        break;
    case WM_TIMER:
        if (tickGuardAdmits(wParam))
            onTimerTick();
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(window, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (!modalWindowOpen() && clickGuardAdmits())
            clickSquare(window, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
