// The client area the browser's page gives the board: square squares.
#include "ui/SquareClient.h"

#include <gtest/gtest.h>

namespace {

TEST(SquareClientTest, LargestSquareSquaresWithNoPixelOver)
{
    struct Case {
        std::int32_t spaceWidth, spaceHeight, columns, rows;
        std::int32_t width, height;
    };
    const Case cases[] = {
        // A portrait phone: the width decides.
        {375, 600, 6, 5, 372, 310},
        // A landscape window: the height decides.
        {640, 400, 6, 5, 480, 400},
        {17, 17, 17, 17, 17, 17},
        // Too small for a square: the space whole, drawn black as on Windows.
        {640, 4, 6, 5, 640, 4},
        {5, 300, 6, 5, 5, 300},
        {640, 0, 6, 5, 640, 0},
        // No game yet: the white client fills the space.
        {640, 400, 0, 0, 640, 400},
        {-3, 400, 6, 5, 0, 400},
    };
    for (const Case& c : cases) {
        const ClientExtent client = squareClient(c.spaceWidth, c.spaceHeight, c.columns, c.rows);
        EXPECT_EQ(client.width, c.width) << c.spaceWidth << "x" << c.spaceHeight;
        EXPECT_EQ(client.height, c.height) << c.spaceWidth << "x" << c.spaceHeight;
        if (c.columns > 0 && client.width >= c.columns && client.height >= c.rows) {
            EXPECT_EQ(client.width / c.columns, client.height / c.rows);
            EXPECT_EQ(client.width % c.columns, 0);
            EXPECT_EQ(client.height % c.rows, 0);
        }
    }
}

} // namespace
