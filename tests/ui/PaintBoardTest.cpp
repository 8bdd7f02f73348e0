// The picture algorithm both front ends paint with, through a fake surface
// that records each primitive call.
#include "ui/PaintBoard.h"
#include "game/GameState.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& callsOf(void* surface)
{
    return *static_cast<std::vector<std::string>*>(surface);
}

std::string numbers(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
           std::to_string(d);
}

void recordRectangle(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom, PaintFill fill)
{
    callsOf(surface).push_back("rect " + numbers(left, top, right, bottom) +
                               (fill == PaintFill::White ? " white" : " black"));
}

void recordFrame(void* surface, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom)
{
    callsOf(surface).push_back("frame " + numbers(left, top, right, bottom));
}

void recordLine(void* surface, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    callsOf(surface).push_back("line " + numbers(x0, y0, x1, y1));
}

void recordImage(void* surface, PieceImage image, std::int32_t left, std::int32_t top,
                 std::int32_t width, std::int32_t height)
{
    const char* const names[] = {"none", "p1", "p2", "replay"};
    callsOf(surface).push_back(std::string(names[static_cast<int>(image)]) + " " +
                               numbers(left, top, width, height));
}

std::vector<std::string> painted(std::int32_t width, std::int32_t height, std::int32_t dpi)
{
    std::vector<std::string> calls;
    const PaintPrimitives recorder = {&calls, recordRectangle, recordFrame, recordLine,
                                      recordImage};
    paintBoard(recorder, width, height, dpi);
    return calls;
}

class PaintBoardTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        gameState = GameState();
        gameSettings = GameSettings();
    }

    static void show(const std::string& picture)
    {
        auto board = std::make_unique<Board>(boardFromPicture(picture));
        gameSettings.boardWidth = board->getWidth();
        gameSettings.boardHeight = board->getHeight();
        gameState.currentBoard = std::move(board);
    }
};

TEST_F(PaintBoardTest, PaintsBackgroundBoardLinesThenPiecesColumnByColumn)
{
    // 2 by 2 squares of 30 by 26 in a client of 61 by 53: strips of one
    // pixel right and below, pieces of 15 by 13. The square below the
    // top-left one is in the last replay stage, so it shows the replay
    // image with its two pieces and one more.
    show("R1 B2 / B2 .");
    gameState.replayPhase = 3;
    gameState.replayX = 0;
    gameState.replayY = 1;
    const std::vector<std::string> expected = {
        "rect 0 0 61 53 black", "rect 0 0 60 52 white",
        // One line above each row and left of each column, none at the far
        // edges, where the board's outline is.
        "line 0 0 60 0", "line 0 26 60 26", "line 0 0 0 52", "line 30 0 30 52",
        // Column 0, row 0; column 0, row 1 (the replay); column 1, row 0.
        "p1 1 1 15 13", "replay 1 27 15 13", "replay 14 27 15 13", "replay 1 38 15 13",
        "p2 31 1 15 13", "p2 44 1 15 13"};
    EXPECT_EQ(painted(61, 53, STANDARD_DPI), expected);
}

TEST_F(PaintBoardTest, AtADenserDisplayLinesAndOutlineThickenAndPiecesMoveIn)
{
    // At 192 dots per inch a line is two pixels: a second frame inside the
    // outline, each grid line twice, and the copies two pixels in.
    show("R4 / .");
    const std::vector<std::string> expected = {
        "rect 0 0 40 41 black", "rect 0 0 40 40 white", "frame 1 1 39 39", "line 0 0 40 0",
        "line 0 1 40 1",        "line 0 20 40 20",      "line 0 21 40 21", "line 0 0 0 40",
        "line 1 0 1 40",        "p1 2 2 20 10",         "p1 18 2 20 10",   "p1 2 8 20 10",
        "p1 18 8 20 10"};
    EXPECT_EQ(painted(40, 41, 192), expected);
}

TEST_F(PaintBoardTest, WithoutABoardOrWithoutSquaresThePictureIsBlack)
{
    const std::vector<std::string> black = {"rect 0 0 50 40 black"};
    EXPECT_EQ(painted(50, 40, STANDARD_DPI), black) << "no board";
    show("R1 . / . B1");
    gameSettings.boardWidth = 0;
    EXPECT_EQ(painted(50, 40, STANDARD_DPI), black) << "no columns";
}

} // namespace
