#include "frontend/NewGameDialog.h"

#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"
#include "game/BoardLimits.h"
#include "game/GameState.h"
#include "resources/resource.h"
#include "ui/BoardSizeCheck.h"
#include "ui/DialogNumber.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct BoardSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

void check(HWND dialog, int control)
{
    SendDlgItemMessageA(dialog, control, BM_SETCHECK, BST_CHECKED, 0);
}

bool isChecked(HWND dialog, int control)
{
    return SendDlgItemMessageA(dialog, control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The field's whole text, however long, as UTF-8.
std::string controlText(HWND dialog, int control)
{
    HWND field = GetDlgItem(dialog, control);
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    wide.resize(
        static_cast<std::size_t>(GetWindowTextW(field, &wide[0], static_cast<int>(wide.size()))));
    if (wide.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size,
                        nullptr, nullptr);
    return text;
}

// Read by the rule both editions share rather than by GetDlgItemInt, whose
// implementations differ on full-width digits and on long texts.
std::int32_t readNumber(HWND dialog, int control)
{
    return dialogNumber(controlText(dialog, control));
}

void showSettings(HWND dialog)
{
    check(dialog, gameSettings.playerOneIsComputer ? IDC_P1_COMPUTER : IDC_P1_HUMAN);
    check(dialog, gameSettings.playerTwoIsComputer ? IDC_P2_COMPUTER : IDC_P2_HUMAN);
    SetDlgItemInt(dialog, IDC_WIDTH, static_cast<UINT>(gameSettings.boardWidth), TRUE);
    SetDlgItemInt(dialog, IDC_HEIGHT, static_cast<UINT>(gameSettings.boardHeight), TRUE);
    if (gameSettings.smartComputer)
        check(dialog, IDC_SMART);
}

// The player kinds and intelligence are stored at every OK; an accepted
// board size goes to the caller, a rejected one leaves the dialog open.
void acceptSettings(HWND dialog)
{
    gameSettings.playerOneIsComputer = isChecked(dialog, IDC_P1_HUMAN) ? 0 : 1;
    gameSettings.playerTwoIsComputer = isChecked(dialog, IDC_P2_HUMAN) ? 0 : 1;
    gameSettings.smartComputer = isChecked(dialog, IDC_SMART);
    const std::int32_t width = readNumber(dialog, IDC_WIDTH);
    const std::int32_t height = readNumber(dialog, IDC_HEIGHT);
    const std::string warning = boardSizeWarning(width, height, MAX_BOARD_SIDE);
    if (!warning.empty()) {
        MessageBoxA(dialog, warning.c_str(), nullptr, BOARD_SIZE_WARNING_STYLE);
        return;
    }
    auto* chosen = reinterpret_cast<BoardSize*>(GetWindowLongPtrA(dialog, DWLP_USER));
    chosen->width = width;
    chosen->height = height;
    EndDialog(dialog, 1);
}

} // namespace

bool runNewGameDialog(HWND owner)
{
    BoardSize chosen;
    {
        const ModalWindowScope open;
        if (DialogBoxParamA(hAppInstance, MAKEINTRESOURCEA(IDD_NEWGAME), owner, newGameDialogProc,
                            reinterpret_cast<LPARAM>(&chosen)) != 1)
            return false;
    }
    gameSettings.boardWidth = chosen.width;
    gameSettings.boardHeight = chosen.height;
    return true;
}

INT_PTR CALLBACK newGameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        showSettings(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            acceptSettings(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
