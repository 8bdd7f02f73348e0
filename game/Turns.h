#pragma once

#include "rules/Board.h"

#include <cstdint>

// The one timer of the main window.
constexpr std::uintptr_t GAME_TIMER_ID = 20020614;

// At least two placements made and only one player's pieces left. Needs a
// board in play; nothing stores the answer, every caller asks afresh.
bool isGameOver();
// Whether a left click reaches the game: a board in play, game not over.
bool clickGuardAdmits();
// Whether a timer message reaches the game: a board in play, the game timer,
// and a replay running or the game not over.
bool tickGuardAdmits(std::uintptr_t timerId);

// A click on square (x, y), after the click guard; x and y lie on the board.
// Does nothing at all during a replay. Otherwise places for the player to
// move if that player is human (an illegal square leaves no snapshot and
// counts nothing), then always redraws and checks for the end of the game.
void humanMove(std::int32_t x, std::int32_t y);
// A tick of the game timer, after the tick guard: advances a running replay
// by one stage, or makes one placement for a computer to move, or does
// nothing when a human is to move. The player kinds are read at each tick.
void onTimerTick();
// One placement for owner, which must be the player to move: a snapshot,
// then the search (wait cursor meanwhile) or a random move by the setting,
// one more counted move, a redraw and the check for the end of the game.
void computerMove(Owner owner);
// When at least two placements are made and one player is left: the
// victory sound by the loser's kind (if sounds are on), the victory box,
// and, once the box is closed, one more win in the tally. Otherwise nothing.
void checkGameOver();
