#include "web/GameTimer.h"

#include <emscripten.h>

namespace {

EM_JS(void, startPageTimer, (int period), { Module.zarnith.startTimer(period); });

std::uint32_t currentPeriod = 0;

} // namespace

void startGameTimer(std::uint32_t period)
{
    currentPeriod = period;
    startPageTimer(static_cast<int>(period));
}

std::uint32_t gameTimerPeriod()
{
    return currentPeriod;
}
