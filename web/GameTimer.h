#pragma once

#include <cstdint>

// The one game timer: a tick every period milliseconds, the first one full
// period from now. Starting it again replaces the running one; 0 stops it.
void startGameTimer(std::uint32_t period);
// The period it was last started with (0: stopped).
std::uint32_t gameTimerPeriod();
