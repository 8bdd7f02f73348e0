#include "web/GameStorage.h"

#include "game/GameState.h"
#include "ui/CommandIds.h"
#include "ui/SavedGame.h"
#include "ui/TimerPeriods.h"
#include "web/BoardCanvas.h"
#include "web/BrowserLimits.h"
#include "web/GameTimer.h"
#include "web/MenuCommands.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// The browser may refuse its storage (turned off, full, a private window):
// the game then goes on without keeping itself.
EM_JS(char*, readStoredGame, (), {
    let text = null;
    try { text = localStorage.getItem('zarnith-saved-game'); } catch (e) { /* no storage */ }
    return text === null ? 0 : allocateUTF8(text);
});
EM_JS(void, writeStoredGame, (const char* text), {
    try { localStorage.setItem('zarnith-saved-game', UTF8ToString(text)); } catch (e) { /* no storage */ }
});
EM_JS(void, removeStoredGame, (), {
    try { localStorage.removeItem('zarnith-saved-game'); } catch (e) { /* no storage */ }
});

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
    char* stored = readStoredGame();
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
        renderBoard();
}

void storeGameIfChanged()
{
    if (forgotten)
        return;
    const std::string text = savedGameText(gameTimerPeriod());
    if (text.empty() || text == lastStored)
        return;
    writeStoredGame(text.c_str());
    lastStored = text;
}

void forgetStoredGame()
{
    forgotten = true;
    removeStoredGame();
}
