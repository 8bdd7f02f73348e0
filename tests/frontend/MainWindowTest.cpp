#include "tests/frontend/Colours.h"
#include "tests/frontend/FrontEndFixture.h"

#include "computer/Random.h"
#include "frontend/BoardView.h"
#include "frontend/StartUp.h"
#include "game/GameState.h"
#include "game/Turns.h"
#include "resources/resource.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

const char* const EMPTY_6_BY_5 =
    ". . . . . . / . . . . . . / . . . . . . / . . . . . . / . . . . . .";

void repaint()
{
    InvalidateRect(hMainWindow, nullptr, TRUE);
    UpdateWindow(hMainWindow);
}

} // namespace

TEST_F(FrontEndTest, BeforeTheFirstNewGameTheWindowIsWhiteAndClicksAndTicksDoNothing)
{
    click(10, 10);
    EXPECT_EQ(send(WM_TIMER, GAME_TIMER_ID), 0);
    repaint();

    const WindowPicture picture;
    EXPECT_TRUE(picture.isPlain({0, 0, picture.width(), picture.height()}, WHITE));
    EXPECT_FALSE(gameState.currentBoard);
    EXPECT_EQ(gameState.moveCount, 0);
}

TEST_F(FrontEndTest, OnlyTicksOfTheGameTimerReachTheGame)
{
    gameSettings.playerOneIsComputer = 1;
    gameSettings.smartComputer = false;
    playOn(EMPTY_6_BY_5);

    EXPECT_EQ(send(WM_TIMER, GAME_TIMER_ID + 1), 0);
    EXPECT_EQ(gameState.moveCount, 0);
    EXPECT_EQ(send(WM_TIMER, GAME_TIMER_ID), 0);
    EXPECT_EQ(gameState.moveCount, 1);
}

TEST_F(FrontEndTest, AClickPlacesOnTheSquareDrawnUnderIt)
{
    // 200 by 153 pixels for 6 by 5 squares: squares of 33 by 30, a strip of
    // 2 pixels right of the board and 3 below it.
    ASSERT_TRUE(resizeClient(200, 153));
    gameSettings.playerTwoIsComputer = 0;
    const std::vector<ClickCase> cases = {
        {0, 0, 0, 0},      {32, 29, 0, 0},    {33, 10, 1, 0}, // on a vertical line: right of it
        {10, 30, 0, 1},                                       // on a horizontal line: below it
        {197, 149, 5, 4},  {198, 10, -1, -1},                 // the black strip at the right
        {10, 150, -1, -1}, {199, 152, -1, -1}};               // and below
    expectClicksLandOn(cases);
}

TEST_F(FrontEndTest, AClickMadeWhileTheComputerSearchesIsDroppedAndMenuCommandsKeepTheirOrder)
{
    // Player 1, a human, has made the first placement; at the tick the
    // computer places for Player 2. Clicks and a menu command reach the
    // queue before the computer has placed: a search drops the clicks, a
    // random move, which keeps the thread no time, leaves them.
    struct Case {
        bool smartComputer;
        std::int32_t movesAfterQueue;
    };
    const Case cases[] = {{true, 2}, {false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smartComputer ? "search" : "random move");
        gameSettings = GameSettings();
        gameSettings.smartComputer = c.smartComputer;
        playOn("R1 . . / . . . / . . .");
        gameState.history.assign(1, *gameState.currentBoard);
        gameState.moveCount = 1;
        // The square of Player 1's piece: Player 2 cannot take it in one move.
        const LPARAM ownSquare = MAKELPARAM(10, 10);
        PostMessageA(hMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, ownSquare);
        PostMessageA(hMainWindow, WM_LBUTTONUP, 0, ownSquare);
        PostMessageA(hMainWindow, WM_COMMAND, IDM_SOUND_OFF, 0);
        PostMessageA(hMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, ownSquare);

        send(WM_TIMER, GAME_TIMER_ID);
        EXPECT_EQ(gameState.moveCount, 2) << "the computer's move";
        pumpMessages();
        EXPECT_FALSE(gameSettings.victorySound) << "the menu command is carried out";
        EXPECT_EQ(gameState.moveCount, c.movesAfterQueue);

        // Once the computer has placed, clicks play again.
        if (c.smartComputer) {
            click(10, 10);
            EXPECT_EQ(gameState.moveCount, 3);
        }
    }
}

TEST_F(FrontEndTest, AClickOnAFinishedGameIsIgnored)
{
    gameSettings.playerTwoIsComputer = 0;
    playOn("R1 . . . . . / . . . . . . / . . . . . . / . . . . . . / . . . . . R1*");
    // Two placements made, only Player 1's pieces left: Player 1 has won.
    gameState.history.assign(2, *gameState.currentBoard);
    gameState.moveCount = 2;

    click(100, 100);
    EXPECT_EQ(occupiedSquares().size(), 2u);
    EXPECT_EQ(gameState.moveCount, 2);
}

TEST_F(FrontEndTest, AWindowTooSmallForTheBoardShowsBlackAndIgnoresClicks)
{
    ASSERT_TRUE(resizeClient(200, 153));
    // More squares than pixels in one direction: a square size of 0 there.
    const std::pair<std::int16_t, std::int16_t> sizes[] = {{300, 5}, {6, 200}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.first << " by " << size.second);
        gameSettings.boardWidth = size.first;
        gameSettings.boardHeight = size.second;
        gameState.currentBoard = std::make_unique<Board>(size.first, size.second);
        click(10, 10);
        EXPECT_EQ(gameState.moveCount, 0);

        renderBoard();
        const WindowPicture picture;
        EXPECT_TRUE(picture.isPlain({0, 0, picture.width(), picture.height()}, BLACK));
    }
}

