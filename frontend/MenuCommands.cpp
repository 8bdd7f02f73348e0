#include "frontend/MenuCommands.h"

#include "frontend/Globals.h"
#include "frontend/ModalWindows.h"
#include "frontend/NewGameDialog.h"
#include "frontend/RulesDocument.h"
#include "game/GameState.h"
#include "game/Replay.h"
#include "game/Turns.h"
#include "resources/resource.h"
#include "ui/MenuBoxes.h"
#include "ui/TimerPeriods.h"

#include <shellapi.h>

#include <string>

namespace {

// The shared boxes carry the Win32 flags' values.
static_assert(MESSAGE_OK == MB_OK && MESSAGE_YES_NO_QUESTION == (MB_YESNO | MB_ICONQUESTION) &&
                  MESSAGE_OK_INFORMATION == (MB_OK | MB_ICONINFORMATION) &&
                  MESSAGE_OK_ERROR == (MB_OK | MB_ICONERROR) &&
                  MESSAGE_OK_WARNING == (MB_OK | MB_ICONWARNING),
              "message box styles match the Win32 flags");
static_assert(MESSAGE_RESULT_OK == IDOK && MESSAGE_RESULT_YES == IDYES && MESSAGE_RESULT_NO == IDNO,
              "message box results match the Win32 answers");

int showBox(HWND window, const MessageBoxText& box)
{
    const ModalWindowScope open;
    return MessageBoxA(window, box.text, box.caption, box.style);
}

void checkItem(HWND window, UINT item, bool checked)
{
    CheckMenuItem(GetMenu(window), item, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Moves the speed check mark and restarts the timer, even at the same
// speed: the next tick then comes one full period later.
void setSpeed(HWND window, UINT chosen, UINT period)
{
    checkItem(window, IDM_SPEED_SLOW, chosen == IDM_SPEED_SLOW);
    checkItem(window, IDM_SPEED_MEDIUM, chosen == IDM_SPEED_MEDIUM);
    checkItem(window, IDM_SPEED_FAST, chosen == IDM_SPEED_FAST);
    KillTimer(window, GAME_TIMER_ID);
    SetTimer(window, GAME_TIMER_ID, period, nullptr);
}

void setVictorySound(HWND window, bool on)
{
    checkItem(window, IDM_SOUND_ON, on);
    checkItem(window, IDM_SOUND_OFF, !on);
    gameSettings.victorySound = on;
}

void newGame(HWND window)
{
    if (runNewGameDialog(window))
        startNewGame();
}

void exitGame(HWND window)
{
    if (showBox(window, EXIT_QUESTION_BOX) == IDYES)
        DestroyWindow(window);
}

void showStatistics(HWND window)
{
    const std::string text = statisticsText(gameState.winTally[0], gameState.winTally[1]);
    const ModalWindowScope open;
    MessageBoxA(window, text.c_str(), STATISTICS_CAPTION, STATISTICS_STYLE);
}

void openRulesDocument(HWND window)
{
    const std::string location = rulesDocumentLocation();
    const HINSTANCE result =
        ShellExecuteA(window, "open", location.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        showBox(window, BROWSER_FAILURE_BOX);
}

} // namespace

void runMenuCommand(HWND window, int command)
{
    switch (command) {
    case IDM_NEW_GAME:
        newGame(window);
        break;
    case IDM_EXIT:
        exitGame(window);
        break;
    case IDM_SPEED_SLOW:
        setSpeed(window, IDM_SPEED_SLOW, SLOW_TIMER_PERIOD);
        break;
    case IDM_SPEED_MEDIUM:
        setSpeed(window, IDM_SPEED_MEDIUM, MEDIUM_TIMER_PERIOD);
        break;
    case IDM_SPEED_FAST:
        setSpeed(window, IDM_SPEED_FAST, FAST_TIMER_PERIOD);
        break;
    case IDM_STATISTICS:
        showStatistics(window);
        break;
    case IDM_UNDO:
        undoMove();
        break;
    case IDM_REPLAY:
        startReplay();
        break;
    case IDM_HOW_TO_PLAY:
        showBox(window, HOW_TO_PLAY_BOX);
        break;
    case IDM_INTERNET_HELP:
        openRulesDocument(window);
        break;
    case IDM_SOUND_ON:
        setVictorySound(window, true);
        break;
    case IDM_SOUND_OFF:
        setVictorySound(window, false);
        break;
    case IDM_ABOUT:
        showBox(window, ABOUT_BOX);
        break;
    default:
        break;
    }
}
