#include "web/EventLoop.h"

#include "game/GameState.h"
#include "game/Turns.h"
#include "web/BoardCanvas.h"
#include "web/MenuCommands.h"
#include "web/PageEvents.h"

namespace {

bool mainLoopEnds = false;
int lastModalNumber = 0;

// Ticks and paint requests reach the game under every open box, as
// WM_TIMER and WM_PAINT do under a modal loop.
bool dispatchTickOrPaint(const PageEvent& event)
{
    if (event.kind == PageEventKind::Tick) {
        if (tickGuardAdmits(GAME_TIMER_ID))
            onTimerTick();
        return true;
    }
    if (event.kind == PageEventKind::Paint) {
        if (gameState.currentBoard)
            renderBoard();
        return true;
    }
    return false;
}

} // namespace

void runMainLoop()
{
    while (!mainLoopEnds) {
        const PageEvent event = waitForPageEvent();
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
        const PageEvent event = waitForPageEvent();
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
        const PageEvent event = waitForPageEventDuringSearch();
        if (event.kind == PageEventKind::Searched && event.first == search)
            return;
        if (event.kind == PageEventKind::Paint && gameState.currentBoard)
            renderBoard();
    }
}

int nextModalNumber()
{
    return ++lastModalNumber;
}
