#include "web/PageEvents.h"

#include "web/GameStorage.h"

#include <emscripten.h>

namespace {

EM_ASYNC_JS(void, nextPageEvent, (int* fields), {
    const event = await Module.zarnith.nextEvent();
    for (let i = 0; i < 3; ++i)
        HEAP32[(fields >> 2) + i] = i < event.length ? event[i] : 0;
});

} // namespace

PageEvent waitForPageEvent()
{
    // Whatever the last event changed is kept before the page waits again.
    storeGameIfChanged();
    int fields[3] = {0, 0, 0};
    nextPageEvent(fields);
    return {static_cast<PageEventKind>(fields[0]), fields[1], fields[2]};
}
