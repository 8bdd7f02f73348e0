#pragma once

#include <cstdint>
#include <string>

// The whole state of play as a short text, for a front end that keeps it
// between two runs (the browser's storage): the settings, the computer
// speed's timer period, the generator state, the win tally, and the game in
// play as its board size and the squares of its placements in order, from
// which the board and every snapshot are played again. A text starts with
// its version and ends with a check over the rest.
//
// The text of the current game, with the timer period of the chosen speed.
// A replay in progress is saved as ended: the position after the replayed
// placement, with no replay. Empty while a placement is half made (its
// snapshot taken, the placement not yet counted), when there is nothing
// whole to save.
std::string savedGameText(std::uint32_t timerPeriod);

// Puts a saved game in play: settings, tally, generator state, board and
// history, no replay; timerPeriod receives the saved speed's period. Sides
// above maxBoardSide are refused, as the New Game dialog would refuse them.
// The text is trusted in nothing: anything but a whole text of this version
// with its check right, every number in its range and every placement legal
// in turn on a game not yet won gives false and changes nothing. Neither
// redraws nor restarts the timer: the front end does both.
bool restoreSavedGame(const std::string& text, std::int32_t maxBoardSide,
                      std::uint32_t& timerPeriod);
