#pragma once

#include <windows.h>

#include <vector>

// The client area of the main window as it is on screen now.
class WindowPicture {
public:
    WindowPicture();
    COLORREF at(int x, int y) const;
    // Whether any pixel of the rectangle [left, right) x [top, bottom) has
    // that colour.
    bool contains(const RECT& area, COLORREF colour) const;
    // Whether every pixel of the rectangle has that colour.
    bool isPlain(const RECT& area, COLORREF colour) const;
    // The smallest rectangle holding every pixel of that colour; empty if
    // there is none.
    RECT boundsOf(COLORREF colour) const;
    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }

private:
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<COLORREF> pixels;
};

// The main window's client rectangle, and a resize of the window that gives
// the client area this size; false if the window could not take it.
RECT mainClientRect();
bool resizeMainClient(int width, int height);
