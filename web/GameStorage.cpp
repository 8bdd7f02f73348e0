#include "web/GameStorage.h"

#include "game/GameState.h"
#include "ui/BoardLimits.h"
#include "ui/CommandIds.h"
#include "ui/SavedGame.h"
#include "ui/TimerPeriods.h"
#include "web/BoardCanvas.h"
#include "web/GameTimer.h"
#include "web/MenuCommands.h"
#include "web/PageBridge.h"

#include <cstdlib>
#include <string>

namespace {

std::string lastStored;
bool forgotten = false;

int speedCommand(std::uint32_t period)
{
    if (period == SLOW_TIMER_PERIOD)
        return IDM_SPEED_SLOW;
    return period == FAST_TIMER_PERIOD ? IDM_SPEED_FAST : IDM_SPEED_MEDIUM;
}

} // namespace

void restoreStoredGame()
{
    char* stored = pageReadStoredGame();
    if (stored == nullptr)
        return;
    const std::string text(stored);
    std::free(stored);
    std::uint32_t period = 0;
    if (!restoreSavedGame(text, BROWSER_MAX_BOARD_SIDE, period))
        return;
    lastStored = text;
    // Through the menu, as the player set them: marks, timer and setting.
    runMenuCommand(speedCommand(period));
    runMenuCommand(gameSettings.victorySound ? IDM_SOUND_ON : IDM_SOUND_OFF);
    if (gameState.currentBoard)
        requestBoardPaint();
}

void storeGameIfChanged()
{
    if (forgotten)
        return;
    const std::string text = savedGameText(gameTimerPeriod());
    if (text.empty() || text == lastStored)
        return;
    pageWriteStoredGame(text.c_str());
    lastStored = text;
}

void forgetStoredGame()
{
    forgotten = true;
    pageRemoveStoredGame();
}
