#include "web/PageEvents.h"

#include "web/GameStorage.h"
#include "web/PageBridge.h"

PageEvent waitForPageEvent()
{
    // Whatever the last event changed is kept before the page waits again.
    storeGameIfChanged();
    int fields[3] = {0, 0, 0};
    pageNextEvent(fields);
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}

PageEvent waitForPageEventDuringSearch()
{
    // The game is in the middle of the computer's move: nothing to store.
    int fields[3] = {0, 0, 0};
    pageNextSearchEvent(fields);
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}
