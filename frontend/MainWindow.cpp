#include "frontend/MainWindow.h"

#include "frontend/BoardView.h"
#include "frontend/MenuCommands.h"
#include "game/GameState.h"
#include "game/Turns.h"
#include "resources/resource.h"

#include <cstdint>

namespace {

// Divides the click position by the square size, exactly as the renderer
// does, so the click lands in the square drawn under it.
void clickSquare(HWND window, LPARAM lParam)
{
    RECT client;
    GetClientRect(window, &client);
    const std::int32_t squareWidth = client.right / gameSettings.boardWidth;
    const std::int32_t squareHeight = client.bottom / gameSettings.boardHeight;
    // A window too small for one pixel per square shows no board at all.
    if (squareWidth == 0 || squareHeight == 0)
        return;
    const std::int32_t column = LOWORD(lParam) / squareWidth;
    const std::int32_t row = HIWORD(lParam) / squareHeight;
    if (column < gameSettings.boardWidth && row < gameSettings.boardHeight)
        humanMove(column, row);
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
        runMenuCommand(window, LOWORD(wParam));
        break;
    case WM_TIMER:
        if (tickGuardAdmits(wParam))
            onTimerTick();
        return 0;
    case WM_LBUTTONDOWN:
        if (clickGuardAdmits())
            clickSquare(window, lParam);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
