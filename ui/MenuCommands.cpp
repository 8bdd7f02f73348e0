#include "ui/MenuCommands.h"

#include "game/GameState.h"
#include "game/Replay.h"
#include "ui/CommandIds.h"
#include "ui/MenuBoxes.h"
#include "ui/TimerPeriods.h"

#include <string>

namespace {

int showBox(const MenuActions& actions, const MessageBoxText& box)
{
    return actions.showBox(box.text, box.caption, box.style);
}

// Moves the speed check mark and restarts the timer, even at the same
// speed: the next tick then comes one full period later.
void setSpeed(const MenuActions& actions, int chosen, std::uint32_t period)
{
    for (const int speed : {IDM_SPEED_SLOW, IDM_SPEED_MEDIUM, IDM_SPEED_FAST})
        actions.checkMenuItem(speed, speed == chosen);
    actions.restartGameTimer(period);
}

void setVictorySound(const MenuActions& actions, bool on)
{
    actions.checkMenuItem(IDM_SOUND_ON, on);
    actions.checkMenuItem(IDM_SOUND_OFF, !on);
    gameSettings.victorySound = on;
}

void newGame(const MenuActions& actions)
{
    BoardSize chosen;
    if (!actions.runNewGameDialog(chosen))
        return;
    storeBoardSize(chosen);
    startNewGame();
}

void exitGame(const MenuActions& actions)
{
    if (showBox(actions, EXIT_QUESTION_BOX) == MESSAGE_RESULT_YES)
        actions.quit();
}

void showStatistics(const MenuActions& actions)
{
    const std::string text = statisticsText(gameState.winTally[0], gameState.winTally[1]);
    actions.showBox(text.c_str(), STATISTICS_CAPTION, STATISTICS_STYLE);
}

void openRules(const MenuActions& actions)
{
    if (!actions.openRulesDocument())
        showBox(actions, BROWSER_FAILURE_BOX);
}

} // namespace

void runMenuCommand(const MenuActions& actions, int command)
{
    switch (command) {
    case IDM_NEW_GAME:
        newGame(actions);
        break;
    case IDM_EXIT:
        exitGame(actions);
        break;
    case IDM_SPEED_SLOW:
        setSpeed(actions, IDM_SPEED_SLOW, SLOW_TIMER_PERIOD);
        break;
    case IDM_SPEED_MEDIUM:
        setSpeed(actions, IDM_SPEED_MEDIUM, MEDIUM_TIMER_PERIOD);
        break;
    case IDM_SPEED_FAST:
        setSpeed(actions, IDM_SPEED_FAST, FAST_TIMER_PERIOD);
        break;
    case IDM_STATISTICS:
        showStatistics(actions);
        break;
    case IDM_UNDO:
        undoMove();
        break;
    case IDM_REPLAY:
        startReplay();
        break;
    case IDM_HOW_TO_PLAY:
        showBox(actions, HOW_TO_PLAY_BOX);
        break;
    case IDM_INTERNET_HELP:
        openRules(actions);
        break;
    case IDM_SOUND_ON:
        setVictorySound(actions, true);
        break;
    case IDM_SOUND_OFF:
        setVictorySound(actions, false);
        break;
    case IDM_ABOUT:
        showBox(actions, ABOUT_BOX);
        break;
    default:
        break;
    }
}
