#include "web/MenuCommands.h"

#include "game/GameState.h"
#include "ui/MenuCommands.h"
#include "web/EventLoop.h"
#include "web/GameTimer.h"
#include "web/MenuBar.h"
#include "web/MessageBox.h"
#include "web/NewGameDialog.h"
#include "web/PageBridge.h"

#include <cstdint>

namespace {

// The page's side of the menu commands (ui/MenuCommands.h).
struct BrowserMenuActions {
    int showBox(const char* text, const char* caption, unsigned style) const
    {
        return ::showBox(text, caption, style);
    }

    void checkMenuItem(int command, bool checked) const { ::checkMenuItem(command, checked); }

    void restartGameTimer(std::uint32_t period) const { startGameTimer(period); }

    bool runNewGameDialog(BoardSize& chosen) const { return ::runNewGameDialog(chosen); }

    // A new tab with the rules; a blocked pop-up is the browser refusing.
    bool openRulesDocument() const { return pageOpenRules() != 0; }

    // The game ends on the page: the timer stops, the board is freed, and
    // the event loop ends.
    void quit() const
    {
        startGameTimer(0);
        gameState = GameState();
        endMainLoop();
    }
};

} // namespace

void runMenuCommand(int command)
{
    runMenuCommand(BrowserMenuActions(), command);
}
