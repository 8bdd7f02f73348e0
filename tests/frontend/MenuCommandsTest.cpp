#include "tests/frontend/FrontEndFixture.h"

#include "frontend/RulesDocument.h"
#include "game/GameState.h"
#include "game/Turns.h"
#include "resources/resource.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool isChecked(UINT item)
{
    return (GetMenuState(GetMenu(hMainWindow), item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Waits for ticks of the game timer, without handling them; gives the time
// of each, in milliseconds from the call.
std::vector<DWORD> nextTicks(int count, DWORD patience)
{
    std::vector<DWORD> times;
    const DWORD start = GetTickCount();
    while (static_cast<int>(times.size()) < count && GetTickCount() - start < patience) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_TIMER);
        MSG tick;
        while (PeekMessageA(&tick, hMainWindow, WM_TIMER, WM_TIMER, PM_REMOVE))
            if (tick.wParam == GAME_TIMER_ID)
                times.push_back(GetTickCount() - start);
    }
    return times;
}

// Starts a reference timer of the main window with the given period and
// gives the identifier of the timer that ticks first: the game timer or the
// reference (0 if neither within the patience). A loaded machine delays
// both ticks, but the timer that is due first still comes first.
UINT_PTR firstToTick(UINT referencePeriod, DWORD patience)
{
    constexpr UINT_PTR REFERENCE_TIMER = GAME_TIMER_ID + 1;
    SetTimer(hMainWindow, REFERENCE_TIMER, referencePeriod, nullptr);
    UINT_PTR first = 0;
    const DWORD start = GetTickCount();
    while (first == 0 && GetTickCount() - start < patience) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_TIMER);
        MSG tick;
        if (PeekMessageA(&tick, hMainWindow, WM_TIMER, WM_TIMER, PM_REMOVE))
            first = tick.wParam;
    }
    KillTimer(hMainWindow, REFERENCE_TIMER);
    return first;
}

} // namespace

