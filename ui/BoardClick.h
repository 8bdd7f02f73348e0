#pragma once

#include <cstdint>

// A left click at client pixel (x, y), once the click guard has let it
// through: the human's move on the square drawn under it, the squares laid
// out exactly as the picture lays them out at that client size. A click
// outside the board, or on squares of no size, is ignored.
void clickBoardAt(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t x,
                  std::int32_t y);
