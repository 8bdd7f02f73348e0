#include "frontend/NewGameDialog.h"

#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"
#include "resources/resource.h"
#include "ui/BoardLimits.h"

#include <cstddef>
#include <string>

namespace {

// The dialog's controls for the shared dialog logic (ui/NewGameDialog.h).
struct Win32DialogControls {
    HWND dialog;

    void check(int control) const
    {
        SendDlgItemMessageA(dialog, control, BM_SETCHECK, BST_CHECKED, 0);
    }

    bool isChecked(int control) const
    {
        return SendDlgItemMessageA(dialog, control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void setText(int control, const std::string& text) const
    {
        SetDlgItemTextA(dialog, control, text.c_str());
    }

    // The field's whole text, however long, as UTF-8, for the rule that
    // both editions read their numbers by (ui/DialogNumber.h) rather than
    // by GetDlgItemInt, whose implementations differ on full-width digits
    // and on long texts.
    std::string text(int control) const
    {
        HWND field = GetDlgItem(dialog, control);
        std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
        wide.resize(static_cast<std::size_t>(
            GetWindowTextW(field, &wide[0], static_cast<int>(wide.size()))));
        if (wide.empty())
            return std::string();
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], size,
                            nullptr, nullptr);
        return utf8;
    }

    void showWarning(const char* warning, unsigned style) const
    {
        MessageBoxA(dialog, warning, nullptr, style);
    }
};

} // namespace

bool runNewGameDialog(BoardSize& chosen)
{
    const ModalWindowScope open;
    return DialogBoxParamA(hAppInstance, MAKEINTRESOURCEA(IDD_NEWGAME), hMainWindow,
                           newGameDialogProc, reinterpret_cast<LPARAM>(&chosen)) == 1;
}

INT_PTR CALLBACK newGameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        showDialogSettings(Win32DialogControls{dialog});
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            auto* chosen = reinterpret_cast<BoardSize*>(GetWindowLongPtrA(dialog, DWLP_USER));
            if (acceptDialogSettings(Win32DialogControls{dialog}, MAX_BOARD_SIDE, *chosen))
                EndDialog(dialog, 1);
            return TRUE;
        }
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
