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

// OWNER_PLAYER1 when moveCount is even, OWNER_PLAYER2 when it is odd.
Owner playerToMove();
// Whether the flag of that player says it is played by the computer.
bool isComputer(Owner player);

void startNewGame();
void pushHistory();
void discardLastSnapshot();
void popHistory();
void undoMove();
