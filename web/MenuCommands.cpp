#include "web/MenuCommands.h"

#include "game/GameState.h"
#include "game/Replay.h"
#include "ui/CommandIds.h"
#include "ui/MenuBoxes.h"
#include "ui/TimerPeriods.h"
#include "web/EventLoop.h"
#include "web/GameTimer.h"
#include "web/MenuBar.h"
#include "web/MessageBox.h"
#include "web/NewGameDialog.h"
#include "web/PageBridge.h"

#include <string>

namespace {

// Moves the speed check mark and restarts the timer, even at the same
// speed: the next tick then comes one full period later.
void setSpeed(int chosen, std::uint32_t period)
{
    checkMenuItem(IDM_SPEED_SLOW, chosen == IDM_SPEED_SLOW);
    checkMenuItem(IDM_SPEED_MEDIUM, chosen == IDM_SPEED_MEDIUM);
    checkMenuItem(IDM_SPEED_FAST, chosen == IDM_SPEED_FAST);
    startGameTimer(period);
}

void setVictorySound(bool on)
{
    checkMenuItem(IDM_SOUND_ON, on);
    checkMenuItem(IDM_SOUND_OFF, !on);
    gameSettings.victorySound = on;
}

// Yes ends the game on the page: the timer stops and the board is freed.
void exitGame()
{
    if (showBox(EXIT_QUESTION_BOX) != MESSAGE_RESULT_YES)
        return;
    startGameTimer(0);
    gameState = GameState();
    endMainLoop();
}

void showStatistics()
{
    const std::string text = statisticsText(gameState.winTally[0], gameState.winTally[1]);
    showBox(text.c_str(), STATISTICS_CAPTION, STATISTICS_STYLE);
}

// A new tab with the rules; a blocked pop-up is the browser refusing.
void openRules()
{
    if (!pageOpenRules())
        showBox(BROWSER_FAILURE_BOX);
}

} // namespace

void runMenuCommand(int command)
{
    switch (command) {
    case IDM_NEW_GAME:
        if (runNewGameDialog() == 1)
            startNewGame();
        break;
    case IDM_EXIT:
        exitGame();
        break;
    case IDM_SPEED_SLOW:
        setSpeed(IDM_SPEED_SLOW, SLOW_TIMER_PERIOD);
        break;
    case IDM_SPEED_MEDIUM:
        setSpeed(IDM_SPEED_MEDIUM, MEDIUM_TIMER_PERIOD);
        break;
    case IDM_SPEED_FAST:
        setSpeed(IDM_SPEED_FAST, FAST_TIMER_PERIOD);
        break;
    case IDM_STATISTICS:
        showStatistics();
        break;
    case IDM_UNDO:
        undoMove();
        break;
    case IDM_REPLAY:
        startReplay();
        break;
    case IDM_HOW_TO_PLAY:
        showBox(HOW_TO_PLAY_BOX);
        break;
    case IDM_INTERNET_HELP:
        openRules();
        break;
    case IDM_SOUND_ON:
        setVictorySound(true);
        break;
    case IDM_SOUND_OFF:
        setVictorySound(false);
        break;
    case IDM_ABOUT:
        showBox(ABOUT_BOX);
        break;
    default:
        break;
    }
}
