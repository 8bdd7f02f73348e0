#include "web/BoardClient.h"

#include "game/GameState.h"
#include "ui/SquareClient.h"

ClientSize boardClientSize()
{
    const ClientSize space = clientSize();
    if (!gameState.currentBoard)
        return space;
    const ClientExtent board =
        squareClient(space.width, space.height, gameSettings.boardWidth, gameSettings.boardHeight);
    return ClientSize{board.width, board.height, space.scale};
}
