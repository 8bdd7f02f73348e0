#include "frontend/MenuCommands.h"

#include "frontend/Globals.h"
#include "frontend/NewGameDialog.h"
#include "frontend/RulesDocument.h"
#include "game/GameState.h"
#include "game/Replay.h"
#include "game/Turns.h"
#include "resources/resource.h"

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

const char* const HELP_TEXT =
    "Zarnith is a game of skill. The object of the game is to eliminate all of your "
    "opponent's pieces from the game board.\n\n"
    "Only one player can occupy each cell. You can take over your opponents' cells by making a "
    "cell go critical. A cell goes critical when the number of pieces in a cell equals the "
    "number of adjacent cells. When a cell goes critical, it explode (all pieces are removed "
    "from it), but one extra piece is added to each adjacent cell. All adjacent cells become "
    "your colour.\n\n"
    "Explosions may cause other explosions in a chain reaction, and this is where the fun lies! "
    "The game is over when all cells are the same colour. See \"Internet Help\" for a more "
    "complete description.\n";

const char* const ABOUT_TEXT = "Zarnith game\nWritten by the Zarnith developers\n";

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
    if (DialogBoxParamA(hAppInstance, MAKEINTRESOURCEA(IDD_NEWGAME), window, newGameDialogProc,
                        0) == 1)
        startNewGame();
}

void exitGame(HWND window)
{
    if (MessageBoxA(window, "Are you sure you want to leave the game?", "Zarnith",
                    MB_ICONQUESTION | MB_YESNO) == IDYES)
        DestroyWindow(window);
}

void showStatistics(HWND window)
{
    char text[96];
    std::snprintf(text, sizeof text, "Player 1 wins:\t%d\nPlayer 2 wins:\t%d\n",
                  static_cast<int>(gameState.winTally[0]), static_cast<int>(gameState.winTally[1]));
    MessageBoxA(window, text, "Statistics", MB_ICONINFORMATION);
}

void openRulesDocument(HWND window)
{
    const std::string location = rulesDocumentLocation();
    const HINSTANCE result =
        ShellExecuteA(window, "open", location.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        MessageBoxA(window, "Can't launch web browser", "Game Help", MB_ICONERROR);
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
        MessageBoxA(window, HELP_TEXT, "Game Help", MB_ICONINFORMATION);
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
        MessageBoxA(window, ABOUT_TEXT, "Zarnith", MB_OK);
        break;
    default:
        break;
    }
}
