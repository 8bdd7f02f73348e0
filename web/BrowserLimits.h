#pragma once

#include <cstdint>

// The largest board side the New Game dialog accepts in the browser: the
// largest size whose slowest computer move in whole games between two
// searching computers stays under a second in headless Chromium (measured
// like the Windows bound, which the native build keeps).
constexpr std::int32_t BROWSER_MAX_BOARD_SIDE = 15;
