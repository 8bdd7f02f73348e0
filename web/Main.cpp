// The entry point of the page: start-up, the event loop, the end.
#include "computer/Random.h"
#include "ui/TimerPeriods.h"
#include "web/BoardCanvas.h"
#include "web/EventLoop.h"
#include "web/GameStorage.h"
#include "web/GameTimer.h"
#include "web/MenuBar.h"

#include <emscripten.h>

#include <cstdint>
#include <ctime>

namespace {

EM_JS(void, setUpPage, (), {
    Module.zarnith.setUpInput();
    Module.zarnith.readyAt = performance.now();
    Module.zarnith.ready = true;
});

EM_JS(void, showGameEnded, (), { Module.zarnith.showEnded(); });

} // namespace

int main()
{
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    loadPieceImages();
    buildMenuBar();
    setUpPage();
    startGameTimer(MEDIUM_TIMER_PERIOD);
    restoreStoredGame();
    runMainLoop();
    // Exit ends the game: the next visit starts afresh.
    forgetStoredGame();
    showGameEnded();
    return 0;
}
