// What reaches the main window while a message box or the New Game dialog
// of the game is open: ticks and paint requests go on, menu commands and
// clicks that reach it anyway (posted by another program, or once the
// dialog has re-enabled its owner) are ignored.
#include "tests/frontend/FrontEndFixture.h"

#include "game/GameState.h"
#include "game/Turns.h"
#include "resources/resource.h"
#include "tests/support/BoardPicture.h"

#include <memory>
#include <string>

namespace {

// More than enough to overflow the stack if each one opened a nested box.
constexpr int POSTED_COMMANDS = 2000;

void postCommandsAndClicks(int count)
{
    for (int i = 0; i < count; ++i) {
        PostMessageA(hMainWindow, WM_COMMAND, i % 2 ? IDM_ABOUT : IDM_NEW_GAME, 0);
        PostMessageA(hMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    }
}

// Two computers, and Player 1's next move, whichever it is, takes Player 2's
// last square: every square of a 2 by 2 board is full with two pieces.
void gameOneMoveFromItsEnd()
{
    gameSettings.playerOneIsComputer = 1;
    gameSettings.playerTwoIsComputer = 1;
    gameSettings.smartComputer = false;
    gameState.currentBoard = std::make_unique<Board>(2, 2);
    *gameState.currentBoard->cellAt(0, 0) = OWNER_PLAYER1 | 1;
    *gameState.currentBoard->cellAt(1, 0) = OWNER_PLAYER2 | 1;
    *gameState.currentBoard->cellAt(0, 1) = OWNER_PLAYER1 | 1;
    *gameState.currentBoard->cellAt(1, 1) = OWNER_PLAYER1 | 1 | CELL_LAST_MOVE;
    gameSettings.boardWidth = 2;
    gameSettings.boardHeight = 2;
    gameState.history.assign(2, *gameState.currentBoard);
    gameState.moveCount = 2;
}

void tick()
{
    SendMessageA(hMainWindow, WM_TIMER, GAME_TIMER_ID, 0);
}

} // namespace

TEST_F(FrontEndTest, CommandsAndClicksPostedUnderAnOpenBoxAreIgnored)
{
    playOn("R1 . . / . . . / . . B1");
    gameSettings.playerOneIsComputer = 0;
    gameSettings.playerTwoIsComputer = 0;
    const Board before = *gameState.currentBoard;
    catcher.whileBoxOpen = [](HWND) { postCommandsAndClicks(POSTED_COMMANDS); };
    command(IDM_HOW_TO_PLAY);
    ASSERT_EQ(catcher.boxes.size(), 1u) << "a posted command opened a box under the open one";
    EXPECT_TRUE(sameBoard(*gameState.currentBoard, before)) << "a posted click placed a piece";

    // Once the box is closed, the window takes commands and clicks again.
    catcher.whileBoxOpen = nullptr;
    click(5, 5);
    EXPECT_EQ(gameState.moveCount, 1);
    command(IDM_ABOUT);
    EXPECT_EQ(catcher.boxes.size(), 2u);
}

TEST_F(FrontEndTest, TheGameGoesOnUnderAnOpenBox)
{
    playOn(". . . / . . . / . . .");
    gameSettings.playerOneIsComputer = 1;
    gameSettings.smartComputer = false;
    catcher.whileBoxOpen = [](HWND) { PostMessageA(hMainWindow, WM_TIMER, GAME_TIMER_ID, 0); };
    command(IDM_STATISTICS);
    EXPECT_EQ(gameState.moveCount, 1) << "the tick under the box made no computer move";
}

TEST_F(FrontEndTest, AVictoryBoxLeftOpenAfterTheNewGameDialogEndsHoldsTheGameStill)
{
    // The dialog is open when a tick ends the game; its victory box opens on
    // top, and the dialog is answered OK first. Ending the dialog enables
    // the main window again while the box is still open.
    gameOneMoveFromItsEnd();
    bool mainWindowEnabledUnderBox = false;
    int shownWidth = 0;
    int boardWidth = 0;
    HWND newGameDialog = nullptr;
    catcher.onDialog = [&](HWND dialog) {
        newGameDialog = dialog;
        SetDlgItemTextA(dialog, IDC_WIDTH, "7");
        SetDlgItemTextA(dialog, IDC_HEIGHT, "6");
        tick();
    };
    bool answered = false;
    catcher.whileBoxOpen = [&](HWND) {
        if (answered)
            return;
        answered = true;
        // OK, as the dialog's OK button sends it.
        SendMessageA(newGameDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(newGameDialog, IDOK)));
        mainWindowEnabledUnderBox = IsWindowEnabled(hMainWindow) != FALSE;
        // What the renderer and the click mapping go by, and the board.
        shownWidth = gameSettings.boardWidth;
        boardWidth = gameState.currentBoard->getWidth();
        postCommandsAndClicks(POSTED_COMMANDS);
        PostMessageA(hMainWindow, WM_PAINT, 0, 0);
    };
    command(IDM_NEW_GAME);

    ASSERT_EQ(catcher.boxes.size(), 1u) << "something opened a box under the victory box";
    EXPECT_EQ(catcher.boxes[0].text, "Player 1 is victorious!");
    EXPECT_TRUE(mainWindowEnabledUnderBox) << "Wine keeps the owner disabled after all";
    EXPECT_EQ(shownWidth, boardWidth) << "the board was shown at a size that is not its own";
    EXPECT_EQ(gameState.winTally[0], 1);
    // The confirmed dialog starts its game once the box is closed.
    ASSERT_TRUE(gameState.currentBoard);
    EXPECT_EQ(gameState.currentBoard->getWidth(), 7);
    EXPECT_EQ(gameState.currentBoard->getHeight(), 6);
    EXPECT_EQ(gameState.moveCount, 0);
    EXPECT_EQ(gameSettings.boardWidth, 7);
}
