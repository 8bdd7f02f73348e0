#include "web/NewGameDialog.h"

#include "ui/BoardLimits.h"
#include "ui/CommandIds.h"
#include "web/EventLoop.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"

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

// The dialog's controls for the shared dialog logic (ui/NewGameDialog.h).
struct BrowserDialogControls {
    int dialog;

    void check(int control) const { pageSetButtonCheck(dialog, control, 1); }

    bool isChecked(int control) const { return pageButtonChecked(dialog, control) != 0; }

    void setText(int control, const std::string& text) const
    {
        pageSetControlText(dialog, control, text.c_str());
    }

    std::string text(int control) const
    {
        char* field = pageControlText(dialog, control);
        std::string copy = field ? field : "";
        std::free(field);
        return copy;
    }

    // The page shows the box over the open dialog, which takes no input
    // meanwhile.
    void showWarning(const char* warning, unsigned style) const
    {
        showBox(warning, nullptr, style);
    }
};

} // namespace

bool runNewGameDialog(BoardSize& chosen)
{
    const int dialog = nextModalNumber();
    pageOpenDialog(dialog, "New Game", DIALOG_WIDTH, DIALOG_HEIGHT, OK_BUTTON, CANCEL_BUTTON);
    for (const DialogControl& control : CONTROLS)
        pageAddDialogControl(dialog, control.kind, control.identifier, control.text, control.x,
                             control.y, control.width, control.height, control.group);
    pageShowDialog(dialog);
    const BrowserDialogControls controls{dialog};
    showDialogSettings(controls);
    pageFocusControl(dialog, IDC_P1_HUMAN);
    bool accepted = false;
    for (;;) {
        const int control = waitForAnswer(dialog);
        if (control == CANCEL_BUTTON)
            break;
        if (control == OK_BUTTON &&
            acceptDialogSettings(controls, BROWSER_MAX_BOARD_SIDE, chosen)) {
            accepted = true;
            break;
        }
    }
    pageCloseDialog(dialog);
    return accepted;
}
