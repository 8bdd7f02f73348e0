#include "tests/game/RecordingFrontEnd.h"

#include "game/FrontEndServices.h"
#include "game/Turns.h"

#include <cstdio>
#include <utility>

namespace {

std::vector<std::string> calls;
std::function<void(const std::string&)> callHook;
std::function<void(Board&, Owner)> searchStandIn;

void record(const std::string& call)
{
    calls.push_back(call);
    if (callHook) {
        // A copy, so that the hook may replace itself while it runs.
        const auto hook = callHook;
        hook(call);
    }
}

} // namespace

void redrawBoard()
{
    record("redraw");
}

void showMessageBox(const char* text, const char* caption, unsigned style)
{
    char styleText[16];
    std::snprintf(styleText, sizeof styleText, "0x%02x", style);
    record(std::string("box '") + text + "' " +
           (caption ? std::string("'") + caption + "'" : std::string("null")) + " " + styleText);
}

void playSoundToEnd(const char* fileName)
{
    record(std::string("sound ") + fileName);
}

void showCursor(CursorShape shape)
{
    record(shape == CursorShape::Wait ? "cursor wait" : "cursor arrow");
}

void searchBestPiece(Board& board, Owner owner)
{
    if (searchStandIn)
        searchStandIn(board, owner);
    else
        board.placeBestPiece(owner);
}

std::vector<std::string> takeFrontEndCalls()
{
    return std::exchange(calls, {});
}

const std::vector<std::string>& frontEndCalls()
{
    return calls;
}

void setFrontEndHook(std::function<void(const std::string& call)> hook)
{
    callHook = std::move(hook);
}

void whileMessageBoxOpen(std::function<void(const std::string& box)> whileOpen)
{
    setFrontEndHook([whileOpen = std::move(whileOpen)](const std::string& call) {
        if (call.rfind("box ", 0) == 0)
            whileOpen(call);
    });
}

void setSearchStandIn(std::function<void(Board& board, Owner owner)> search)
{
    searchStandIn = std::move(search);
}

void resetFrontEnd()
{
    calls.clear();
    callHook = nullptr;
    searchStandIn = nullptr;
}

bool deliverTick(std::uintptr_t timerId)
{
    if (!tickGuardAdmits(timerId))
        return false;
    onTimerTick();
    return true;
}

bool deliverTick()
{
    return deliverTick(GAME_TIMER_ID);
}

bool deliverClick(std::int32_t x, std::int32_t y)
{
    if (!clickGuardAdmits())
        return false;
    humanMove(x, y);
    return true;
}
