#pragma once

#include "ui/NewGameDialog.h"

#include <cstdint>

// The platform's side of the menu commands, as plain functions; all of
// them act on the main window.
struct MenuActions {
    // A modal message box owned by the main window; returns the button
    // pressed, as a MESSAGE_RESULT value.
    int (*showBox)(const char* text, const char* caption, unsigned style);
    // Puts or takes away the check mark of the item with that command
    // identifier.
    void (*checkMenuItem)(int command, bool checked);
    // Starts the game timer afresh with that period: the next tick comes one
    // full period from now.
    void (*restartGameTimer)(std::uint32_t period);
    // Runs the New Game dialog modally over the main window: true when its
    // OK was accepted, the chosen board size in `chosen`.
    bool (*runNewGameDialog)(BoardSize& chosen);
    // Opens the rules document; false when nothing could open it.
    bool (*openRulesDocument)();
    // Ends the game: the main window goes, and with it the event loop.
    void (*quit)();
};

// Carries out the menu command with that identifier (ui/CommandIds.h): its
// boxes, check marks, timer period and game flow, through the front end's
// actions. An identifier that is no command does nothing.
void runMenuCommand(const MenuActions& actions, int command);
