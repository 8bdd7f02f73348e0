// Bad input through the real front end: what a user can type or paste into
// the New Game dialog, clicks anywhere in windows of any size, every menu
// command in every state of the game, missing sound files and a rules
// document that nothing can open. Each gives its one outcome and loses
// nothing of the game in progress.
#include "tests/frontend/FrontEndFixture.h"
#include "tests/stress/BoxWatch.h"

#include "frontend/RulesDocument.h"
#include "frontend/WindowDpi.h"
#include "game/GameState.h"
#include "game/Replay.h"
#include "game/Turns.h"
#include "resources/resource.h"
#include "tests/support/BoardPicture.h"
#include "ui/BoardLimits.h"

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string AT_LEAST = "Board must have width and height of at least 2";
const std::string AT_MOST =
    "Board must have width and height of at most " + std::to_string(MAX_BOARD_SIDE);
const std::string UNDO_REFUSED = "Can't undo: no moves made, or replay is in progress";
const std::string NO_BROWSER = "Can't launch web browser";

// The game as the user would miss it if it were lost.
struct Snapshot {
    bool hasBoard;
    Board board{1, 1};
    std::int32_t moveCount;
    std::size_t historySize;
    std::int32_t replayPhase;
    std::int32_t tally[2];
    std::int32_t boardWidth, boardHeight;

    static Snapshot now()
    {
        Snapshot s;
        s.hasBoard = static_cast<bool>(gameState.currentBoard);
        if (s.hasBoard)
            s.board = *gameState.currentBoard;
        s.moveCount = gameState.moveCount;
        s.historySize = gameState.history.size();
        s.replayPhase = gameState.replayPhase;
        s.tally[0] = gameState.winTally[0];
        s.tally[1] = gameState.winTally[1];
        s.boardWidth = gameSettings.boardWidth;
        s.boardHeight = gameSettings.boardHeight;
        return s;
    }

    bool operator==(const Snapshot& o) const
    {
        return hasBoard == o.hasBoard && (!hasBoard || sameBoard(board, o.board)) &&
               moveCount == o.moveCount && historySize == o.historySize &&
               replayPhase == o.replayPhase && tally[0] == o.tally[0] && tally[1] == o.tally[1] &&
               boardWidth == o.boardWidth && boardHeight == o.boardHeight;
    }
};

std::vector<std::string> textsOf(const std::vector<SeenBox>& boxes)
{
    std::vector<std::string> texts;
    for (const SeenBox& box : boxes)
        texts.push_back(box.text);
    return texts;
}

void press(HWND dialog, int control)
{
    SendDlgItemMessageA(dialog, control, BM_CLICK, 0, 0);
}

std::string textOf(HWND dialog, int control)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, control, text, sizeof text);
    return text;
}

// Puts the text on the clipboard and pastes it over the whole field.
void paste(HWND field, const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(hMainWindow));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, WM_PASTE, 0, 0);
}

std::wstring wide(const std::string& utf8)
{
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0],
                            static_cast<int>(text.size()))));
    return text;
}

void typeKeys(HWND field, const std::string& keys)
{
    for (char key : keys)
        SendMessageA(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 0);
}

class BadInput : public FrontEndTest {
protected:
    // A game between two humans with a few placements made.
    static void gameInProgress()
    {
        gameSettings.playerTwoIsComputer = 0;
        startNewGame();
        for (const auto& square : {std::pair<int, int>{0, 0}, {5, 4}, {2, 2}})
            humanMove(square.first, square.second);
        ASSERT_EQ(gameState.moveCount, 3);
    }

    // Player 1 has won a human-against-human game on a 2 by 2 board.
    static void gameWon()
    {
        gameSettings.playerTwoIsComputer = 0;
        gameSettings.victorySound = false;
        gameSettings.boardWidth = 2;
        gameSettings.boardHeight = 2;
        startNewGame();
        for (const auto& square : {std::pair<int, int>{0, 0}, {1, 0}, {0, 0}})
            humanMove(square.first, square.second);
        ASSERT_TRUE(isGameOver());
    }
};

} // namespace

