#include "web/PageEvents.h"

#include "web/GameStatus.h"
#include "web/GameStorage.h"
#include "web/PageBridge.h"

PageEvent waitForPageEvent()
{
    // Whatever the last event changed is kept before the page waits again.
    storeGameIfChanged();
    showGameStatus();
    int fields[3] = {0, 0, 0};
    pageNextEvent(fields);
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}
