#pragma once

// The board on the page's canvas: the client area below the menu bar.

// Reads the three piece images from the site; a missing one doesn't show.
void loadPieceImages();
// Asks for the whole current position to be drawn onto the canvas at the
// client size. The picture is made when the browser is about to get a turn
// (below), so that however many changes come in between, the browser is
// given the latest one only, as a window is painted once its queue is empty.
void requestBoardPaint();
// Draws the position asked for, if any, now.
void paintRequestedBoard();
// The same, unless a picture was already put on the canvas in the browser's
// current frame; true while the one asked for still waits for the next frame.
bool paintRequestedBoardAtFramePace();
// A left click at (x, y) in client pixels, once the click guard let it
// through: the square under it gets the human's move.
void clickSquare(int x, int y);
