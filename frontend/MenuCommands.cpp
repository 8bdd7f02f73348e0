#include "frontend/MenuCommands.h"

#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"
#include "frontend/NewGameDialog.h"
#include "frontend/RulesDocument.h"
#include "game/Turns.h"

#include <shellapi.h>

#include <string>

namespace {

int showBox(const char* text, const char* caption, unsigned style)
{
    const ModalWindowScope open;
    return MessageBoxA(hMainWindow, text, caption, style);
}

void checkMenuItem(int command, bool checked)
{
    CheckMenuItem(GetMenu(hMainWindow), static_cast<UINT>(command),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void restartGameTimer(std::uint32_t period)
{
    KillTimer(hMainWindow, GAME_TIMER_ID);
    SetTimer(hMainWindow, GAME_TIMER_ID, period, nullptr);
}

bool openRulesDocument()
{
    const std::string location = rulesDocumentLocation();
    const HINSTANCE result =
        ShellExecuteA(hMainWindow, "open", location.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // A result of 32 or less is an error code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// The window's destruction posts the quit that ends the message loop.
void quit()
{
    DestroyWindow(hMainWindow);
}

} // namespace

const MenuActions WIN32_MENU_ACTIONS = {showBox,          checkMenuItem,     restartGameTimer,
                                        runNewGameDialog, openRulesDocument, quit};
