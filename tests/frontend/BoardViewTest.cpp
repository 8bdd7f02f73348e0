#include "tests/frontend/Colours.h"
#include "tests/frontend/FrontEndFixture.h"

#include "frontend/BoardView.h"
#include "game/GameState.h"

#include <string>

namespace {

// A client area of 395 by 356 pixels for 6 by 5 squares: squares of 65 by
// 71, pieces of 32 by 35, a board of 390 by 355, black strips of 5 pixels at
// the right and 1 below.
constexpr int CLIENT_WIDTH = 395;
constexpr int CLIENT_HEIGHT = 356;
constexpr int SQUARE_WIDTH = 65;
constexpr int SQUARE_HEIGHT = 71;
constexpr int PIECE_WIDTH = 32;
constexpr int PIECE_HEIGHT = 35;
constexpr int BOARD_WIDTH = 390;
constexpr int BOARD_HEIGHT = 355;

// The square the piece tests look at: column 2, row 1.
constexpr int LEFT = 2 * SQUARE_WIDTH;
constexpr int TOP = 1 * SQUARE_HEIGHT;
const RECT SQUARE = {LEFT, TOP, LEFT + SQUARE_WIDTH, TOP + SQUARE_HEIGHT};

std::string boardWith(const std::string& square)
{
    return ". . . . . . / . . " + square + " . . . / . . . . . . / . . . . . . / . . . . . .";
}

// Where each of the four copies of a piece image goes in the square.
RECT quarterCopy(int copy)
{
    const int left = LEFT + (copy % 2 == 0 ? 1 : PIECE_WIDTH - 1);
    const int top = TOP + (copy < 2 ? 1 : PIECE_HEIGHT - 1);
    return {left, top, left + PIECE_WIDTH, top + PIECE_HEIGHT};
}

// The inside of a copy, clear of its neighbours' overlapping edges.
RECT insideOf(RECT area)
{
    return {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2};
}

class BoardViewTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_TRUE(resizeClient(CLIENT_WIDTH, CLIENT_HEIGHT));
    }

    static void show(const std::string& picture)
    {
        playOn(picture);
        renderBoard();
    }
};

} // namespace

TEST_F(BoardViewTest, AnEmptyBoardIsWhiteWithBlackGridLinesAndStrips)
{
    show(boardWith("."));
    const WindowPicture picture;

    EXPECT_TRUE(picture.isPlain({BOARD_WIDTH, 0, CLIENT_WIDTH, CLIENT_HEIGHT}, BLACK));
    EXPECT_TRUE(picture.isPlain({0, BOARD_HEIGHT, CLIENT_WIDTH, CLIENT_HEIGHT}, BLACK));
    // A line at the left and top of every square; the right and bottom
    // borders are the outline of the board, one pixel inside its size.
    for (int column = 0; column < 6; ++column) {
        const int x = column * SQUARE_WIDTH;
        EXPECT_EQ(picture.at(x, 30), BLACK) << "line left of column " << column;
        EXPECT_EQ(picture.at(x + 1, 30), WHITE) << "inside column " << column;
    }
    EXPECT_EQ(picture.at(BOARD_WIDTH - 1, 30), BLACK);
    EXPECT_EQ(picture.at(BOARD_WIDTH - 2, 30), WHITE);
    for (int row = 0; row < 5; ++row) {
        const int y = row * SQUARE_HEIGHT;
        EXPECT_EQ(picture.at(30, y), BLACK) << "line above row " << row;
        EXPECT_EQ(picture.at(30, y + 1), WHITE) << "inside row " << row;
    }
    EXPECT_EQ(picture.at(30, BOARD_HEIGHT - 1), BLACK);
    EXPECT_EQ(picture.at(30, BOARD_HEIGHT - 2), WHITE);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column) {
            const int left = column * SQUARE_WIDTH;
            const int top = row * SQUARE_HEIGHT;
            EXPECT_TRUE(picture.isPlain(
                {left + 1, top + 1, left + SQUARE_WIDTH - 1, top + SQUARE_HEIGHT - 1}, WHITE))
                << "square " << column << ", " << row;
        }
}

