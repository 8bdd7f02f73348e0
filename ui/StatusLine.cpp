#include "ui/StatusLine.h"

#include "game/GameState.h"
#include "game/Turns.h"

namespace {

int playerNumber(Owner owner)
{
    return owner == OWNER_PLAYER1 ? 1 : owner == OWNER_PLAYER2 ? 2 : 0;
}

std::string playerName(int player)
{
    return player == 1 ? "Player 1 (red)" : "Player 2 (blue)";
}

std::string squareName(std::int32_t x, std::int32_t y)
{
    return "column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1);
}

} // namespace

TurnStatus turnStatus()
{
    if (!gameState.currentBoard)
        return TurnStatus{TurnState::None, 0, ""};
    if (isGameOver()) {
        const int winner = playerNumber(gameState.currentBoard->soleOwner());
        return TurnStatus{TurnState::Won, winner, playerName(winner) + " has won"};
    }
    const Owner mover = playerToMove();
    const int player = playerNumber(mover);
    if (isComputer(mover))
        // U+2026, the ellipsis, in UTF-8.
        return TurnStatus{TurnState::Thinking, player,
                          playerName(player) + " is thinking\xE2\x80\xA6"};
    return TurnStatus{TurnState::Move, player, playerName(player) + " to move"};
}

const char* turnStateName(TurnState state)
{
    switch (state) {
    case TurnState::Move:
        return "move";
    case TurnState::Thinking:
        return "thinking";
    case TurnState::Won:
        return "won";
    case TurnState::None:
        break;
    }
    return "none";
}

std::string newPlacement(PlacementNews& news)
{
    const bool hasBoard = gameState.currentBoard != nullptr;
    const bool oneMore = hasBoard && news.seenBoard &&
                         gameState.moveCount == news.seenMoveCount + 1;
    news.seenBoard = hasBoard;
    news.seenMoveCount = hasBoard ? gameState.moveCount : 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!oneMore || !gameState.currentBoard->findLastMove(x, y))
        return "";
    // The move just counted was made by the player who is no longer to move.
    const int player = gameState.moveCount % 2 == 1 ? 1 : 2;
    return "Player " + std::to_string(player) + " placed at " + squareName(x, y);
}

std::string squareDescription(const Board& board, std::int32_t x, std::int32_t y)
{
    const Cell cell = board.cellValue(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    const int count = cell & CELL_COUNT_MASK;
    const int owner = playerNumber(static_cast<Owner>(cell & CELL_OWNER_MASK));
    std::string text = squareName(x, y) + ": ";
    if (owner == 0 || count == 0)
        return text + "empty";
    text += std::to_string(count) + (owner == 1 ? " red piece" : " blue piece");
    return count == 1 ? text : text + "s";
}

std::string boardLabel(std::int32_t columns, std::int32_t rows)
{
    return "Board, " + std::to_string(columns) + " columns by " + std::to_string(rows) + " rows";
}
