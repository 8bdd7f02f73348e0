#include "ui/NewGameDialog.h"

#include "ui/DialogNumber.h"

std::string readBoardSize(const std::string& width, const std::string& height, std::int32_t maxSide,
                          BoardSize& chosen)
{
    const BoardSize read = {dialogNumber(width), dialogNumber(height)};
    std::string warning = boardSizeWarning(read.width, read.height, maxSide);
    if (warning.empty())
        chosen = read;
    return warning;
}

void storeBoardSize(const BoardSize& chosen)
{
    gameSettings.boardWidth = chosen.width;
    gameSettings.boardHeight = chosen.height;
}
