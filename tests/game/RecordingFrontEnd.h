#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A stand-in for the Win32 front end that records every service the game
// flow calls, in order, as one short string each:
//   "redraw"
//   "box 'Player 1 is victorious!' 'Zarnith' 0x40"   (a null caption: null)
//   "sound winner.wav"
//   "cursor wait", "cursor arrow"
// The search is not recorded: it is placeBestPiece on the board, unless a
// test stands in for it.

// The calls since the last takeFrontEndCalls, which clears the record.
std::vector<std::string> takeFrontEndCalls();
// Calls recorded so far, without clearing.
const std::vector<std::string>& frontEndCalls();

// Runs after each call has been recorded; for a message box, while the box
// is open, as a modal message loop runs the main window meanwhile. Calls
// made from inside the hook run it too, as a box opened under another box
// runs a loop of its own. An empty function removes the hook.
void setFrontEndHook(std::function<void(const std::string& call)> hook);
// A hook that runs only while a message box is open.
void whileMessageBoxOpen(std::function<void(const std::string& box)> whileOpen);

// What the search service does instead of placeBestPiece; an empty function
// restores placeBestPiece.
void setSearchStandIn(std::function<void(Board& board, Owner owner)> search);

// Clears the record and removes the hook and the search's stand-in.
void resetFrontEnd();

// Window messages as the main window procedure handles them: the guard
// first, then the game. Each gives whether the guard let the message in.
bool deliverTick(std::uintptr_t timerId);
bool deliverTick();
bool deliverClick(std::int32_t x, std::int32_t y);
