// The front end on a display of 144 dots per inch (150 per cent): run in a
// Wine prefix set to that density (tests/frontend/run_at_dpi.sh). The game
// draws itself at the density, so Windows does not stretch it.
#include "tests/frontend/Colours.h"
#include "tests/frontend/FrontEndFixture.h"

#include "frontend/WindowDpi.h"
#include "game/GameState.h"

#include <utility>
#include <vector>

namespace {

constexpr int DISPLAY_DPI = 144;

const char* const BOARD_WITH_ONE_PIECE =
    ". . . . . . / . . B3 . . . / . . . . . . / . . . . . . / . . . . . .";

RECT windowRect()
{
    RECT outer;
    GetWindowRect(hMainWindow, &outer);
    return outer;
}

// The 6 by 5 board of BOARD_WITH_ONE_PIECE as painted now, with square
// (2, 1) in the last replay stage (its three pieces and the replayed one:
// four copies of the yellow replay image): grid lines and outline `line`
// pixels thick, pieces `line` pixels in from the square's corner.
void expectBoardDrawnWithLines(int line)
{
    const WindowPicture picture;
    const int squareWidth = picture.width() / 6;
    const int squareHeight = picture.height() / 5;
    const int boardWidth = 6 * squareWidth;
    const int boardHeight = 5 * squareHeight;
    const int middleY = squareHeight / 2;
    const int middleX = squareWidth / 2;
    for (int column = 0; column < 6; ++column) {
        const int x = column * squareWidth;
        for (int offset = 0; offset < line; ++offset)
            EXPECT_EQ(picture.at(x + offset, middleY), BLACK) << "line left of column " << column;
        EXPECT_EQ(picture.at(x + line, middleY), WHITE) << "inside column " << column;
    }
    for (int row = 0; row < 5; ++row) {
        const int y = row * squareHeight;
        for (int offset = 0; offset < line; ++offset)
            EXPECT_EQ(picture.at(middleX, y + offset), BLACK) << "line above row " << row;
        EXPECT_EQ(picture.at(middleX, y + line), WHITE) << "inside row " << row;
    }
    // The outline at the right and bottom, inside the board's size.
    for (int offset = 1; offset <= line; ++offset) {
        EXPECT_EQ(picture.at(boardWidth - offset, middleY), BLACK) << "right outline";
        EXPECT_EQ(picture.at(middleX, boardHeight - offset), BLACK) << "bottom outline";
    }
    EXPECT_EQ(picture.at(boardWidth - line - 1, middleY), WHITE);
    EXPECT_EQ(picture.at(middleX, boardHeight - line - 1), WHITE);
    EXPECT_TRUE(picture.isPlain({boardWidth, 0, picture.width(), picture.height()}, BLACK));
    EXPECT_TRUE(picture.isPlain({0, boardHeight, picture.width(), picture.height()}, BLACK));

    // Four copies, the right and bottom ones pulled back by the inset.
    const int left = 2 * squareWidth;
    const int top = squareHeight;
    const int pieceWidth = squareWidth / 2;
    const int pieceHeight = squareHeight / 2;
    const RECT yellow = picture.boundsOf(YELLOW);
    EXPECT_EQ(yellow.left, left + line);
    EXPECT_EQ(yellow.top, top + line);
    EXPECT_EQ(yellow.right, left + 2 * pieceWidth - line);
    EXPECT_EQ(yellow.bottom, top + 2 * pieceHeight - line);
}

class DisplayDensityTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(systemDpi(), DISPLAY_DPI)
            << "the Wine prefix is not set to " << DISPLAY_DPI << " dots per inch";
    }

    static void showReplayedBoard()
    {
        playOn(BOARD_WITH_ONE_PIECE);
        gameState.replayPhase = 3;
        gameState.replayX = 2;
        gameState.replayY = 1;
        InvalidateRect(hMainWindow, nullptr, FALSE);
        UpdateWindow(hMainWindow);
    }
};

} // namespace

TEST_F(DisplayDensityTest, TheGameDrawsForEachMonitorAndItsWindowIsScaledToTheDensity)
{
    // Windows (and Wine) take the awareness from the manifest in the exe.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    EXPECT_EQ(dpiOfWindow(hMainWindow), DISPLAY_DPI);
    EXPECT_EQ(mainWindowDpi, DISPLAY_DPI);
    // 400 by 400 at 96 dots per inch.
    const RECT outer = windowRect();
    EXPECT_EQ(outer.right - outer.left, 600);
    EXPECT_EQ(outer.bottom - outer.top, 600);
}

TEST_F(DisplayDensityTest, LinesAndPieceInsetsAreScaledAndSquaresStillFillTheClientArea)
{
    showReplayedBoard();
    expectBoardDrawnWithLines(2);
}

TEST_F(DisplayDensityTest, AClickPlacesOnTheSquareDrawnUnderItAtTheDensity)
{
    // Squares of 98 by 106 pixels: the lines two pixels thick belong to the
    // square right of or below them.
    ASSERT_TRUE(resizeClient(593, 534));
    gameSettings.playerTwoIsComputer = 0;
    const std::vector<ClickCase> cases = {{97, 105, 0, 0},   {98, 10, 1, 0},   {99, 10, 1, 0},
                                          {10, 106, 0, 1},   {10, 107, 0, 1},  {587, 529, 5, 4},
                                          {588, 10, -1, -1}, {10, 530, -1, -1}};
    expectClicksLandOn(cases);
    // And the picture agrees: the squares are where the clicks land.
    showReplayedBoard();
    expectBoardDrawnWithLines(2);
}

TEST_F(DisplayDensityTest, ADensityChangeTakesTheSuggestedRectangleAndRedraws)
{
    showReplayedBoard();
    struct Case {
        int dpi;
        RECT suggested;
        int line;
    };
    // Moved to a monitor at 100, 200 and again 150 per cent.
    const Case cases[] = {
        {96, {30, 40, 430, 440}, 1}, {192, {50, 20, 850, 820}, 2}, {144, {0, 0, 600, 600}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dots per inch");
        RECT suggested = c.suggested;
        send(WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&suggested));
        pumpMessages();
        const RECT outer = windowRect();
        EXPECT_EQ(outer.left, c.suggested.left);
        EXPECT_EQ(outer.top, c.suggested.top);
        EXPECT_EQ(outer.right, c.suggested.right);
        EXPECT_EQ(outer.bottom, c.suggested.bottom);
        EXPECT_EQ(mainWindowDpi, c.dpi);
        expectBoardDrawnWithLines(c.line);
    }
}
