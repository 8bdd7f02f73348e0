#pragma once

#include "frontend/Globals.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

// Watches the modal windows that this thread opens, besides the fixture's
// catcher: notes what each message box said and whether the main window
// was disabled while it was open. With answerAtOnce it also presses OK on
// every message box the moment it appears, so that the box closes before
// its loop handles anything else; long tests need that, as the catcher's
// watchdog could otherwise take a box that is just being answered for one
// left open.
class BoxWatch {
public:
    struct Seen {
        std::string text;
        bool mainWindowEnabled;
    };

    explicit BoxWatch(bool answerAtOnce) : answer(answerAtOnce)
    {
        active = this;
        hook = SetWindowsHookExA(WH_CBT, onCbt, nullptr, GetCurrentThreadId());
    }
    ~BoxWatch()
    {
        UnhookWindowsHookEx(hook);
        active = nullptr;
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    std::vector<Seen> seen;

    std::size_t count(const std::string& part) const
    {
        std::size_t n = 0;
        for (const Seen& box : seen)
            n += box.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static LRESULT CALLBACK onCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_ACTIVATE && active) {
            HWND window = reinterpret_cast<HWND>(wParam);
            char className[16] = {};
            GetClassNameA(window, className, sizeof className);
            // Reactivation, when a box above it closes, is no new box.
            if (std::string(className) == "#32770" && active->known.insert(window).second)
                active->note(window);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    void note(HWND window)
    {
        HWND text = GetDlgItem(window, 0xFFFF);
        const bool messageBox = GetDlgItem(window, 1004) == nullptr; // no board-size field
        char said[2048] = {};
        if (text)
            GetWindowTextA(text, said, sizeof said);
        seen.push_back({said, IsWindowEnabled(hMainWindow) != FALSE});
        if (answer && messageBox)
            PostMessageA(window, WM_COMMAND, IDOK, 0);
    }

    static inline BoxWatch* active = nullptr;
    HHOOK hook = nullptr;
    bool answer;
    std::set<HWND> known;
};
