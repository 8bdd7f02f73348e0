#include "game/Turns.h"

#include "game/FrontEndServices.h"
#include "game/GameState.h"
#include "game/Replay.h"

namespace {

void announceWinner(const char* text, bool loserIsComputer, std::int32_t& tally)
{
    // The sound follows the loser: a beaten computer cheers the human on,
    // a beaten human hears the plain game-over tune.
    if (gameSettings.victorySound)
        playSoundToEnd(loserIsComputer ? "winner.wav" : "loser.wav");
    showMessageBox(text, "Zarnith", MESSAGE_OK_INFORMATION);
    ++tally;
}

} // namespace

bool isGameOver()
{
    return gameState.moveCount > 1 && gameState.currentBoard->soleOwner() != OWNER_NONE;
}

bool clickGuardAdmits()
{
    return gameState.currentBoard && !isGameOver();
}

bool tickGuardAdmits(std::uintptr_t timerId)
{
    if (!gameState.currentBoard || timerId != GAME_TIMER_ID)
        return false;
    return gameState.replayPhase != 0 || gameState.moveCount < 2 ||
           gameState.currentBoard->soleOwner() == OWNER_NONE;
}

void humanMove(std::int32_t x, std::int32_t y)
{
    if (gameState.replayPhase != 0)
        return;
    const Owner player = playerToMove();
    if (!isComputer(player)) {
        pushHistory();
        if (gameState.currentBoard->placePiece(player, static_cast<std::int16_t>(x),
                                               static_cast<std::int16_t>(y)))
            ++gameState.moveCount;
        else
            discardLastSnapshot();
    }
    redrawBoard();
    checkGameOver();
}

void onTimerTick()
{
    if (gameState.replayPhase != 0) {
        advanceReplay();
        return;
    }
    const bool playerOneToMove = gameState.moveCount % 2 == 0;
    if (playerOneToMove && gameSettings.playerOneIsComputer == 1)
        computerMove(OWNER_PLAYER1);
    else if (!playerOneToMove && gameSettings.playerTwoIsComputer == 1)
        computerMove(OWNER_PLAYER2);
}

void computerMove(Owner owner)
{
    pushHistory();
    if (gameSettings.smartComputer) {
        showCursor(CursorShape::Wait);
        searchBestPiece(*gameState.currentBoard, owner);
        showCursor(CursorShape::Arrow);
    } else {
        gameState.currentBoard->placeRandomPiece(owner);
    }
    ++gameState.moveCount;
    redrawBoard();
    checkGameOver();
}

void checkGameOver()
{
    if (gameState.moveCount < 2)
        return;
    const Owner winner = gameState.currentBoard->soleOwner();
    if (winner == OWNER_PLAYER1)
        announceWinner("Player 1 is victorious!", gameSettings.playerTwoIsComputer == 1,
                       gameState.winTally[0]);
    else if (winner == OWNER_PLAYER2)
        announceWinner("Player 2 is victorious!", gameSettings.playerOneIsComputer == 1,
                       gameState.winTally[1]);
}