TEST_F(BadInput, EveryDialogEntryIsAcceptedOrRejectedWithItsWarningAndLosesNothing)
{
    enum class Entry { Set, Paste, SetUnicode };
    struct Case {
        const char* width;
        const char* height;
        Entry entry;
        const std::string* warning; // null: accepted
        std::int32_t acceptedWidth, acceptedHeight;
    };
    const std::string tenThousandZerosThen7 = std::string(10000, '0') + "7";
    const Case cases[] = {
        {"0", "5", Entry::Set, &AT_LEAST, 0, 0},
        {"6", "0", Entry::Set, &AT_LEAST, 0, 0},
        {"-3", "5", Entry::Paste, &AT_LEAST, 0, 0},
        {"6", "-1", Entry::Paste, &AT_LEAST, 0, 0},
        {"abc", "5", Entry::Paste, &AT_LEAST, 0, 0},
        {"6", "x", Entry::Paste, &AT_LEAST, 0, 0},
        {"-2147483647", "5", Entry::Paste, &AT_LEAST, 0, 0},
        // Too large for 32 bits: no number at all, and never wrapped round
        // to a small size.
        {"4294967298", "5", Entry::Set, &AT_LEAST, 0, 0},
        {"6", "99999999999999999999", Entry::Set, &AT_LEAST, 0, 0},
        {"2147483646", "5", Entry::Set, &AT_MOST, 0, 0},
        {"0099", "5", Entry::Set, &AT_MOST, 0, 0},
        {"2", "2", Entry::Set, nullptr, 2, 2},
        {"007", "+4", Entry::Paste, nullptr, 7, 4},
        {" 9", "3", Entry::Paste, nullptr, 9, 3},
        // Full-width digits (UTF-8 here), as an East Asian input method
        // types them, and a number after ten thousand zeros.
        {"\xEF\xBC\x91\xEF\xBC\x94", "\xEF\xBC\x95", Entry::SetUnicode, nullptr, 14, 5},
        {tenThousandZerosThen7.c_str(), "3", Entry::Set, nullptr, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.width + "\" by \"" + c.height + "\"");
        gameState = GameState();
        gameSettings = GameSettings();
        gameInProgress();
        const Snapshot before = Snapshot::now();
        catcher.boxes.clear();
        bool openAfterOk = false;
        std::string widthAfterOk, heightAfterOk;
        catcher.onDialog = [&](HWND dialog) {
            HWND width = GetDlgItem(dialog, IDC_WIDTH);
            HWND height = GetDlgItem(dialog, IDC_HEIGHT);
            if (c.entry == Entry::Paste) {
                paste(width, c.width);
                paste(height, c.height);
            } else if (c.entry == Entry::SetUnicode) {
                SetWindowTextW(width, wide(c.width).c_str());
                SetWindowTextW(height, wide(c.height).c_str());
            } else {
                SetWindowTextA(width, c.width);
                SetWindowTextA(height, c.height);
            }
            press(dialog, IDOK);
            openAfterOk = IsWindow(dialog) && IsWindowVisible(dialog);
            if (openAfterOk) {
                widthAfterOk = textOf(dialog, IDC_WIDTH);
                heightAfterOk = textOf(dialog, IDC_HEIGHT);
                press(dialog, IDCANCEL);
            }
        };
        command(IDM_NEW_GAME);

        if (c.warning) {
            EXPECT_EQ(textsOf(catcher.boxes), std::vector<std::string>{*c.warning});
            EXPECT_TRUE(openAfterOk);
            EXPECT_EQ(widthAfterOk, c.width) << "the input stays in place";
            EXPECT_EQ(heightAfterOk, c.height);
            EXPECT_TRUE(Snapshot::now() == before) << "the game in progress is kept";
        } else {
            EXPECT_TRUE(catcher.boxes.empty());
            EXPECT_EQ(gameSettings.boardWidth, c.acceptedWidth);
            EXPECT_EQ(gameSettings.boardHeight, c.acceptedHeight);
            ASSERT_TRUE(gameState.currentBoard);
            EXPECT_EQ(gameState.currentBoard->getWidth(), c.acceptedWidth);
            EXPECT_EQ(gameState.moveCount, 0);
        }
    }
}

