#include "web/NewGameDialog.h"

#include "game/GameState.h"
#include "ui/CommandIds.h"
#include "ui/BoardSizeCheck.h"
#include "ui/DialogNumber.h"
#include "ui/MessageBoxStyles.h"
#include "web/BrowserLimits.h"
#include "web/DialogWindow.h"
#include "web/EventLoop.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"
#include "web/ResourceTables.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int OK_BUTTON = 1;     // IDOK
constexpr int CANCEL_BUTTON = 2; // IDCANCEL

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
    showDialogWindow(dialog, NEW_GAME_DIALOG);
    showSettings(dialog);
    focusFirstTabStop(dialog, NEW_GAME_DIALOG);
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
