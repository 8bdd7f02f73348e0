#include "tests/frontend/FrontEndFixture.h"

#include "frontend/StartUp.h"
#include "game/GameState.h"
#include "tests/support/BoardPicture.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

namespace {

// A modal window open longer than this is taken for a test gone wrong. A
// dialog that the test drives can stay open for seconds on a machine busy
// with other work (a limit of 5 seconds once ended one there), so the limit
// is generous: it only has to end a test that would otherwise hang.
constexpr DWORD MODAL_LIMIT_MS = 15000;
constexpr UINT WATCHDOG_PERIOD_MS = 500;
constexpr UINT NOT_SHOWN_RETRY_MS = 20;

ModalCatcher* activeCatcher = nullptr;
HHOOK cbtHook = nullptr;
UINT_PTR handleTimer = 0;
UINT_PTR watchdogTimer = 0;
std::vector<HWND> appeared;
// The modal windows seen so far, with the time each one appeared.
std::map<HWND, DWORD> openSince;
// The modal windows the watchdog found showing with no activation seen, with
// the time it first found each: they are given as long as the others.
std::map<HWND, DWORD> foundSince;

bool isModalWindow(HWND window)
{
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770";
}

std::string windowText(HWND window)
{
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The MB_ICON flag of the icon the box shows, found by its handle among
// the system's shared icons; 0 when the box shows none.
UINT iconStyleOf(HWND box)
{
    struct Known {
        LPCSTR name;
        UINT style;
    };
    const Known known[] = {{reinterpret_cast<LPCSTR>(IDI_HAND), MB_ICONERROR},
                           {reinterpret_cast<LPCSTR>(IDI_QUESTION), MB_ICONQUESTION},
                           {reinterpret_cast<LPCSTR>(IDI_EXCLAMATION), MB_ICONWARNING},
                           {reinterpret_cast<LPCSTR>(IDI_ASTERISK), MB_ICONINFORMATION}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child))
            continue;
        const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        for (const Known& k : known)
            if (icon && icon == LoadIconA(nullptr, k.name))
                return k.style;
    }
    return 0;
}

UINT buttonStyleOf(HWND box)
{
    if (GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO))
        return GetDlgItem(box, IDCANCEL) ? MB_YESNOCANCEL : MB_YESNO;
    if (GetDlgItem(box, IDCANCEL))
        return MB_OKCANCEL;
    return MB_OK;
}

// A message box has no board-size field; the New Game dialog has.
bool isMessageBox(HWND window)
{
    return GetDlgItem(window, 1004) == nullptr;
}

void handleBox(ModalCatcher& catcher, HWND box)
{
    SeenBox seen;
    seen.caption = windowText(box);
    seen.text = windowText(GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    seen.style = buttonStyleOf(box) | iconStyleOf(box);
    const std::size_t index = catcher.boxes.size();
    catcher.boxes.push_back(seen);
    const int answer = index < catcher.answers.size() ? catcher.answers[index] : IDOK;
    if (catcher.whileBoxOpen)
        catcher.whileBoxOpen(box);
    // Posted, so whatever the handler posted before is handled first.
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
}

void CALLBACK handleAppeared(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, handleTimer);
    handleTimer = 0;
    // A modal dialog is activated when it takes the focus, and shown only
    // when its message queue first runs empty; on a busy machine this timer
    // can come first. A window not shown yet waits for a later tick, which
    // leaves the queue time to run empty.
    std::vector<HWND> notShownYet;
    while (activeCatcher && !appeared.empty()) {
        HWND window = appeared.front();
        appeared.erase(appeared.begin());
        if (!IsWindow(window))
            continue;
        if (!IsWindowVisible(window))
            notShownYet.push_back(window);
        else if (isMessageBox(window))
            handleBox(*activeCatcher, window);
        else if (activeCatcher->onDialog)
            activeCatcher->onDialog(window);
    }
    if (!notShownYet.empty()) {
        appeared.insert(appeared.begin(), notShownYet.begin(), notShownYet.end());
        if (!handleTimer)
            handleTimer = SetTimer(nullptr, 0, NOT_SHOWN_RETRY_MS, handleAppeared);
    }
}

LRESULT CALLBACK watchForModals(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        // Handles of closed windows may be given out again.
        for (auto seen = openSince.begin(); seen != openSince.end();)
            seen = IsWindow(seen->first) ? std::next(seen) : openSince.erase(seen);
        // Reactivation, when a nested box closes, is no new window.
        if (isModalWindow(window) && openSince.emplace(window, GetTickCount()).second) {
            appeared.push_back(window);
            if (!handleTimer)
                handleTimer = SetTimer(nullptr, 0, 1, handleAppeared);
        }
    }
    return CallNextHookEx(cbtHook, code, wParam, lParam);
}

