#pragma once

// What a square counts in the evaluation: 1 inside, 3 on one border, 5 in a
// corner. The column decides between 1 and 3; the row adds 2 on its border.
constexpr int squareWeight(int x, int y, int width, int height)
{
    return (x == 0 || x == width - 1 ? 3 : 1) + (y == 0 || y == height - 1 ? 2 : 0);
}