TEST_F(FrontEndTest, SpeedAndSoundCheckMarksMoveWithTheirCommands)
{
    const UINT items[] = {IDM_SPEED_SLOW, IDM_SPEED_MEDIUM, IDM_SPEED_FAST, IDM_SOUND_ON,
                          IDM_SOUND_OFF};
    struct Step {
        int command; // 0: the menu as the window starts
        std::vector<UINT> checked;
        bool victorySound;
    };
    const Step steps[] = {{0, {IDM_SPEED_MEDIUM, IDM_SOUND_ON}, true},
                          {IDM_SPEED_FAST, {IDM_SPEED_FAST, IDM_SOUND_ON}, true},
                          {IDM_SOUND_OFF, {IDM_SPEED_FAST, IDM_SOUND_OFF}, false},
                          {IDM_SPEED_SLOW, {IDM_SPEED_SLOW, IDM_SOUND_OFF}, false},
                          {IDM_SPEED_SLOW, {IDM_SPEED_SLOW, IDM_SOUND_OFF}, false},
                          {IDM_SPEED_MEDIUM, {IDM_SPEED_MEDIUM, IDM_SOUND_OFF}, false},
                          {IDM_SOUND_ON, {IDM_SPEED_MEDIUM, IDM_SOUND_ON}, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after command " << step.command);
        if (step.command)
            command(step.command);
        for (UINT item : items) {
            bool expected = false;
            for (UINT checked : step.checked)
                expected = expected || checked == item;
            EXPECT_EQ(isChecked(item), expected) << "item " << item;
        }
        EXPECT_EQ(gameSettings.victorySound, step.victorySound);
    }
}

TEST_F(FrontEndTest, SpeedCommandsRestartTheGameTimerWithTheirPeriod)
{
    // Each speed's tick against references on either side of its period:
    // Fast (200 ms) comes before a 600 ms timer, Medium (1000 ms) between
    // 600 and 1500 ms, Slow (2000 ms) after 1500 ms.
    struct Case {
        int command;
        UINT shorter;
        UINT longer;
    };
    const Case cases[] = {
        {IDM_SPEED_FAST, 0, 600}, {IDM_SPEED_MEDIUM, 600, 1500}, {IDM_SPEED_SLOW, 1500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        if (c.shorter) {
            command(c.command);
            EXPECT_NE(firstToTick(c.shorter, 10000), GAME_TIMER_ID) << "ticks too soon";
        }
        if (c.longer) {
            command(c.command);
            EXPECT_EQ(firstToTick(c.longer, 10000), GAME_TIMER_ID) << "ticks too late";
        }
    }

    // The timer starts afresh: Slow, chosen again, waits a full period
    // (timers never tick early, so this bound holds on any machine).
    command(IDM_SPEED_SLOW);
    const std::vector<DWORD> slow = nextTicks(1, 10000);
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_GE(slow[0], 1900u) << "Slow waits 2000 ms for its first tick";
}

TEST_F(FrontEndTest, InformationCommandsShowTheirMessageBoxes)
{
    const char* const helpStart =
        "Zarnith is a game of skill. The object of the game is to "
        "eliminate all of your opponent's pieces from the game board.\n\n";
    const char* const helpEnd =
        "The game is over when all cells are the same colour. See \"Internet Help\" for a more "
        "complete description.\n";
    struct Case {
        int command;
        std::string textStart;
        std::string textEnd;
        const char* caption;
        UINT style;
    };
    const Case cases[] = {
        {IDM_STATISTICS, "Player 1 wins:\t3\nPlayer 2 wins:\t12\n",
         "Player 1 wins:\t3\nPlayer 2 wins:\t12\n", "Statistics", MB_OK | MB_ICONINFORMATION},
        {IDM_HOW_TO_PLAY, helpStart, helpEnd, "Game Help", MB_OK | MB_ICONINFORMATION},
        {IDM_ABOUT, "Zarnith game\n", "\n", "Zarnith", MB_OK},
        // The game flow's refusal, shown through the front end's service;
        // its null caption shows the system's default one.
        {IDM_UNDO, "Can't undo: no moves made, or replay is in progress",
         "Can't undo: no moves made, or replay is in progress", "Error", MB_OK | MB_ICONERROR}};
    std::string about;
    gameState.winTally[0] = 3;
    gameState.winTally[1] = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        catcher.boxes.clear();
        command(c.command);
        ASSERT_EQ(catcher.boxes.size(), 1u);
        const SeenBox& box = catcher.boxes[0];
        EXPECT_EQ(box.text.substr(0, c.textStart.size()), c.textStart);
        ASSERT_GE(box.text.size(), c.textEnd.size());
        EXPECT_EQ(box.text.substr(box.text.size() - c.textEnd.size()), c.textEnd);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.style, c.style);
        EXPECT_EQ(box.owner, hMainWindow);
        if (c.command == IDM_ABOUT)
            about = box.text;
    }
    // The About box has two lines, each ending with a line break.
    EXPECT_EQ(std::count(about.begin(), about.end(), '\n'), 2);
    EXPECT_GT(about.size(), std::string("Zarnith game\n\n").size());
}

TEST_F(FrontEndTest, InternetHelpReportsARulesDocumentThatCannotBeOpened)
{
    if (std::string(RULES_DOCUMENT_URL) != "")
        GTEST_SKIP() << "built to open " << RULES_DOCUMENT_URL;
    // Without an address set at build time the rules are the PDF beside the
    // program, which is not there beside the tests.
    char exe[MAX_PATH];
    const std::string path(exe, GetModuleFileNameA(nullptr, exe, MAX_PATH));
    const std::string beside = path.substr(0, path.find_last_of("\\/") + 1) + "zarnith-rules.pdf";
    ASSERT_EQ(rulesDocumentLocation(), beside);
    ASSERT_EQ(GetFileAttributesA(beside.c_str()), INVALID_FILE_ATTRIBUTES);

    command(IDM_INTERNET_HELP);

    const std::vector<SeenBox> expected = {
        {"Game Help", "Can't launch web browser", hMainWindow, MB_OK | MB_ICONERROR}};
    EXPECT_EQ(catcher.boxes, expected);
}
