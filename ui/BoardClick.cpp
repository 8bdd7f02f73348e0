#include "ui/BoardClick.h"

#include "game/GameState.h"
#include "game/Turns.h"
#include "ui/BoardGeometry.h"

void clickBoardAt(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t x,
                  std::int32_t y)
{
    if (gameSettings.boardWidth <= 0 || gameSettings.boardHeight <= 0)
        return;
    const BoardGeometry geometry =
        boardGeometry(clientWidth, clientHeight, gameSettings.boardWidth, gameSettings.boardHeight);
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (squareAtPixel(geometry, x, y, column, row))
        humanMove(column, row);
}
