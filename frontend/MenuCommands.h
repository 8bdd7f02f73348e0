#pragma once

#include "ui/MenuCommands.h"

#include <cstdint>

// The Win32 side of the menu commands (ui/MenuCommands.h): message boxes
// owned by the main window, its menu's check marks, its game timer, the
// New Game dialog, the shell for the rules document, and destroying the
// window to quit.
struct Win32MenuActions {
    int showBox(const char* text, const char* caption, unsigned style) const;
    void checkMenuItem(int command, bool checked) const;
    void restartGameTimer(std::uint32_t period) const;
    bool runNewGameDialog(BoardSize& chosen) const;
    bool openRulesDocument() const;
    void quit() const;
};
