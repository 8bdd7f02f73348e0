// Draws the piece bitmaps the way the board does and saves what came out.
//
//   wine_check.exe RESOURCE_DIR OUT.bmp
//
// Loads player1.bmp, player2.bmp and replay.bmp from RESOURCE_DIR as
// device-dependent bitmaps and zarnith.ico as an icon, then, in a shown
// window, composes a picture off-screen like the board renderer: squares
// with one to four pieces, each piece copied with StretchBlt in the DC's
// default stretch mode to half a square (65 by 70 squares as on the default
// board, and 32 by 32 squares as on a large one), and the icon drawn at its
// own size. The picture goes to the window with BitBlt and is read back from
// the window's DC into OUT.bmp (24 bits a pixel). Exit code 0 on success.
//
// Build and run from the top of the checkout, then look at the picture:
//   x86_64-w64-mingw32-g++-posix -static -O2 tools/art/wine_check.cpp -o /tmp/wine_check.exe
//   -lgdi32 scripts/wine-session /tmp/art-prefix wine /tmp/wine_check.exe 'Z:\path\to\resources'
//   'Z:\tmp\out.bmp' convert /tmp/out.bmp -filter point -resize 400% /tmp/out.png
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int PICTURE_WIDTH = 480;
const int PICTURE_HEIGHT = 240;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// One square as the board draws it: white, outlined in black, with count
// quarter copies of the piece.
void drawSquare(HDC target, HDC source, int left, int top, int width, int height, int count)
{
    SelectObject(target, GetStockObject(BLACK_PEN));
    SelectObject(target, GetStockObject(WHITE_BRUSH));
    Rectangle(target, left, top, left + width + 1, top + height + 1);
    const int pieceWidth = width / 2;
    const int pieceHeight = height / 2;
    const int spots[4][2] = {
        {left + 1, top + 1},
        {left + pieceWidth - 1, top + 1},
        {left + 1, top + pieceHeight - 1},
        {left + pieceWidth - 1, top + pieceHeight - 1},
    };
    for (int i = 0; i < count && i < 4; ++i) {
        StretchBlt(target, spots[i][0], spots[i][1], pieceWidth, pieceHeight, source, 0, 0, 48, 48,
                   SRCCOPY);
    }
}

bool saveBitmap(HDC dc, const char* path)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = PICTURE_WIDTH;
    info.bmiHeader.biHeight = PICTURE_HEIGHT;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) {
        return false;
    }
    HDC copyDc = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(copyDc, section);
    BitBlt(copyDc, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const int stride = (PICTURE_WIDTH * 3 + 3) & ~3;
    const DWORD imageSize = stride * PICTURE_HEIGHT;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;
    bool ok = false;
    if (FILE* out = std::fopen(path, "wb")) {
        ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
             std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
             std::fwrite(bits, imageSize, 1, out) == 1;
        ok = std::fclose(out) == 0 && ok;
    }
    SelectObject(copyDc, old);
    DeleteDC(copyDc);
    DeleteObject(section);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: wine_check RESOURCE_DIR OUT.bmp\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "\\";
    const char* names[3] = {"player1.bmp", "player2.bmp", "replay.bmp"};
    HBITMAP pieces[3];
    for (int i = 0; i < 3; ++i) {
        pieces[i] = static_cast<HBITMAP>(
            LoadImageA(nullptr, (dir + names[i]).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        if (!pieces[i]) {
            std::fprintf(stderr, "cannot load %s\n", names[i]);
            return 1;
        }
        BITMAP info;
        GetObjectA(pieces[i], sizeof info, &info);
        if (info.bmWidth != 48 || info.bmHeight != 48) {
            std::fprintf(stderr, "%s is %ld by %ld\n", names[i], info.bmWidth, info.bmHeight);
            return 1;
        }
    }
    HICON icon = static_cast<HICON>(
        LoadImageA(nullptr, (dir + "zarnith.ico").c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    if (!icon) {
        std::fprintf(stderr, "cannot load zarnith.ico\n");
        return 1;
    }

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ArtCheck";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "ArtCheck", "Art check", WS_POPUP | WS_VISIBLE, 0, 0, PICTURE_WIDTH,
                        PICTURE_HEIGHT, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }

    HDC windowDc = GetDC(window);
    HDC drawing = CreateCompatibleDC(windowDc);
    HBITMAP picture = CreateCompatibleBitmap(windowDc, PICTURE_WIDTH, PICTURE_HEIGHT);
    HGDIOBJ oldPicture = SelectObject(drawing, picture);
    RECT all = {0, 0, PICTURE_WIDTH, PICTURE_HEIGHT};
    HBRUSH grey = CreateSolidBrush(RGB(96, 96, 96));
    FillRect(drawing, &all, grey);
    DeleteObject(grey);

    HDC sources[3];
    HGDIOBJ oldSources[3];
    for (int i = 0; i < 3; ++i) {
        sources[i] = CreateCompatibleDC(drawing);
        oldSources[i] = SelectObject(sources[i], pieces[i]);
    }
    // Row 1: default board squares; row 2: large board squares; the replay
    // piece shown as in the last replay stage on a square with one piece.
    const int sizes[2][2] = {{65, 70}, {32, 32}};
    int top = 2;
    for (const auto& size : sizes) {
        int left = 2;
        for (int player = 0; player < 2; ++player) {
            for (int count : {1, 2, 4}) {
                drawSquare(drawing, sources[player], left, top, size[0], size[1], count);
                left += size[0] + 1;
            }
        }
        drawSquare(drawing, sources[2], left, top, size[0], size[1], 2);
        top += size[1] + 4;
    }
    DrawIconEx(drawing, 2, top, icon, 32, 32, 0, nullptr, DI_NORMAL);
    for (int i = 0; i < 3; ++i) {
        BitBlt(drawing, 40 + i * 50, top, 48, 48, sources[i], 0, 0, SRCCOPY);
    }

    BitBlt(windowDc, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, drawing, 0, 0, SRCCOPY);
    const bool saved = saveBitmap(windowDc, argv[2]);

    for (int i = 0; i < 3; ++i) {
        SelectObject(sources[i], oldSources[i]);
        DeleteDC(sources[i]);
        DeleteObject(pieces[i]);
    }
    SelectObject(drawing, oldPicture);
    DeleteDC(drawing);
    DeleteObject(picture);
    ReleaseDC(window, windowDc);
    DestroyWindow(window);
    DestroyIcon(icon);
    if (!saved) {
        std::fprintf(stderr, "cannot save %s\n", argv[2]);
        return 1;
    }
    return 0;
}
