#include "frontend/StartUp.h"

#include "frontend/Globals.h"
#include "frontend/MainWindow.h"
#include "frontend/WindowDpi.h"
#include "game/FrontEndServices.h"
#include "game/GameState.h"
#include "resources/resource.h"
#include "ui/BoardGeometry.h"

namespace {

const char* const MAIN_WINDOW_CLASS = "ZarnithMainWindow";

// The system cursor names are TCHAR strings; these calls take narrow ones.
HCURSOR systemCursor(LPCTSTR name)
{
    return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(name));
}

} // namespace

void loadPieceImagesAndCursors()
{
    bmpPlayer1 = LoadBitmapA(hAppInstance, MAKEINTRESOURCEA(IDB_PLAYER1));
    bmpPlayer2 = LoadBitmapA(hAppInstance, MAKEINTRESOURCEA(IDB_PLAYER2));
    bmpReplay = LoadBitmapA(hAppInstance, MAKEINTRESOURCEA(IDB_REPLAY));
    cursorArrow = systemCursor(IDC_ARROW);
    cursorWait = systemCursor(IDC_WAIT);
}

void registerMainWindowClass()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    // Any change of the client size changes the square size: repaint all.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = hAppInstance;
    windowClass.hIcon = LoadIconA(hAppInstance, MAKEINTRESOURCEA(IDI_APP));
    windowClass.hCursor = cursorArrow;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    windowClass.hIconSm = nullptr;
    RegisterClassExA(&windowClass);
}

void createMainWindow()
{
    // Sized for the density of the monitor where new windows appear.
    const int dpi = systemDpi();
    hMainWindow =
        CreateWindowExA(0, MAIN_WINDOW_CLASS, "Zarnith", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                        scaledLength(MAIN_WINDOW_WIDTH, dpi), scaledLength(MAIN_WINDOW_HEIGHT, dpi),
                        GetDesktopWindow(), nullptr, hAppInstance, nullptr);
    if (hMainWindow)
        adoptMainWindowDpi(hMainWindow, dpi);
}

int failWithoutMainWindow()
{
    MessageBoxA(nullptr, "Zarnith can't start: its window could not be created.", "Zarnith",
                MESSAGE_OK_ERROR);
    releaseResources();
    return 1;
}

void releaseResources()
{
    gameState.currentBoard.reset();
    DeleteObject(bmpPlayer1);
    DeleteObject(bmpPlayer2);
    DeleteObject(bmpReplay);
}
