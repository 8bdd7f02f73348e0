#include "web/GameTimer.h"

#include "web/PageBridge.h"

namespace {

std::uint32_t currentPeriod = 0;

} // namespace

void startGameTimer(std::uint32_t period)
{
    currentPeriod = period;
    pageStartTimer(static_cast<int>(period));
}

std::uint32_t gameTimerPeriod()
{
    return currentPeriod;
}