TEST_F(BadInput, TypedNonDigitsAreKeptOutOfTheSizeFields)
{
    const char* const typed[] = {"a", "-", "+", " ", ".", "x1"};
    for (const char* keys : typed) {
        SCOPED_TRACE(std::string("typed \"") + keys + "\"");
        std::string width;
        catcher.onDialog = [&](HWND dialog) {
            HWND field = GetDlgItem(dialog, IDC_WIDTH);
            SendMessageA(field, EM_SETSEL, 1, 1); // after the 6
            typeKeys(field, keys);
            width = textOf(dialog, IDC_WIDTH);
            press(dialog, IDCANCEL);
        };
        command(IDM_NEW_GAME);
        // Only the digit of "x1" gets in.
        EXPECT_EQ(width, std::string(keys) == "x1" ? "61" : "6");
    }
}

TEST_F(BadInput, AClickAnywhereInAWindowOfAnySizeGivesOneSquareOrNothing)
{
    constexpr int MINIMISED = -1;
    constexpr int SMALLEST = -2;
    struct Case {
        const char* where;
        int boardSide;
        int clientWidth, clientHeight; // or MINIMISED, SMALLEST
        int x, y;                      // as the message carries them, 16 bits each
        int column, row;               // -1: ignored
    };
    const Case cases[] = {
        {"the last pixel of the board", 6, 120, 120, 119, 119, 5, 5},
        {"a negative position, as 16 bits", 6, 120, 120, 0xFFFF, 10, -1, -1},
        {"far below the window", 6, 120, 120, 10, 0xFFFF, -1, -1},
        {"a grid line at the last column", 6, 120, 120, 100, 50, 5, 2},
        // The window cannot be made narrower than the widest board, but
        // lower: squares one pixel high, then none.
        {"one-pixel-high squares", MAX_BOARD_SIDE, 200, MAX_BOARD_SIDE + 3, 20, MAX_BOARD_SIDE - 1,
         1, MAX_BOARD_SIDE - 1},
        {"the strip below one-pixel-high squares", MAX_BOARD_SIDE, 200, MAX_BOARD_SIDE + 3, 20,
         MAX_BOARD_SIDE, -1, -1},
        {"a window lower than the board", MAX_BOARD_SIDE, 200, MAX_BOARD_SIDE - 1, 20, 0, -1, -1},
        {"the smallest window", MAX_BOARD_SIDE, SMALLEST, SMALLEST, 0, 0, -1, -1},
        {"a minimised window", 6, MINIMISED, MINIMISED, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ShowWindow(hMainWindow, SW_RESTORE);
        if (c.clientWidth == MINIMISED) {
            ShowWindow(hMainWindow, SW_MINIMIZE);
        } else if (c.clientWidth == SMALLEST) {
            SetWindowPos(hMainWindow, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
            const RECT client = clientRect();
            ASSERT_TRUE(client.right < c.boardSide || client.bottom < c.boardSide)
                << client.right << " by " << client.bottom;
        } else {
            ASSERT_TRUE(resizeClient(c.clientWidth, c.clientHeight));
        }
        gameState = GameState();
        gameSettings.playerTwoIsComputer = 0;
        gameSettings.boardWidth = c.boardSide;
        gameSettings.boardHeight = c.boardSide;
        startNewGame();
        humanMove(0, c.boardSide - 1); // a piece to keep
        const Snapshot before = Snapshot::now();

        click(c.x, c.y);
        if (c.column < 0) {
            EXPECT_TRUE(Snapshot::now() == before) << "the click is ignored";
        } else {
            EXPECT_EQ(gameState.moveCount, before.moveCount + 1);
            EXPECT_EQ(gameState.currentBoard->cellValue(static_cast<std::int16_t>(c.column),
                                                        static_cast<std::int16_t>(c.row)),
                      OWNER_PLAYER2 | CELL_LAST_MOVE | 1);
        }
    }
    ShowWindow(hMainWindow, SW_RESTORE);
}

TEST_F(BadInput, AJunkDensityChangeKeepsTheWindowOnItsWorkAreaWithRoomForEveryBoard)
{
    // WM_DPICHANGED as any program can send it: rectangles off every
    // screen, empty, upside down or huge, none at all, and densities that
    // no display has.
    struct Case {
        const char* what;
        WORD dpi;
        bool hasRect;
        RECT suggested;
    };
    const Case cases[] = {
        {"an empty rectangle far right", 96, true, {32767, 2, 32767, 2}},
        {"upside down", 96, true, {500, 400, 100, 100}},
        {"larger than any screen", 96, true, {-100000, -100000, 100000, 100000}},
        {"the whole range", 96, true, {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}},
        {"no rectangle", 96, false, {}},
        {"no density", 0, true, {10, 10, 10, 10}},
        {"the highest density a message can carry", 0xFFFF, true, {0, 0, 1, 1}},
    };
    gameSettings.playerTwoIsComputer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT suggested = c.suggested;
        send(WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
             c.hasRect ? reinterpret_cast<LPARAM>(&suggested) : 0);
        pumpMessages();

        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(
            GetMonitorInfoA(MonitorFromWindow(hMainWindow, MONITOR_DEFAULTTONEAREST), &monitor));
        RECT outer;
        GetWindowRect(hMainWindow, &outer);
        const RECT& work = monitor.rcWork;
        EXPECT_TRUE(outer.left >= work.left && outer.top >= work.top && outer.right <= work.right &&
                    outer.bottom <= work.bottom)
            << "window " << outer.left << "," << outer.top << " to " << outer.right << ","
            << outer.bottom;
        const RECT client = clientRect();
        EXPECT_GE(client.right, MAX_BOARD_SIDE);
        EXPECT_GE(client.bottom, MAX_BOARD_SIDE);
        EXPECT_GE(mainWindowDpi, 96);
        EXPECT_LE(mainWindowDpi, 5 * 96) << "500 per cent is the most Windows scales to";

        // The largest board still takes a click on its last square.
        gameState = GameState();
        gameSettings.boardWidth = MAX_BOARD_SIDE;
        gameSettings.boardHeight = MAX_BOARD_SIDE;
        startNewGame();
        click(client.right - 1 - client.right % MAX_BOARD_SIDE,
              client.bottom - 1 - client.bottom % MAX_BOARD_SIDE);
        EXPECT_EQ(gameState.moveCount, 1);
    }
}

TEST_F(BadInput, EveryMenuCommandBeforeTheFirstGameDuringAReplayAndAfterAWin)
{
    enum class State { BeforeFirstGame, DuringReplay, AfterWin };
    enum class Effect { Nothing, ReplayStarts, OneUndone };
    struct Case {
        State state;
        int command;
        const std::string* box; // null: no box
        Effect effect;
    };
    const std::string statisticsNone = "Player 1 wins:\t0\nPlayer 2 wins:\t0\n";
    const std::string statisticsWon = "Player 1 wins:\t1\nPlayer 2 wins:\t0\n";
    const std::string help = "Zarnith is a game of skill.";
    const std::string about = "Zarnith game\n";
    const std::string exitQuestion = "Are you sure you want to leave the game?";
    // Commands that do the same in every state.
    const std::vector<std::pair<int, const std::string*>> everywhere = {
        {IDM_NEW_GAME, nullptr},   {IDM_SPEED_SLOW, nullptr},        {IDM_SPEED_MEDIUM, nullptr},
        {IDM_SPEED_FAST, nullptr}, {IDM_SOUND_OFF, nullptr},         {IDM_SOUND_ON, nullptr},
        {IDM_HOW_TO_PLAY, &help},  {IDM_INTERNET_HELP, &NO_BROWSER}, {IDM_ABOUT, &about},
        {IDM_EXIT, &exitQuestion}};
    std::vector<Case> cases = {
        {State::BeforeFirstGame, IDM_UNDO, &UNDO_REFUSED, Effect::Nothing},
        {State::BeforeFirstGame, IDM_REPLAY, nullptr, Effect::Nothing},
        {State::BeforeFirstGame, IDM_STATISTICS, &statisticsNone, Effect::Nothing},
        {State::DuringReplay, IDM_UNDO, &UNDO_REFUSED, Effect::Nothing},
        {State::DuringReplay, IDM_REPLAY, nullptr, Effect::Nothing},
        {State::DuringReplay, IDM_STATISTICS, &statisticsWon, Effect::Nothing},
        {State::AfterWin, IDM_UNDO, nullptr, Effect::OneUndone},
        {State::AfterWin, IDM_REPLAY, nullptr, Effect::ReplayStarts},
        {State::AfterWin, IDM_STATISTICS, &statisticsWon, Effect::Nothing},
    };
    for (State state : {State::BeforeFirstGame, State::DuringReplay, State::AfterWin})
        for (const auto& command : everywhere)
            cases.push_back({state, command.first, command.second, Effect::Nothing});

    const char* const stateNames[] = {"before the first game", "during a replay", "after a win"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "command " << c.command << " " << stateNames[static_cast<int>(c.state)]);
        gameState = GameState();
        gameSettings = GameSettings();
        if (c.state != State::BeforeFirstGame)
            gameWon();
        if (c.state == State::DuringReplay) {
            startReplay();
            ASSERT_EQ(gameState.replayPhase, 1);
        }
        const Snapshot before = Snapshot::now();
        catcher.boxes.clear();
        catcher.answers = {IDNO}; // the exit question is answered No
        catcher.onDialog = [](HWND dialog) { press(dialog, IDCANCEL); };

        command(c.command);
        // The speed commands start the game timer; the test sends its own
        // ticks.
        KillTimer(hMainWindow, GAME_TIMER_ID);

        if (c.box) {
            ASSERT_EQ(catcher.boxes.size(), 1u);
            EXPECT_EQ(catcher.boxes[0].text.substr(0, c.box->size()), *c.box);
        } else {
            EXPECT_TRUE(catcher.boxes.empty());
        }
        EXPECT_TRUE(IsWindow(hMainWindow));
        switch (c.effect) {
        case Effect::Nothing:
            EXPECT_TRUE(Snapshot::now() == before);
            break;
        case Effect::OneUndone:
            EXPECT_EQ(gameState.moveCount, before.moveCount - 1);
            EXPECT_FALSE(isGameOver()) << "the game is open again";
            EXPECT_EQ(gameState.winTally[0], 1) << "the win stays counted";
            break;
        case Effect::ReplayStarts: {
            EXPECT_EQ(gameState.replayPhase, 1);
            for (int tick = 0; tick < 3; ++tick)
                send(WM_TIMER, GAME_TIMER_ID);
            Snapshot after = Snapshot::now();
            EXPECT_TRUE(after == before) << "the replay ends where the game stood";
            EXPECT_EQ(catcher.boxes.size(), 0u) << "and announces nothing";
            break;
        }
        }
    }
}

