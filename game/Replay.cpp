#include "game/Replay.h"

#include "game/FrontEndServices.h"
#include "game/GameState.h"

void startReplay()
{
    if (gameState.history.empty() || gameState.replayPhase != 0)
        return;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!gameState.currentBoard->findLastMove(x, y))
        return;
    gameState.replayX = x;
    gameState.replayY = y;
    gameState.currentBoard.reset();
    gameState.currentBoard = std::make_unique<Board>(gameState.history.back());
    gameState.replayPhase = 1;
    redrawBoard();
}

void advanceReplay()
{
    switch (gameState.replayPhase) {
    case 1:
        gameState.replayPhase = 2;
        break;
    case 2:
        gameState.replayPhase = 3;
        redrawBoard();
        break;
    case 3: {
        // moveCount already counts the replayed placement, so the player
        // who made it is the one not to move now.
        const Owner mover = opponentOf(playerToMove());
        gameState.currentBoard->placePiece(mover, static_cast<std::int16_t>(gameState.replayX),
                                           static_cast<std::int16_t>(gameState.replayY));
        gameState.replayPhase = 0;
        redrawBoard();
        break;
    }
    default:
        break;
    }
}
