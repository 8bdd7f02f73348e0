// A hidden window with a message loop and nothing else. The test session
// starts it before the tests and ends it afterwards.
#include <windows.h>

namespace {

LRESULT CALLBACK keepAliveProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = keepAliveProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "ZarnithTestKeepAlive";
    RegisterClassA(&windowClass);
    CreateWindowA("ZarnithTestKeepAlive", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, instance,
                  nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
