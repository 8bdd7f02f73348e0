// The entry point of the page: start-up, the event loop, the end.
#include "computer/Random.h"
#include "ui/TimerPeriods.h"
#include "web/BoardCanvas.h"
#include "web/EventLoop.h"
#include "web/GameStorage.h"
#include "web/GameTimer.h"
#include "web/MenuBar.h"
#include "web/PageBridge.h"

#include <cstdint>
#include <ctime>

int main()
{
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    loadPieceImages();
    buildMenuBar();
    pageSetUp();
    pageStartSearchWorker();
    startGameTimer(MEDIUM_TIMER_PERIOD);
    restoreStoredGame();
    runMainLoop();
    // Exit ends the game: the next visit starts afresh.
    forgetStoredGame();
    pageShowEnded();
    return 0;
}
