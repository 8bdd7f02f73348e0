#include "ui/BoardSizeCheck.h"

#include "ui/BoardLimits.h"

std::string boardSizeWarning(std::int32_t width, std::int32_t height, std::int32_t maxSide)
{
    const char* const prefix = "Board must have width and height of ";
    if (width < MIN_BOARD_SIDE || height < MIN_BOARD_SIDE)
        return prefix + std::string("at least ") + std::to_string(MIN_BOARD_SIDE);
    if (width > maxSide || height > maxSide)
        return prefix + std::string("at most ") + std::to_string(maxSide);
    return std::string();
}