BOOL CALLBACK endModal(HWND window, LPARAM)
{
    if (!isModalWindow(window) || !IsWindowVisible(window))
        return TRUE;
    const DWORD now = GetTickCount();
    const auto seen = openSince.find(window);
    const DWORD since =
        seen != openSince.end() ? seen->second : foundSince.emplace(window, now).first->second;
    if (now - since >= MODAL_LIMIT_MS) {
        ADD_FAILURE() << "a modal window was left open: \"" << windowText(window) << "\"";
        EndDialog(window, IDCANCEL);
    }
    return TRUE;
}

void CALLBACK watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    // Handles of closed windows may be given out again.
    for (auto found = foundSince.begin(); found != foundSince.end();)
        found = IsWindow(found->first) ? std::next(found) : foundSince.erase(found);
    EnumThreadWindows(GetCurrentThreadId(), endModal, 0);
}

} // namespace

bool operator==(const SeenBox& a, const SeenBox& b)
{
    return a.caption == b.caption && a.text == b.text && a.owner == b.owner && a.style == b.style;
}

void PrintTo(const SeenBox& box, std::ostream* out)
{
    *out << "box \"" << box.caption << "\": \"" << box.text << "\", style 0x" << std::hex
         << box.style << std::dec << ", owner " << box.owner;
}

ModalCatcher::ModalCatcher()
{
    activeCatcher = this;
    appeared.clear();
    openSince.clear();
    foundSince.clear();
    cbtHook = SetWindowsHookExA(WH_CBT, watchForModals, nullptr, GetCurrentThreadId());
    watchdogTimer = SetTimer(nullptr, 0, WATCHDOG_PERIOD_MS, watchdog);
}

ModalCatcher::~ModalCatcher()
{
    UnhookWindowsHookEx(cbtHook);
    KillTimer(nullptr, watchdogTimer);
    if (handleTimer)
        KillTimer(nullptr, handleTimer);
    handleTimer = 0;
    activeCatcher = nullptr;
}

void FrontEndTest::SetUp()
{
    static bool started = false;
    if (!started) {
        hAppInstance = GetModuleHandleA(nullptr);
        loadPieceImagesAndCursors();
        registerMainWindowClass();
        started = true;
    }
    gameSettings = GameSettings();
    gameState = GameState();
    createMainWindow();
    ASSERT_NE(hMainWindow, nullptr);
    ShowWindow(hMainWindow, SW_SHOWNORMAL);
    UpdateWindow(hMainWindow);
}

void FrontEndTest::TearDown()
{
    if (IsWindow(hMainWindow))
        DestroyWindow(hMainWindow);
    // Also takes the quit message that destroying the window posted, which
    // would otherwise end the next test's first modal loop.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    gameState = GameState();
    gameSettings = GameSettings();
}

LRESULT FrontEndTest::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(hMainWindow, message, wParam, lParam);
}

LRESULT FrontEndTest::command(int identifier)
{
    return send(WM_COMMAND, static_cast<WPARAM>(identifier));
}

void FrontEndTest::click(int x, int y)
{
    send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void FrontEndTest::pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void FrontEndTest::playOn(const std::string& picture)
{
    auto board = std::make_unique<Board>(boardFromPicture(picture));
    gameSettings.boardWidth = board->getWidth();
    gameSettings.boardHeight = board->getHeight();
    gameState.currentBoard = std::move(board);
}

bool FrontEndTest::resizeClient(int width, int height)
{
    return resizeMainClient(width, height);
}

std::vector<std::pair<int, int>> FrontEndTest::occupiedSquares()
{
    std::vector<std::pair<int, int>> squares;
    const Board& board = *gameState.currentBoard;
    for (std::int16_t y = 0; y < board.getHeight(); ++y)
        for (std::int16_t x = 0; x < board.getWidth(); ++x)
            if (board.cellValue(x, y) & CELL_COUNT_MASK)
                squares.emplace_back(x, y);
    return squares;
}

void FrontEndTest::expectClicksLandOn(const std::vector<ClickCase>& cases)
{
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
        playOn(". . . . . . / . . . . . . / . . . . . . / . . . . . . / . . . . . .");
        click(c.x, c.y);
        if (c.column < 0) {
            EXPECT_TRUE(occupiedSquares().empty());
        } else {
            const std::vector<std::pair<int, int>> expected = {{c.column, c.row}};
            EXPECT_EQ(occupiedSquares(), expected);
        }
    }
}

RECT FrontEndTest::clientRect()
{
    return mainClientRect();
}
