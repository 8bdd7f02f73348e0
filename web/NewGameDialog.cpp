#include "web/NewGameDialog.h"

#include "ui/BoardLimits.h"
#include "ui/CommandIds.h"
#include "web/DialogWindow.h"
#include "web/EventLoop.h"
#include "web/MessageBox.h"
#include "web/PageBridge.h"
#include "web/ResourceTables.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int OK_BUTTON = 1;     // IDOK
constexpr int CANCEL_BUTTON = 2; // IDCANCEL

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
    showDialogWindow(dialog, NEW_GAME_DIALOG);
    const BrowserDialogControls controls{dialog};
    showDialogSettings(controls);
    focusFirstTabStop(dialog, NEW_GAME_DIALOG);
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
