#include "web/GameTimer.h"

#include <emscripten.h>

namespace {

EM_JS(void, startPageTimer, (int period), { Module.zarnith.startTimer(period); });

} // namespace

void startGameTimer(std::uint32_t period)
{
    startPageTimer(static_cast<int>(period));
}
