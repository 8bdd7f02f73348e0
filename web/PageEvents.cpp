#include "web/PageEvents.h"

#include "web/GameStatus.h"
#include "web/GameStorage.h"
#include "web/PageBridge.h"

namespace {

PageEvent eventOf(const int (&fields)[3])
{
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}

} // namespace

bool takeQueuedPageEvent(PageEvent& event)
{
    int fields[3] = {0, 0, 0};
    if (!pageTakeEvent(fields))
        return false;
    event = eventOf(fields);
    return true;
}

PageEvent waitForPageEvent(bool frameWanted)
{
    // Whatever the events so far changed is kept before the page waits again.
    storeGameIfChanged();
    showGameStatus();
    int fields[3] = {0, 0, 0};
    pageNextEvent(fields, frameWanted ? 1 : 0);
    return eventOf(fields);
}

PageEvent waitForPageEventDuringSearch(bool frameWanted)
{
    // The game is in the middle of the computer's move: nothing to store.
    int fields[3] = {0, 0, 0};
    pageNextSearchEvent(fields, frameWanted ? 1 : 0);
    return eventOf(fields);
}
