#include "web/EventLoop.h"

#include "game/GameState.h"
#include "game/Turns.h"
#include "web/BoardCanvas.h"
#include "web/MenuCommands.h"
#include "web/PageEvents.h"

namespace {

bool mainLoopEnds = false;
int lastModalNumber = 0;

// The next event for any of the loops. Events queued together are taken one
// after the other for a short slice of time; then the browser gets a turn,
// and before it, the board is drawn if anything asked for it, at most once
// a frame.
PageEvent nextEvent()
{
    PageEvent event{};
    if (takeQueuedPageEvent(event))
        return event;
    return waitForPageEvent(paintRequestedBoardAtFramePace());
}

// Ticks and paint requests reach the game under every open box, as
// WM_TIMER and WM_PAINT do under a modal loop.
bool dispatchTickOrPaint(const PageEvent& event)
{
    switch (event.kind) {
    case PageEventKind::Tick:
        if (tickGuardAdmits(GAME_TIMER_ID))
            onTimerTick();
        return true;
    case PageEventKind::Paint:
        if (gameState.currentBoard)
            requestBoardPaint();
        return true;
    case PageEventKind::Frame:
        // Only wakes the loop, which then draws what waited for the frame.
        return true;
    default:
        return false;
    }
}

} // namespace

void runMainLoop()
{
    while (!mainLoopEnds) {
        const PageEvent event = nextEvent();
        if (dispatchTickOrPaint(event))
            continue;
        if (event.kind == PageEventKind::Click) {
            if (clickGuardAdmits())
                clickSquare(event.first, event.second);
        } else if (event.kind == PageEventKind::Command) {
            runMenuCommand(event.first);
        }
    }
}

void endMainLoop()
{
    mainLoopEnds = true;
}

int waitForAnswer(int modal)
{
    for (;;) {
        const PageEvent event = nextEvent();
        if (dispatchTickOrPaint(event))
            continue;
        if (event.kind == PageEventKind::Answer && event.first == modal)
            return event.second;
        // Clicks and menu commands are refused while a box is open.
    }
}

void waitForSearchAnswer(int search)
{
    for (;;) {
        // The board is drawn as in the other loops, at most once a frame.
        const PageEvent event = waitForPageEventDuringSearch(paintRequestedBoardAtFramePace());
        if (event.kind == PageEventKind::Searched && event.first == search)
            return;
        if (event.kind == PageEventKind::Paint && gameState.currentBoard)
            requestBoardPaint();
    }
}

int nextModalNumber()
{
    return ++lastModalNumber;
}
