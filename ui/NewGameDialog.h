#pragma once

#include <cstdint>
#include <string>

// What the New Game dialog does, whatever shows it: the controls it fills
// from the settings when it opens, what its OK checks and stores, and when
// the chosen board size is stored.

struct BoardSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The controls of an open New Game dialog (identifiers of ui/CommandIds.h),
// as a front end sets and reads them. `dialog` is the front end's own
// handle of the dialog, handed to every function.
struct DialogControls {
    void* dialog;
    // Puts the check on a radio button or the check box.
    void (*check)(void* dialog, int control);
    bool (*isChecked)(void* dialog, int control);
    void (*setText)(void* dialog, int control, const std::string& text);
    // The whole text of an edit field, in UTF-8.
    std::string (*text)(void* dialog, int control);
    // A warning box owned by the dialog, without a caption of its own (the
    // system's default shows); returns when it is closed.
    void (*showWarning)(void* dialog, const char* text, unsigned style);
};

// When the dialog opens: the player kinds, the board size and the
// intelligence of gameSettings. The intelligence box is only ever checked:
// unchecked is how the dialog starts.
void showDialogSettings(const DialogControls& controls);

// OK: stores the player kinds and the intelligence at once, at every press,
// then reads the board size and checks it against the bounds (at most
// `maxSide` squares a side). An accepted size goes to `chosen` (true); a
// refused one is warned about, and the dialog stays open (false).
bool acceptDialogSettings(const DialogControls& controls, std::int32_t maxSide, BoardSize& chosen);

// Once the dialog has ended with an accepted OK, right before the new game
// starts: the chosen size becomes the setting. Not earlier, at the OK
// itself: a victory box opened over the dialog holds the dialog's end back
// after its OK, and until then the board in play must be drawn and clicked
// at its own size.
void storeBoardSize(const BoardSize& chosen);