TEST_F(BadInput, WhileABoxIsOpenTheMainWindowTakesNoClicksOrCommands)
{
    BoxWatch watch(false);
    const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
        {"victory", [] { gameWon(); }},
        {"undo refused", [] { command(IDM_UNDO); }},
        {"statistics", [] { command(IDM_STATISTICS); }},
        {"help", [] { command(IDM_HOW_TO_PLAY); }},
        {"about", [] { command(IDM_ABOUT); }},
        {"exit question", [] { command(IDM_EXIT); }},
        {"no browser", [] { command(IDM_INTERNET_HELP); }},
        {"New Game dialog and its warning", [this] {
             catcher.onDialog = [](HWND dialog) {
                 SetDlgItemTextA(dialog, IDC_WIDTH, "1");
                 press(dialog, IDOK);
                 press(dialog, IDCANCEL);
             };
             command(IDM_NEW_GAME);
         }}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.first);
        gameState = GameState();
        gameSettings = GameSettings();
        watch.seen.clear();
        catcher.answers = {IDNO};
        catcher.boxes.clear();
        box.second();
        ASSERT_FALSE(watch.seen.empty());
        for (const BoxWatch::Seen& seen : watch.seen)
            EXPECT_FALSE(seen.mainWindowEnabled) << "under \"" << seen.text << "\"";
        EXPECT_TRUE(IsWindowEnabled(hMainWindow)) << "and takes them again once it is closed";
    }
}

