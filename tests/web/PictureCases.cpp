#include "tests/web/PictureCases.h"

#include "game/GameState.h"
#include "tests/support/BoardPicture.h"

#include <memory>
#include <sstream>

std::vector<PictureCase> readPictureCases(const std::string& text)
{
    std::vector<PictureCase> cases;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        PictureCase picture;
        fields >> picture.name >> picture.clientWidth >> picture.clientHeight >>
            picture.replayPhase >> picture.replayX >> picture.replayY;
        std::getline(fields, picture.board);
        cases.push_back(picture);
    }
    return cases;
}

void playPictureCase(const PictureCase& picture)
{
    auto board = std::make_unique<Board>(boardFromPicture(picture.board));
    gameSettings.boardWidth = board->getWidth();
    gameSettings.boardHeight = board->getHeight();
    gameState.currentBoard = std::move(board);
    gameState.replayPhase = picture.replayPhase;
    gameState.replayX = picture.replayX;
    gameState.replayY = picture.replayY;
}