TEST_F(BoardViewTest, PiecesFillTheQuartersOfTheirSquareInTheOwnersColour)
{
    struct Case {
        const char* square;
        int copies;
        COLORREF body;
    };
    const Case cases[] = {{"R1", 1, RED}, {"R2", 2, RED}, {"R3", 3, RED},
                          {"R4", 4, RED}, {"R5", 4, RED}, {"B2", 2, BLUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        show(boardWith(c.square));
        const WindowPicture picture;
        for (int copy = 0; copy < 4; ++copy)
            EXPECT_EQ(picture.contains(insideOf(quarterCopy(copy)), c.body), copy < c.copies)
                << "quarter " << copy;
        const RECT painted = picture.boundsOf(c.body);
        EXPECT_TRUE(painted.left >= SQUARE.left && painted.right <= SQUARE.right &&
                    painted.top >= SQUARE.top && painted.bottom <= SQUARE.bottom)
            << "colour outside the square";
        EXPECT_FALSE(picture.contains({0, 0, CLIENT_WIDTH, CLIENT_HEIGHT}, TEAL));
    }
}

TEST_F(BoardViewTest, TheLastReplayStageShowsTheReplayImageWithOnePieceMore)
{
    // The replay image has a yellow background, so its copies show exactly
    // where they lie: side by side they overlap by two pixels.
    struct Case {
        const char* square;
        int copies;
        RECT yellow;
    };
    const Case cases[] = {
        {".", 1, {LEFT + 1, TOP + 1, LEFT + 1 + PIECE_WIDTH, TOP + 1 + PIECE_HEIGHT}},
        {"R1", 2, {LEFT + 1, TOP + 1, LEFT + 2 * PIECE_WIDTH - 1, TOP + 1 + PIECE_HEIGHT}},
        {"R2", 3, {LEFT + 1, TOP + 1, LEFT + 2 * PIECE_WIDTH - 1, TOP + 2 * PIECE_HEIGHT - 1}},
        {"B3", 4, {LEFT + 1, TOP + 1, LEFT + 2 * PIECE_WIDTH - 1, TOP + 2 * PIECE_HEIGHT - 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        gameState.replayPhase = 3;
        gameState.replayX = 2;
        gameState.replayY = 1;
        show(boardWith(c.square));
        const WindowPicture picture;
        const RECT yellow = picture.boundsOf(YELLOW);
        EXPECT_EQ(yellow.left, c.yellow.left);
        EXPECT_EQ(yellow.top, c.yellow.top);
        EXPECT_EQ(yellow.right, c.yellow.right);
        EXPECT_EQ(yellow.bottom, c.yellow.bottom);
        for (int copy = 0; copy < 4; ++copy)
            EXPECT_EQ(picture.contains(insideOf(quarterCopy(copy)), YELLOW), copy < c.copies)
                << "quarter " << copy;
        // The replay image takes the place of the owner's image.
        EXPECT_FALSE(picture.contains(SQUARE, BLUE));
        EXPECT_TRUE(picture.contains(insideOf(quarterCopy(0)), TEAL));
    }
}

TEST_F(BoardViewTest, EarlierReplayStagesDrawTheSquareNormally)
{
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(testing::Message() << "replay stage " << phase);
        gameState.replayPhase = phase;
        gameState.replayX = 2;
        gameState.replayY = 1;
        show(boardWith("R1"));
        const WindowPicture picture;
        EXPECT_FALSE(picture.contains({0, 0, CLIENT_WIDTH, CLIENT_HEIGHT}, TEAL));
        EXPECT_TRUE(picture.contains(insideOf(quarterCopy(0)), RED));
    }
}
