#pragma once

#include "game/GameState.h"
#include "ui/BoardSizeCheck.h"
#include "ui/CommandIds.h"

#include <cstdint>
#include <string>

// What the New Game dialog does, whatever shows it: the controls it fills
// from the settings when it opens, what its OK checks and stores, and when
// the chosen board size is stored.
//
// A front end hands its dialog in as an object (holding its own handle of
// the dialog) with these functions on the controls of ui/CommandIds.h:
//
//   void check(int control) const;    // the check on a radio button or box
//   bool isChecked(int control) const;
//   void setText(int control, const std::string& text) const;
//   std::string text(int control) const;    // an edit field's, in UTF-8
//   // A box owned by the dialog, without a caption of its own (the
//   // system's default shows); returns when it is closed.
//   void showWarning(const char* text, unsigned style) const;
//
// A table that the compiler resolves rather than one of function pointers:
// in the browser a box waits in a nested event loop, and the page is built
// so that no such wait passes through a call by pointer (which keeps the
// search fast).

struct BoardSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The size's texts read and checked against the bounds: an accepted size
// goes to `chosen` and the warning is empty; otherwise the warning to show.
std::string readBoardSize(const std::string& width, const std::string& height, std::int32_t maxSide,
                          BoardSize& chosen);

// Once the dialog has ended with an accepted OK, right before the new game
// starts: the chosen size becomes the setting. Not earlier, at the OK
// itself: a victory box opened over the dialog holds the dialog's end back
// after its OK, and until then the board in play must be drawn and clicked
// at its own size.
void storeBoardSize(const BoardSize& chosen);

// When the dialog opens: the player kinds, the board size and the
// intelligence of gameSettings. The intelligence box is only ever checked:
// unchecked is how the dialog starts.
template <typename Controls> void showDialogSettings(const Controls& controls)
{
    controls.check(gameSettings.playerOneIsComputer ? IDC_P1_COMPUTER : IDC_P1_HUMAN);
    controls.check(gameSettings.playerTwoIsComputer ? IDC_P2_COMPUTER : IDC_P2_HUMAN);
    controls.setText(IDC_WIDTH, std::to_string(gameSettings.boardWidth));
    controls.setText(IDC_HEIGHT, std::to_string(gameSettings.boardHeight));
    if (gameSettings.smartComputer)
        controls.check(IDC_SMART);
}

// OK: stores the player kinds and the intelligence at once, at every
// press, then reads the board size and checks it against the bounds (at
// most `maxSide` squares a side). An accepted size goes to `chosen` (true);
// a refused one is warned about, and the dialog stays open (false).
template <typename Controls>
bool acceptDialogSettings(const Controls& controls, std::int32_t maxSide, BoardSize& chosen)
{
    gameSettings.playerOneIsComputer = controls.isChecked(IDC_P1_HUMAN) ? 0 : 1;
    gameSettings.playerTwoIsComputer = controls.isChecked(IDC_P2_HUMAN) ? 0 : 1;
    gameSettings.smartComputer = controls.isChecked(IDC_SMART);
    const std::string warning =
        readBoardSize(controls.text(IDC_WIDTH), controls.text(IDC_HEIGHT), maxSide, chosen);
    if (warning.empty())
        return true;
    controls.showWarning(warning.c_str(), BOARD_SIZE_WARNING_STYLE);
    return false;
}
