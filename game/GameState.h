#pragma once

#include "rules/Board.h"

#include <cstdint>
#include <memory>
#include <vector>

// The choices of the New Game dialog and the menu. The game flow reads each
// field when it needs it, so a change governs the running game from the next
// tick or click; only the board size waits for the next new game.
struct GameSettings {
    std::int32_t boardWidth = 6;
    std::int32_t boardHeight = 5;
    std::int32_t playerOneIsComputer = 0;
    std::int32_t playerTwoIsComputer = 1;
    bool smartComputer = true;
    bool victorySound = true;
};

// The game in progress. history[i] is the position after i counted
// placements, so moveCount always equals history.size().
struct GameState {
    std::unique_ptr<Board> currentBoard;
    std::int32_t moveCount = 0;
    std::vector<Board> history;
    std::int32_t replayPhase = 0; // 0: no replay; 1 to 3: replay stages
    std::int32_t replayX = 0;
    std::int32_t replayY = 0;
    std::int32_t winTally[2] = {0, 0}; // wins of Player 1, of Player 2
};

extern GameSettings gameSettings;
extern GameState gameState;

// OWNER_PLAYER1 when moveCount is even, OWNER_PLAYER2 when it is odd; the
// last counted placement was made by the other one.
Owner playerToMove();
// Whether the flag of that player says it is played by the computer; false
// for anything that is not a player.
bool isComputer(Owner player);

// A fresh empty board of the size in gameSettings (sides below 1 become 1),
// no moves, no history, no replay, then a redraw. The win tally, the
// settings and the timer are left as they are.
void startNewGame();
// Appends a deep copy of the board in play to the history, just before a
// placement; a board must be in play.
void pushHistory();
// Withdraws the last snapshot after a placement that was refused; the board
// and moveCount stay as they are.
void discardLastSnapshot();
// Makes the last snapshot the board in play again and drops it from the
// history, one move fewer; does nothing on an empty history and never
// redraws.
void popHistory();
// The Undo command: refused with its error box (nothing changes) with no
// snapshot or during a replay; otherwise takes back one placement, and a
// second one when a computer would be to move, then redraws. The win tally
// is not touched.
void undoMove();
