#include "web/PageEvents.h"

#include "web/PageBridge.h"

PageEvent waitForPageEvent()
{
    int fields[3] = {0, 0, 0};
    pageNextEvent(fields);
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}

PageEvent waitForPageEventDuringSearch()
{
    int fields[3] = {0, 0, 0};
    pageNextSearchEvent(fields);
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}
