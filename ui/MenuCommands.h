#pragma once

#include "game/GameState.h"
#include "game/Replay.h"
#include "ui/CommandIds.h"
#include "ui/MenuBoxes.h"
#include "ui/NewGameDialog.h"
#include "ui/TimerPeriods.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// What each menu command does, whatever front end shows the menu: its
// boxes, check marks, timer period and game flow. A front end hands in its
// platform's side as an object with these functions, all of them acting on
// the main window (a table that the compiler resolves, for the reason that
// ui/NewGameDialog.h gives):
//
//   // A modal box owned by the main window; returns the button pressed,
//   // as a MESSAGE_RESULT value.
//   int showBox(const char* text, const char* caption, unsigned style) const;
//   // Puts or takes away the check mark of the item with that command.
//   void checkMenuItem(int command, bool checked) const;
//   // Starts the game timer afresh: the next tick one full period from now.
//   void restartGameTimer(std::uint32_t period) const;
//   // Runs the New Game dialog modally: true when its OK was accepted,
//   // with the chosen board size in `chosen`.
//   bool runNewGameDialog(BoardSize& chosen) const;
//   // Opens the rules document; false when nothing could open it.
//   bool openRulesDocument() const;
//   // Ends the game: the main window goes, and with it the event loop.
//   void quit() const;

// Moves the speed check mark and restarts the timer, even at the same
// speed: the next tick then comes one full period later.
template <typename Actions>
void setComputerSpeed(const Actions& actions, int chosen, std::uint32_t period)
{
    for (const int speed : {IDM_SPEED_SLOW, IDM_SPEED_MEDIUM, IDM_SPEED_FAST})
        actions.checkMenuItem(speed, speed == chosen);
    actions.restartGameTimer(period);
}

template <typename Actions> void setVictorySound(const Actions& actions, bool on)
{
    actions.checkMenuItem(IDM_SOUND_ON, on);
    actions.checkMenuItem(IDM_SOUND_OFF, !on);
    gameSettings.victorySound = on;
}

template <typename Actions> int showMenuBox(const Actions& actions, const MessageBoxText& box)
{
    return actions.showBox(box.text, box.caption, box.style);
}

// Carries out the menu command with that identifier (ui/CommandIds.h); an
// identifier that is no command does nothing.
template <typename Actions> void runMenuCommand(const Actions& actions, int command)
{
    switch (command) {
    case IDM_NEW_GAME: {
        BoardSize chosen;
        if (actions.runNewGameDialog(chosen)) {
            storeBoardSize(chosen);
            startNewGame();
        }
        break;
    }
    case IDM_EXIT:
        if (showMenuBox(actions, EXIT_QUESTION_BOX) == MESSAGE_RESULT_YES)
            actions.quit();
        break;
    case IDM_SPEED_SLOW:
        setComputerSpeed(actions, IDM_SPEED_SLOW, SLOW_TIMER_PERIOD);
        break;
    case IDM_SPEED_MEDIUM:
        setComputerSpeed(actions, IDM_SPEED_MEDIUM, MEDIUM_TIMER_PERIOD);
        break;
    case IDM_SPEED_FAST:
        setComputerSpeed(actions, IDM_SPEED_FAST, FAST_TIMER_PERIOD);
        break;
    case IDM_STATISTICS: {
        const std::string text = statisticsText(gameState.winTally[0], gameState.winTally[1]);
        actions.showBox(text.c_str(), STATISTICS_CAPTION, STATISTICS_STYLE);
        break;
    }
    case IDM_UNDO:
        undoMove();
        break;
    case IDM_REPLAY:
        startReplay();
        break;
    case IDM_HOW_TO_PLAY:
        showMenuBox(actions, HOW_TO_PLAY_BOX);
        break;
    case IDM_INTERNET_HELP:
        if (!actions.openRulesDocument())
            showMenuBox(actions, BROWSER_FAILURE_BOX);
        break;
    case IDM_SOUND_ON:
        setVictorySound(actions, true);
        break;
    case IDM_SOUND_OFF:
        setVictorySound(actions, false);
        break;
    case IDM_ABOUT:
        showMenuBox(actions, ABOUT_BOX);
        break;
    default:
        break;
    }
}
