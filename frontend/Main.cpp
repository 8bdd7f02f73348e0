// The entry point of zarnith.exe: start-up, the message loop, clean-up.
#include "computer/Random.h"
#include "frontend/Globals.h"
#include "frontend/MenuCommands.h"
#include "frontend/StartUp.h"
#include "game/Turns.h"
#include "ui/TimerPeriods.h"

#include <cstdint>
#include <ctime>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    hAppInstance = instance;
    loadPieceImagesAndCursors();
    registerMainWindowClass();
    createMainWindow();
    if (!hMainWindow)
        return failWithoutMainWindow();
    ShowWindow(hMainWindow, SW_SHOWNORMAL);
    UpdateWindow(hMainWindow);
    SetTimer(hMainWindow, GAME_TIMER_ID, MEDIUM_TIMER_PERIOD, nullptr);

    MSG message;
    for (;;) {
        const BOOL result = GetMessageA(&message, nullptr, 0, 0);
        if (result == 0)
            break;
        if (result == -1)
            return -1;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    releaseResources();
    return 0;
}
