#include "frontend/WindowDpi.h"

#include "frontend/StartUp.h"
#include "ui/BoardGeometry.h"

int mainWindowDpi = STANDARD_DPI;

namespace {

using DpiOfWindowFunction = UINT(WINAPI*)(HWND);
using DpiOfSystemFunction = UINT(WINAPI*)();

// Looked up at run time, so that the game still starts on Windows versions
// without them. (Cast through the generic function pointer type: the real
// type of the entry point is known only to us.)
template <typename Function> Function user32Function(const char* name)
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : STANDARD_DPI;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : STANDARD_DPI;
}

} // namespace

int systemDpi()
{
    static const auto dpiOfSystem = user32Function<DpiOfSystemFunction>("GetDpiForSystem");
    const int dpi = dpiOfSystem ? static_cast<int>(dpiOfSystem()) : 0;
    return dpi > 0 ? dpi : screenDpi();
}

int dpiOfWindow(HWND window)
{
    static const auto dpiOfWindowFunction = user32Function<DpiOfWindowFunction>("GetDpiForWindow");
    const int dpi = dpiOfWindowFunction ? static_cast<int>(dpiOfWindowFunction(window)) : 0;
    return dpi > 0 ? dpi : screenDpi();
}

void adoptMainWindowDpi(HWND window, int sizedForDpi)
{
    mainWindowDpi = dpiOfWindow(window);
    if (mainWindowDpi != sizedForDpi)
        SetWindowPos(window, nullptr, 0, 0, scaledLength(MAIN_WINDOW_WIDTH, mainWindowDpi),
                     scaledLength(MAIN_WINDOW_HEIGHT, mainWindowDpi),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void onDpiChanged(HWND window, WPARAM wParam, LPARAM lParam)
{
    // Both halves carry the same density: Windows scales both directions alike.
    mainWindowDpi = HIWORD(wParam);
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Redrawn even when the size stays: the lines have a new thickness.
    InvalidateRect(window, nullptr, FALSE);
}
