#include "frontend/MenuCommands.h"

#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"
#include "frontend/NewGameDialog.h"
#include "frontend/RulesDocument.h"
#include "game/Turns.h"

#include <shellapi.h>

#include <string>

int Win32MenuActions::showBox(const char* text, const char* caption, unsigned style) const
{
    const ModalWindowScope open;
    return MessageBoxA(hMainWindow, text, caption, style);
}

void Win32MenuActions::checkMenuItem(int command, bool checked) const
{
    CheckMenuItem(GetMenu(hMainWindow), static_cast<UINT>(command),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32MenuActions::restartGameTimer(std::uint32_t period) const
{
    KillTimer(hMainWindow, GAME_TIMER_ID);
    SetTimer(hMainWindow, GAME_TIMER_ID, period, nullptr);
}

bool Win32MenuActions::runNewGameDialog(BoardSize& chosen) const
{
    return ::runNewGameDialog(chosen);
}

bool Win32MenuActions::openRulesDocument() const
{
    const std::string location = rulesDocumentLocation();
    const HINSTANCE result =
        ShellExecuteA(hMainWindow, "open", location.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // A result of 32 or less is an error code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// The window's destruction posts the quit that ends the message loop.
void Win32MenuActions::quit() const
{
    DestroyWindow(hMainWindow);
}
