#pragma once

// The game kept in the browser's storage, so that a reload or a closed tab
// comes back to it: restored once at start-up, stored again whenever the
// page is about to wait and the game has changed, forgotten at Exit (which
// ends the game: the next visit starts afresh).
//
// Restores the stored game if there is one the saved-game check accepts
// (anything else is ignored): settings, tally, generator, the game in play,
// the speed and sound menus' marks and the timer, then the picture.
void restoreStoredGame();
// Stores the game if it differs from what was stored last and is whole (not
// in the middle of a placement).
void storeGameIfChanged();
// Removes the stored game, and stores nothing more.
void forgetStoredGame();
