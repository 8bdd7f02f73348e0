#include "game/GameState.h"

#include "game/FrontEndServices.h"

GameSettings gameSettings;
GameState gameState;

namespace {

const char* const UNDO_REFUSED_TEXT = "Can't undo: no moves made, or replay is in progress";

} // namespace

Owner playerToMove()
{
    return gameState.moveCount % 2 == 0 ? OWNER_PLAYER1 : OWNER_PLAYER2;
}

bool isComputer(Owner player)
{
    if (player == OWNER_PLAYER1)
        return gameSettings.playerOneIsComputer == 1;
    if (player == OWNER_PLAYER2)
        return gameSettings.playerTwoIsComputer == 1;
    return false;
}

void startNewGame()
{
    gameState.currentBoard.reset();
    auto board = std::make_unique<Board>(static_cast<std::int16_t>(gameSettings.boardWidth),
                                         static_cast<std::int16_t>(gameSettings.boardHeight));
    gameState.moveCount = 0;
    gameState.replayPhase = 0;
    gameState.currentBoard = std::move(board);
    gameState.history.clear();
    redrawBoard();
}

void pushHistory()
{
    gameState.history.push_back(*gameState.currentBoard);
}

void discardLastSnapshot()
{
    if (!gameState.history.empty())
        gameState.history.pop_back();
}

void popHistory()
{
    if (gameState.history.empty())
        return;
    gameState.currentBoard.reset();
    gameState.currentBoard = std::make_unique<Board>(gameState.history.back());
    gameState.history.pop_back();
    --gameState.moveCount;
}

void undoMove()
{
    if (gameState.history.empty() || gameState.replayPhase != 0) {
        showMessageBox(UNDO_REFUSED_TEXT, nullptr, MESSAGE_OK_ERROR);
        return;
    }
    popHistory();
    // Against the computer, take its reply back too, so a human moves next.
    if (isComputer(playerToMove()))
        popHistory();
    redrawBoard();
}
