#pragma once

#include "web/Raster.h"

// The three piece images, as read from their bitmap files.
struct PieceImages {
    Raster player1;
    Raster player2;
    Raster replay;
};

// The picture of the current position at that client size, made step by
// step as the Windows edition makes its off-screen picture: black
// background, white board with its outline, grid lines, then the quarter
// copies of the piece images, square by square, column by column.
Raster paintBoard(int clientWidth, int clientHeight, const PieceImages& images);
