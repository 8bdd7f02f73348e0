#include "ui/SquareClient.h"

#include <algorithm>

ClientExtent squareClient(std::int32_t spaceWidth, std::int32_t spaceHeight, std::int32_t columns,
                          std::int32_t rows)
{
    const std::int32_t width = std::max<std::int32_t>(spaceWidth, 0);
    const std::int32_t height = std::max<std::int32_t>(spaceHeight, 0);
    if (columns <= 0 || rows <= 0)
        return ClientExtent{width, height};
    const std::int32_t side = std::min(width / columns, height / rows);
    if (side <= 0)
        return ClientExtent{width, height};
    return ClientExtent{columns * side, rows * side};
}
