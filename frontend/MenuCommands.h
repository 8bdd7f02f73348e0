#pragma once

#include "ui/MenuCommands.h"

// The Win32 side of the menu commands: message boxes owned by the main
// window, its menu's check marks, its game timer, the New Game dialog, the
// shell for the rules document, and destroying the window to quit.
extern const MenuActions WIN32_MENU_ACTIONS;
