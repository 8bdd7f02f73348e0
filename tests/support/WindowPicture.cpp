/*
 * Copies the main window's client area into memory once, at construction, and answers colour
 * questions from that copy, so later painting doesn't change the answers. The searches work in
 * client coordinates with exclusive right and bottom edges. Two free functions measure and resize
 * the live window instead.
 */
#include "tests/support/WindowPicture.h"

#include "frontend/Globals.h"

#include <algorithm>

WindowPicture::WindowPicture()
{
    RECT client;
    GetClientRect(hMainWindow, &client);
    pictureWidth = client.right;
    pictureHeight = client.bottom;
    // Every pixel starts as CLR_INVALID and stays so if no bitmap bits are obtained, so a failed
    // capture matches no real colour.
    pixels.assign(static_cast<std::size_t>(pictureWidth * pictureHeight), CLR_INVALID);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pictureWidth;
    // The negative height makes row 0 the top one, as in client coordinates, so at() needs no
    // flipping.
    info.bmiHeader.biHeight = -pictureHeight; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window = GetDC(hMainWindow);
    HDC copy = CreateCompatibleDC(window);
    HBITMAP section = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(copy, section);
    BitBlt(copy, 0, 0, pictureWidth, pictureHeight, window, 0, 0, SRCCOPY);
    // GDI may batch drawing calls; the copy must be finished before the bits are read directly.
    GdiFlush();
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    // Each pixel is four bytes, blue first, and 32-bit rows have no padding, so one running index
    // covers the picture: bytes 10, 20, 30 become RGB(30, 20, 10).
    for (std::size_t i = 0; bgrx && i < pixels.size(); ++i)
        pixels[i] = RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]);
    // The bitmap must be deselected before it can be deleted.
    SelectObject(copy, previous);
    DeleteObject(section);
    DeleteDC(copy);
    ReleaseDC(hMainWindow, window);
}

COLORREF WindowPicture::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight)
        return CLR_INVALID;
    return pixels[static_cast<std::size_t>(y * pictureWidth + x)];
}

// Parts of the area outside the picture read as CLR_INVALID and so can't match a real colour; an
// empty area gives false.
bool WindowPicture::contains(const RECT& area, COLORREF colour) const
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (at(x, y) == colour)
                return true;
    return false;
}

// An area reaching past the picture is not plain in any real colour, while an empty area counts as
// plain.
bool WindowPicture::isPlain(const RECT& area, COLORREF colour) const
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (at(x, y) != colour)
                return false;
    return true;
}

RECT WindowPicture::boundsOf(COLORREF colour) const
{
    // Starts inside out so that the first match sets all four edges: a lone pixel at (3, 5) gives
    // {3, 5, 4, 6}.
    RECT bounds = {pictureWidth, pictureHeight, 0, 0};
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            if (at(x, y) == colour) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    // Any match makes right at least 1, so 0 means the colour was not found.
    if (bounds.right == 0)
        bounds = RECT{0, 0, 0, 0};
    return bounds;
}

RECT mainClientRect()
{
    RECT client;
    GetClientRect(hMainWindow, &client);
    return client;
}

bool resizeMainClient(int width, int height)
{
    // Twice: a narrower window may wrap the menu bar onto a second line.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RECT outer;
        GetWindowRect(hMainWindow, &outer);
        const RECT client = mainClientRect();
        // Outer size minus client size is the frame's share: with 216 outside and 200 inside, a
        // client width of 300 needs 316.
        SetWindowPos(hMainWindow, nullptr, 0, 0, width + (outer.right - outer.left) - client.right,
                     height + (outer.bottom - outer.top) - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    const RECT client = mainClientRect();
    // The window may settle on another size, such as its minimum, so the result is measured.
    return client.right == width && client.bottom == height;
}
