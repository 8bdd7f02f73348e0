#include "web/NewGameDialog.h"

#include "game/GameState.h"
#include "ui/CommandIds.h"
#include "ui/BoardSizeCheck.h"
#include "ui/DialogNumber.h"
#include "ui/MessageBoxStyles.h"
#include "web/BrowserLimits.h"
#include "web/EventLoop.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int OK_BUTTON = 1;     // IDOK
constexpr int CANCEL_BUTTON = 2; // IDCANCEL

// The controls of the dialog template, in its order (the tab order), with
// positions and sizes in dialog units. Radio buttons of one group share a
// number.
struct DialogControl {
    const char* kind;
    int identifier;
    const char* text;
    int x, y, width, height;
    int group;
};

const DialogControl CONTROLS[] = {
    {"radio", IDC_P1_HUMAN, "Human", 15, 17, 39, 10, 1},
    {"radio", IDC_P1_COMPUTER, "Computer", 15, 30, 46, 10, 1},
    {"radio", IDC_P2_HUMAN, "Human", 93, 17, 39, 10, 2},
    {"radio", IDC_P2_COMPUTER, "Computer", 93, 30, 46, 10, 2},
    {"edit", IDC_WIDTH, "", 67, 61, 18, 14, 0},
    {"edit", IDC_HEIGHT, "", 94, 61, 18, 14, 0},
    {"check", IDC_SMART, "Enable computer intelligence", 7, 82, 107, 10, 0},
    {"default-button", OK_BUTTON, "OK", 95, 111, 50, 14, 0},
    {"button", CANCEL_BUTTON, "Cancel", 149, 111, 50, 14, 0},
    {"group", IDC_STATIC, "Player 1", 7, 7, 60, 39, 0},
    {"group", IDC_STATIC, "Player 2", 88, 7, 60, 39, 0},
    {"static", IDC_STATIC, "Board dimensions:", 7, 64, 58, 8, 0},
    {"static", IDC_STATIC, "Width\tHeight", 66, 51, 51, 8, 0},
    {"static", IDC_STATIC, "vs.", 72, 23, 10, 8, 0},
};
constexpr int DIALOG_WIDTH = 206;
constexpr int DIALOG_HEIGHT = 132;

std::string textOf(int dialog, int control)
{
    char* text = pageControlText(dialog, control);
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

void showSettings(int dialog)
{
    pageSetButtonCheck(dialog, gameSettings.playerOneIsComputer ? IDC_P1_COMPUTER : IDC_P1_HUMAN,
                       1);
    pageSetButtonCheck(dialog, gameSettings.playerTwoIsComputer ? IDC_P2_COMPUTER : IDC_P2_HUMAN,
                       1);
    pageSetControlText(dialog, IDC_WIDTH, std::to_string(gameSettings.boardWidth).c_str());
    pageSetControlText(dialog, IDC_HEIGHT, std::to_string(gameSettings.boardHeight).c_str());
    if (gameSettings.smartComputer)
        pageSetButtonCheck(dialog, IDC_SMART, 1);
}

// The player kinds and intelligence are stored at every OK, the board size
// only when it is accepted; a rejected size leaves the dialog open.
bool acceptSettings(int dialog)
{
    gameSettings.playerOneIsComputer = pageButtonChecked(dialog, IDC_P1_HUMAN) ? 0 : 1;
    gameSettings.playerTwoIsComputer = pageButtonChecked(dialog, IDC_P2_HUMAN) ? 0 : 1;
    gameSettings.smartComputer = pageButtonChecked(dialog, IDC_SMART) != 0;
    const std::int32_t width = dialogNumber(textOf(dialog, IDC_WIDTH));
    const std::int32_t height = dialogNumber(textOf(dialog, IDC_HEIGHT));
    const std::string warning = boardSizeWarning(width, height, BROWSER_MAX_BOARD_SIDE);
    if (!warning.empty()) {
        showBox(warning.c_str(), nullptr, BOARD_SIZE_WARNING_STYLE);
        return false;
    }
    gameSettings.boardWidth = width;
    gameSettings.boardHeight = height;
    return true;
}

} // namespace

int runNewGameDialog()
{
    const int dialog = nextModalNumber();
    pageOpenDialog(dialog, "New Game", DIALOG_WIDTH, DIALOG_HEIGHT, OK_BUTTON, CANCEL_BUTTON);
    for (const DialogControl& control : CONTROLS)
        pageAddDialogControl(dialog, control.kind, control.identifier, control.text, control.x,
                             control.y, control.width, control.height, control.group);
    pageShowDialog(dialog);
    showSettings(dialog);
    pageFocusControl(dialog, IDC_P1_HUMAN);
    int result = 0;
    for (;;) {
        const int control = waitForAnswer(dialog);
        if (control == CANCEL_BUTTON)
            break;
        if (control == OK_BUTTON && acceptSettings(dialog)) {
            result = 1;
            break;
        }
    }
    pageCloseDialog(dialog);
    return result;
}
