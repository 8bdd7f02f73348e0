#pragma once

#include "web/Raster.h"

// The three piece images, as read from their bitmap files.
struct PieceImages {
    Raster player1;
    Raster player2;
    Raster replay;
};

// The picture of the current position at that client size, painted on a
// raster by the picture algorithm that the Windows edition paints its
// off-screen bitmap with (ui/PaintBoard.h).
Raster paintBoard(int clientWidth, int clientHeight, const PieceImages& images);
