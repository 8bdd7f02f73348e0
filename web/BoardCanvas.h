#pragma once

// The board on the page's canvas: the client area below the menu bar.

// Reads the three piece images from the site; a missing one doesn't show.
void loadPieceImages();
// Draws the whole current position onto the canvas at the client size.
void renderBoard();
// A left click at (x, y) in client pixels, once the click guard let it
// through: the square under it gets the human's move.
void clickSquare(int x, int y);
