#include "web/GameStatus.h"

#include "game/GameState.h"
#include "ui/StatusLine.h"
#include "web/PageBridge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

PlacementNews placementNews;
TurnStatus shownStatus{TurnState::None, 0, ""};
// The board as the page last described it: its size and cells.
std::int32_t describedColumns = 0;
std::int32_t describedRows = 0;
std::vector<Cell> describedCells;

void describeBoard()
{
    const Board* board = gameState.currentBoard.get();
    const std::int32_t columns = board ? board->getWidth() : 0;
    const std::int32_t rows = board ? board->getHeight() : 0;
    const std::vector<Cell> cells =
        board ? std::vector<Cell>(board->cellData(), board->cellData() + columns * rows)
              : std::vector<Cell>();
    if (columns == describedColumns && rows == describedRows && cells == describedCells)
        return;
    describedColumns = columns;
    describedRows = rows;
    describedCells = cells;
    std::string squares;
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < columns; ++x)
            squares += squareDescription(*board, x, y) + "\n";
    pageDescribeBoard(columns, rows, board ? boardLabel(columns, rows).c_str() : "",
                      squares.c_str());
}

} // namespace

void showGameStatus()
{
    const std::string placed = newPlacement(placementNews);
    if (!placed.empty())
        pageAnnouncePlacement(placed.c_str());
    const TurnStatus status = turnStatus();
    if (status.state != shownStatus.state || status.player != shownStatus.player ||
        status.text != shownStatus.text) {
        pageShowTurn(status.text.c_str(), turnStateName(status.state), status.player);
        shownStatus = status;
    }
    describeBoard();
}
