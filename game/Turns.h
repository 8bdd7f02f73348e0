#pragma once

#include "rules/Board.h"

#include <cstdint>

// The one timer of the main window.
constexpr std::uintptr_t GAME_TIMER_ID = 20020614;

// At least two placements made and only one player's pieces left.
bool isGameOver();
// Whether a left click reaches the game: a board in play, game not over.
bool clickGuardAdmits();
// Whether a timer message reaches the game: a board in play, the game timer,
// and a replay running or the game not over.
bool tickGuardAdmits(std::uintptr_t timerId);

void humanMove(std::int32_t x, std::int32_t y);
void onTimerTick();
void computerMove(Owner owner);
void checkGameOver();
