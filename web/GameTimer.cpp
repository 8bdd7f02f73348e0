#include "web/GameTimer.h"

#include "web/PageBridge.h"

void startGameTimer(std::uint32_t period)
{
    pageStartTimer(static_cast<int>(period));
}
