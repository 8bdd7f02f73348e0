// What both front ends take from the shared code: where squares and pieces
// lie in a client area, which square a click hits, and the dialog's check.
#include "tests/support/BoardPicture.h"
#include "ui/BoardGeometry.h"
#include "ui/BoardLimits.h"
#include "ui/BoardSizeCheck.h"
#include "ui/MenuBoxes.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardGeometryTest, SquaresTakeWholePixelsAndLeaveTheRestOver)
{
    // 392 x 354 is the client area of the 400 x 400 window.
    const BoardGeometry geometry = boardGeometry(392, 354, 6, 5);
    EXPECT_EQ(geometry.squareWidth, 65);
    EXPECT_EQ(geometry.squareHeight, 70);
    EXPECT_EQ(geometry.pieceWidth, 32);
    EXPECT_EQ(geometry.pieceHeight, 35);
    EXPECT_EQ(geometry.boardPixelWidth, 390);
    EXPECT_EQ(geometry.boardPixelHeight, 350);
}

TEST(BoardGeometryTest, ClickMapsToTheSquareDrawnUnderIt)
{
    const BoardGeometry geometry = boardGeometry(392, 354, 6, 5);
    struct Case {
        std::int32_t x, y;
        bool onBoard;
        std::int32_t column, row;
    };
    const Case cases[] = {
        {0, 0, true, 0, 0},     {64, 69, true, 0, 0},    {65, 70, true, 1, 1},
        {389, 349, true, 5, 4}, {390, 10, false, 0, 0},  {10, 350, false, 0, 0},
        {-1, 10, false, 0, 0},  {65535, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t column = -1;
        std::int32_t row = -1;
        EXPECT_EQ(squareAtPixel(geometry, c.x, c.y, column, row), c.onBoard)
            << "pixel " << c.x << "," << c.y;
        if (c.onBoard) {
            EXPECT_EQ(column, c.column) << "pixel " << c.x << "," << c.y;
            EXPECT_EQ(row, c.row) << "pixel " << c.x << "," << c.y;
        } else {
            EXPECT_EQ(column, -1);
        }
    }
    // Fewer pixels than squares: the squares have no size and take no click.
    std::int32_t column = -1;
    std::int32_t row = -1;
    EXPECT_FALSE(squareAtPixel(boardGeometry(5, 100, 6, 5), 0, 0, column, row));
}

TEST(BoardGeometryTest, FourPieceCopiesOneInsetInEachQuarter)
{
    const BoardGeometry geometry = boardGeometry(392, 354, 6, 5);
    const PixelPoint expected[4] = {{66, 71}, {96, 71}, {66, 104}, {96, 104}};
    for (int copy = 0; copy < 4; ++copy) {
        const PixelPoint corner = pieceCopyCorner(geometry, 1, 1, copy);
        EXPECT_EQ(corner.x, expected[copy].x) << "copy " << copy;
        EXPECT_EQ(corner.y, expected[copy].y) << "copy " << copy;
    }
}

TEST(BoardGeometryTest, LinesAndInsetsGrowWithTheDisplayDensityAndSquaresDoNot)
{
    struct Case {
        std::int32_t dpi;
        std::int32_t onePixel; // grid line and inset
        std::int32_t window;   // the 400-pixel window side
    };
    const Case cases[] = {{96, 1, 400},  {120, 1, 500},  {144, 2, 600},
                          {192, 2, 800}, {288, 3, 1200}, {72, 1, 300}};
    for (const Case& c : cases) {
        const BoardGeometry geometry = boardGeometry(392, 354, 6, 5, c.dpi);
        EXPECT_EQ(geometry.lineWidth, c.onePixel) << c.dpi << " dpi";
        EXPECT_EQ(geometry.pieceInset, c.onePixel) << c.dpi << " dpi";
        EXPECT_EQ(geometry.squareWidth, 65) << c.dpi << " dpi";
        EXPECT_EQ(scaledLength(400, c.dpi), c.window) << c.dpi << " dpi";
    }
}

TEST(BoardGeometryTest, SquarePictureShowsOwnerAtMostFourAndTheReplayedPlacement)
{
    const Board board = boardFromPicture("R1 B3 . / R7 . B2 / . . .");
    struct Case {
        std::int32_t x, y, replayPhase;
        PieceImage image;
        int copies;
    };
    const Case cases[] = {
        {0, 0, 0, PieceImage::Player1, 1},
        {1, 0, 0, PieceImage::Player2, 3},
        {0, 1, 0, PieceImage::Player1, 4},
        {2, 0, 0, PieceImage::None, 0},
        // The replay stages 1 and 2 show the board as it is; stage 3 adds
        // the replayed piece in the replay image.
        {2, 1, 2, PieceImage::Player2, 2},
        {2, 1, 3, PieceImage::Replay, 3},
        {1, 0, 3, PieceImage::Player2, 3},
    };
    for (const Case& c : cases) {
        const SquarePicture picture = squarePicture(board, c.x, c.y, c.replayPhase, 2, 1);
        EXPECT_EQ(picture.image, c.image) << "square " << c.x << "," << c.y;
        EXPECT_EQ(picture.copies, c.copies) << "square " << c.x << "," << c.y;
    }
}

TEST(BoardSizeCheckTest, TooSmallIsCheckedBeforeTooLarge)
{
    struct Case {
        std::int32_t width, height;
        const char* warning;
    };
    const Case cases[] = {
        {6, 5, ""},
        {MIN_BOARD_SIDE, MAX_BOARD_SIDE, ""},
        {1, 5, "Board must have width and height of at least 2"},
        {6, 0, "Board must have width and height of at least 2"},
        {-4, 99, "Board must have width and height of at least 2"},
        {MAX_BOARD_SIDE + 1, 5, "at most"},
        {5, MAX_BOARD_SIDE + 1, "at most"},
    };
    for (const Case& c : cases) {
        const std::string warning = boardSizeWarning(c.width, c.height, MAX_BOARD_SIDE);
        if (std::string(c.warning) == "at most")
            EXPECT_EQ(warning, "Board must have width and height of at most " +
                                   std::to_string(MAX_BOARD_SIDE));
        else
            EXPECT_EQ(warning, c.warning) << c.width << " x " << c.height;
    }
}

TEST(MenuBoxesTest, StatisticsListsBothTallies)
{
    EXPECT_EQ(statisticsText(3, 12), "Player 1 wins:\t3\nPlayer 2 wins:\t12\n");
}

} // namespace
