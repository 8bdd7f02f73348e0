#pragma once

#include "web/Raster.h"

// The client area's size on the page, in the pixels the board is drawn in.
struct ClientSize {
    int width;
    int height;
    int scale; // device pixels per client pixel, a whole number
};

ClientSize clientSize();
// Puts the picture on the page's canvas, each pixel enlarged to scale by
// scale device pixels, never smoothed.
void presentOnCanvas(const Raster& picture, int scale);