TEST_F(FrontEndTest, ResizingRedrawsTheBoardAtTheNewSquareSize)
{
    playOn(EMPTY_6_BY_5);
    const struct {
        int width, height;
        int squareWidth;
    } sizes[] = {{200, 153, 33}, {260, 203, 43}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " by " << size.height);
        ASSERT_TRUE(resizeClient(size.width, size.height));
        UpdateWindow(hMainWindow);
        const WindowPicture picture;
        EXPECT_EQ(picture.at(size.squareWidth, 15), BLACK) << "the grid line left of column 1";
        EXPECT_EQ(picture.at(size.squareWidth + 1, 15), WHITE);
        EXPECT_EQ(picture.at(size.width - 1, 15), BLACK) << "the strip right of the board";
    }
}

TEST_F(FrontEndTest, ARepaintThatErasesTheBackgroundStillShowsTheBoard)
{
    // Uncovering or resizing the window on Windows asks for an erase before
    // the paint; the white class background must not end up over the board.
    playOn(EMPTY_6_BY_5);
    InvalidateRect(hMainWindow, nullptr, TRUE);
    UpdateWindow(hMainWindow);
    const WindowPicture picture;
    EXPECT_EQ(picture.at(65, 15), BLACK) << "the grid line left of column 1";
    EXPECT_EQ(picture.at(picture.width() - 1, 15), BLACK) << "the strip right of the board";

    // Before the first game there is no board, and the window stays white.
    gameState = GameState();
    InvalidateRect(hMainWindow, nullptr, TRUE);
    UpdateWindow(hMainWindow);
    const WindowPicture blank;
    EXPECT_EQ(blank.at(65, 15), WHITE);
}

TEST_F(FrontEndTest, ClosingTheWindowAsksTheExitQuestionAndNoKeepsIt)
{
    catcher.answers = {IDNO};
    EXPECT_EQ(send(WM_CLOSE), 0);
    pumpMessages(); // the Exit command that closing posts

    const std::vector<SeenBox> expected = {{"Zarnith", "Are you sure you want to leave the game?",
                                            hMainWindow, MB_ICONQUESTION | MB_YESNO}};
    EXPECT_EQ(catcher.boxes, expected);
    EXPECT_TRUE(IsWindow(hMainWindow));
}

TEST_F(FrontEndTest, ExitAnsweredYesDestroysTheWindowAndEndsTheMessageLoop)
{
    catcher.answers = {IDYES};
    command(IDM_EXIT);

    EXPECT_EQ(catcher.boxes.size(), 1u);
    EXPECT_FALSE(IsWindow(hMainWindow));
    MSG quit;
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(FrontEndTest, TwoComputersPlayAGameToItsEndThroughTimerTicks)
{
    seedRandom(20020614);
    gameSettings.playerOneIsComputer = 1;
    gameSettings.smartComputer = false;
    gameSettings.victorySound = false;
    gameSettings.boardWidth = 3;
    gameSettings.boardHeight = 3;
    startNewGame();

    for (int tick = 0; tick < 5000 && catcher.boxes.empty(); ++tick)
        send(WM_TIMER, GAME_TIMER_ID);

    ASSERT_EQ(catcher.boxes.size(), 1u);
    const SeenBox& box = catcher.boxes[0];
    const int winner = box.text == "Player 1 is victorious!"   ? 0
                       : box.text == "Player 2 is victorious!" ? 1
                                                               : -1;
    ASSERT_NE(winner, -1) << box.text;
    EXPECT_EQ(box.caption, "Zarnith");
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(box.owner, hMainWindow);
    EXPECT_EQ(gameState.winTally[winner], 1);
    EXPECT_EQ(gameState.winTally[1 - winner], 0);

    const std::int32_t moves = gameState.moveCount;
    for (int tick = 0; tick < 3; ++tick)
        send(WM_TIMER, GAME_TIMER_ID);
    EXPECT_EQ(gameState.moveCount, moves);
    EXPECT_EQ(catcher.boxes.size(), 1u);
}

TEST_F(FrontEndTest, ReleasingResourcesFreesTheBoardAndThePieceImages)
{
    playOn(EMPTY_6_BY_5);
    releaseResources();

    EXPECT_FALSE(gameState.currentBoard);
    EXPECT_EQ(GetObjectType(bmpPlayer1), 0u);
    EXPECT_EQ(GetObjectType(bmpPlayer2), 0u);
    EXPECT_EQ(GetObjectType(bmpReplay), 0u);
    loadPieceImagesAndCursors(); // for the tests that follow
}

TEST_F(FrontEndTest, WithoutAMainWindowStartUpSaysSoAndFails)
{
    // A class that is not registered is one way for the window to fail.
    DestroyWindow(hMainWindow);
    // The quit that destroying the window posted would end the box at once.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ASSERT_TRUE(UnregisterClassA("ZarnithMainWindow", hAppInstance));
    createMainWindow();
    const bool created = hMainWindow != nullptr;
    const int exitCode = failWithoutMainWindow();
    registerMainWindowClass(); // for the tests that follow
    const bool imagesFreed = GetObjectType(bmpPlayer1) == 0;
    loadPieceImagesAndCursors();

    EXPECT_FALSE(created);
    EXPECT_NE(exitCode, 0);
    EXPECT_TRUE(imagesFreed);
    const SeenBox expected{"Zarnith", "Zarnith can't start: its window could not be created.",
                           nullptr, MB_OK | MB_ICONERROR};
    EXPECT_EQ(catcher.boxes, std::vector<SeenBox>{expected});
}
