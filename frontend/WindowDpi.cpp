#include "frontend/WindowDpi.h"

#include "frontend/StartUp.h"
#include "ui/BoardGeometry.h"

#include <algorithm>
#include <cstdint>

int mainWindowDpi = STANDARD_DPI;

namespace {

using DpiOfWindowFunction = UINT(WINAPI*)(HWND);
using DpiOfSystemFunction = UINT(WINAPI*)();
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using MetricForDpiFunction = int(WINAPI*)(int, UINT);

// The densities Windows draws at: 100 to 500 per cent.
constexpr int LOWEST_DPI = STANDARD_DPI;
constexpr int HIGHEST_DPI = 5 * STANDARD_DPI;

// The smallest client area, each way and at the standard density, that a
// density change leaves the window with.
constexpr int SMALLEST_CLIENT_SIDE = 100;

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

int systemMetric(int index, int dpi)
{
    static const auto metricForDpi = user32Function<MetricForDpiFunction>("GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

// The outer size of the main window around a client area of that size, at
// that density, and never smaller than the system lets a window be.
SIZE outerSizeFor(int clientWidth, int clientHeight, int dpi)
{
    static const auto adjustForDpi =
        user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer = {0, 0, clientWidth, clientHeight};
    if (!adjustForDpi ||
        !adjustForDpi(&outer, WS_OVERLAPPEDWINDOW, TRUE, 0, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, TRUE, 0);
    return {std::max<LONG>(outer.right - outer.left, systemMetric(SM_CXMINTRACK, dpi)),
            std::max<LONG>(outer.bottom - outer.top, systemMetric(SM_CYMINTRACK, dpi))};
}

// One side of the window: at least `smallest` long, at most the work
// area's side, and within it.
void fitSide(LONG& start, LONG& end, LONG smallest, LONG workStart, LONG workEnd)
{
    const std::int64_t room = std::int64_t{workEnd} - workStart;
    const std::int64_t wanted = std::max<std::int64_t>(std::int64_t{end} - start, smallest);
    const auto length = static_cast<LONG>(std::min(wanted, room));
    start = std::min(std::max(start, workStart), workEnd - length);
    end = start + length;
}

// A window rectangle suggested for that density, made to fit the work area
// of the monitor it is nearest to: no larger than the work area, no smaller
// than a frame, caption and menu bar around a client area that shows a
// board, and moved onto the work area where it lies off it.
RECT windowRectOnWorkArea(const RECT& suggested, int dpi)
{
    RECT fitted = suggested;
    fitted.right = std::max(fitted.right, fitted.left);
    fitted.bottom = std::max(fitted.bottom, fitted.top);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromRect(&fitted, MONITOR_DEFAULTTONEAREST), &monitor))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    const int smallestClient = scaledLength(SMALLEST_CLIENT_SIDE, dpi);
    const SIZE smallest = outerSizeFor(smallestClient, smallestClient, dpi);
    fitSide(fitted.left, fitted.right, smallest.cx, monitor.rcWork.left, monitor.rcWork.right);
    fitSide(fitted.top, fitted.bottom, smallest.cy, monitor.rcWork.top, monitor.rcWork.bottom);
    return fitted;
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
    mainWindowDpi = std::min(std::max(static_cast<int>(HIWORD(wParam)), LOWEST_DPI), HIGHEST_DPI);
    // The message can come from anywhere: a missing or unlikely rectangle
    // must not take the window off the screen or leave it no client area.
    RECT suggested;
    if (lParam)
        suggested = *reinterpret_cast<const RECT*>(lParam);
    else
        GetWindowRect(window, &suggested);
    const RECT fitted = windowRectOnWorkArea(suggested, mainWindowDpi);
    SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Redrawn even when the size stays: the lines have a new thickness.
    InvalidateRect(window, nullptr, FALSE);
}