TEST_F(BadInput, AMissingSoundFileStillEndsTheGameWithItsBox)
{
    char exe[MAX_PATH];
    const std::string path(exe, GetModuleFileNameA(nullptr, exe, MAX_PATH));
    const std::string folder = path.substr(0, path.find_last_of("\\/") + 1);
    for (const char* sound : {"winner.wav", "loser.wav"}) {
        ASSERT_EQ(GetFileAttributesA(sound), INVALID_FILE_ATTRIBUTES) << sound;
        ASSERT_EQ(GetFileAttributesA((folder + sound).c_str()), INVALID_FILE_ATTRIBUTES) << sound;
    }
    // Player 2 a human (loser.wav) or the computer (winner.wav).
    for (const int playerTwoIsComputer : {0, 1}) {
        SCOPED_TRACE(playerTwoIsComputer ? "winner.wav" : "loser.wav");
        gameState = GameState();
        gameSettings = GameSettings();
        gameSettings.playerTwoIsComputer = 0;
        gameSettings.boardWidth = 2;
        gameSettings.boardHeight = 2;
        startNewGame();
        humanMove(0, 0);
        humanMove(1, 0);
        gameSettings.playerTwoIsComputer = playerTwoIsComputer;
        catcher.boxes.clear();

        const DWORD start = GetTickCount();
        click(0, 0); // Player 1 takes every square
        const DWORD took = GetTickCount() - start;

        const std::vector<SeenBox> expected = {
            {"Zarnith", "Player 1 is victorious!", hMainWindow, MB_OK | MB_ICONINFORMATION}};
        EXPECT_EQ(catcher.boxes, expected);
        EXPECT_EQ(gameState.winTally[0], 1);
        EXPECT_LT(took, 2000u) << "the missing sound holds the game up";
    }
}

