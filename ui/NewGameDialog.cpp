#include "ui/NewGameDialog.h"

#include "game/GameState.h"
#include "ui/BoardSizeCheck.h"
#include "ui/CommandIds.h"
#include "ui/DialogNumber.h"

void showDialogSettings(const DialogControls& controls)
{
    controls.check(controls.dialog,
                   gameSettings.playerOneIsComputer ? IDC_P1_COMPUTER : IDC_P1_HUMAN);
    controls.check(controls.dialog,
                   gameSettings.playerTwoIsComputer ? IDC_P2_COMPUTER : IDC_P2_HUMAN);
    controls.setText(controls.dialog, IDC_WIDTH, std::to_string(gameSettings.boardWidth));
    controls.setText(controls.dialog, IDC_HEIGHT, std::to_string(gameSettings.boardHeight));
    if (gameSettings.smartComputer)
        controls.check(controls.dialog, IDC_SMART);
}

bool acceptDialogSettings(const DialogControls& controls, std::int32_t maxSide, BoardSize& chosen)
{
    gameSettings.playerOneIsComputer = controls.isChecked(controls.dialog, IDC_P1_HUMAN) ? 0 : 1;
    gameSettings.playerTwoIsComputer = controls.isChecked(controls.dialog, IDC_P2_HUMAN) ? 0 : 1;
    gameSettings.smartComputer = controls.isChecked(controls.dialog, IDC_SMART);
    const std::int32_t width = dialogNumber(controls.text(controls.dialog, IDC_WIDTH));
    const std::int32_t height = dialogNumber(controls.text(controls.dialog, IDC_HEIGHT));
    const std::string warning = boardSizeWarning(width, height, maxSide);
    if (!warning.empty()) {
        controls.showWarning(controls.dialog, warning.c_str(), BOARD_SIZE_WARNING_STYLE);
        return false;
    }
    chosen.width = width;
    chosen.height = height;
    return true;
}

void storeBoardSize(const BoardSize& chosen)
{
    gameSettings.boardWidth = chosen.width;
    gameSettings.boardHeight = chosen.height;
}
