#include "computer/DrawTables.h"

namespace {

constexpr std::size_t DRAW_VALUES = 32768;

} // namespace

const DrawTables& drawTablesFor(int width, int height)
{
    static DrawTables tables;
    if (tables.width != width || tables.height != height) {
        tables.columnStart.resize(2 * DRAW_VALUES);
        tables.row.resize(2 * DRAW_VALUES);
        int x = 0;
        int y = 0;
        for (std::size_t value = 0; value < DRAW_VALUES; ++value) {
            tables.columnStart[value] = tables.columnStart[value + DRAW_VALUES] =
                static_cast<std::uint16_t>((x + 1) * (height + 2) + 1);
            tables.row[value] = tables.row[value + DRAW_VALUES] = static_cast<std::uint16_t>(y);
            if (++x == width)
                x = 0;
            if (++y == height)
                y = 0;
        }
        tables.width = width;
        tables.height = height;
    }
    return tables;
}