namespace {

// Makes the program that opens the rules document's file type one that is
// not there, for as long as it lives.
class NoDocumentHandler {
public:
    explicit NoDocumentHandler(const std::string& extension)
    {
        char type[128] = {};
        LONG size = sizeof type;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, extension.c_str(), type, &size) != ERROR_SUCCESS)
            return;
        key = std::string(type) + "\\shell\\open\\command";
        char command[1024] = {};
        size = sizeof command;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), command, &size) != ERROR_SUCCESS)
            return;
        saved = command;
        const char* missing = "\"C:\\no-such-folder\\no-such-viewer.exe\" \"%1\"";
        changed = RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, missing,
                               static_cast<DWORD>(std::strlen(missing))) == ERROR_SUCCESS;
    }
    ~NoDocumentHandler()
    {
        if (changed)
            RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, saved.c_str(),
                         static_cast<DWORD>(saved.size()));
    }
    NoDocumentHandler(const NoDocumentHandler&) = delete;
    NoDocumentHandler& operator=(const NoDocumentHandler&) = delete;

    bool changed = false;

private:
    std::string key;
    std::string saved;
};

} // namespace

TEST_F(BadInput, InternetHelpWithNothingToOpenTheRulesShowsTheFailureBoxAndLosesNothing)
{
    const std::string location = rulesDocumentLocation();
    const std::size_t dot = location.find_last_of('.');
    if (location.find("://") != std::string::npos || dot == std::string::npos)
        GTEST_SKIP() << "built to open " << location;
    // The document is there; what would open it is not.
    HANDLE file = CreateFileA(location.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << location;
    CloseHandle(file);
    {
        NoDocumentHandler noHandler(location.substr(dot));
        if (!noHandler.changed) {
            DeleteFileA(location.c_str());
            GTEST_SKIP() << "no file type to change for " << location;
        }
        gameInProgress();
        const Snapshot before = Snapshot::now();
        command(IDM_INTERNET_HELP);
        const std::vector<SeenBox> expected = {
            {"Game Help", NO_BROWSER, hMainWindow, MB_OK | MB_ICONERROR}};
        EXPECT_EQ(catcher.boxes, expected);
        EXPECT_TRUE(Snapshot::now() == before);
    }
    DeleteFileA(location.c_str());
}
