// The real main window under load: many computer-against-computer games at
// the fastest speed and thousands of frames must leave the GDI and USER
// objects and the memory of the process where they were, and the window
// must survive its smallest size, minimising and restoring in mid-game.
#include "tests/frontend/Colours.h"
#include "tests/frontend/FrontEndFixture.h"
#include "tests/stress/BoxWatch.h"

#include "game/GameState.h"
#include "game/Turns.h"
#include "resources/resource.h"
#include "ui/BoardLimits.h"

#include <psapi.h>

#include <cstdio>
#include <random>

namespace {

// Warm-up first: Wine makes some objects (stock objects, caches) only when
// they are first needed.
constexpr int WARM_UP_GAMES = 10;
constexpr int GAMES = 30;
constexpr int EXTRA_FRAMES = 2000;
// A real leak grows without bound: one off-screen bitmap per frame would be
// hundreds of megabytes here. The allowance is for the allocator's noise.
constexpr SIZE_T MEMORY_ALLOWANCE = 8u << 20;

// Wine's GetGuiResources is a stub that answers 0. Its handle tables accept
// a bare 16-bit index for any live object, so the objects are counted by
// asking about every index.
DWORD gdiObjects()
{
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported)
        return reported;
    DWORD count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)))
            ++count;
    return count;
}

// Windows and menus, the USER objects that a game could leave behind.
DWORD userObjects()
{
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (reported)
        return reported;
    // Wine's window handles are shared by every program on the display, as
    // other test programs running beside this one are: only this program's
    // windows count.
    const DWORD self = GetCurrentProcessId();
    DWORD count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index) {
        const auto window = reinterpret_cast<HWND>(index);
        DWORD process = 0;
        const bool ownWindow = IsWindow(window) && GetWindowThreadProcessId(window, &process) &&
                               process == self;
        if (ownWindow || IsMenu(reinterpret_cast<HMENU>(index)))
            ++count;
    }
    return count;
}

struct Resources {
    DWORD gdi;
    DWORD user;
    SIZE_T workingSet;
    // Private bytes; Wine leaves PrivateUsage at 0 and reports them as the
    // page-file usage.
    SIZE_T privateBytes;
};

Resources measure()
{
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                         sizeof memory);
    const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    return {gdiObjects(), userObjects(), memory.WorkingSetSize, privateBytes};
}

void print(const char* when, const Resources& r)
{
    std::printf("%s: %lu GDI objects, %lu USER objects, working set %.1f MB, private %.1f MB\n",
                when, static_cast<unsigned long>(r.gdi), static_cast<unsigned long>(r.user),
                r.workingSet / 1048576.0, r.privateBytes / 1048576.0);
}

class ResourceStress : public FrontEndTest {
protected:
    BoxWatch boxes{true};
    std::mt19937 random{20020614};
    long frames = 0;
    long placements = 0;

    int below(int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); }

    void paint()
    {
        InvalidateRect(hMainWindow, nullptr, FALSE);
        UpdateWindow(hMainWindow);
        ++frames;
    }

    // One tick of the game timer as the message loop delivers it, then what
    // else is queued (the real Fast timer included).
    void tick()
    {
        const std::int32_t moves = gameState.moveCount;
        const std::int32_t phase = gameState.replayPhase;
        send(WM_TIMER, GAME_TIMER_ID);
        pumpMessages();
        // Every placement and the replay stages 2 and 3 draw the board.
        if (gameState.moveCount != moves)
            ++placements, ++frames;
        else if (phase >= 2)
            ++frames;
    }

    // A computer-against-computer game to its victory box, with paints,
    // replays and undos on the way; false if it did not end.
    bool playGame(int width, int height, bool smart, bool sound)
    {
        gameSettings.boardWidth = width;
        gameSettings.boardHeight = height;
        gameSettings.playerOneIsComputer = 1;
        gameSettings.playerTwoIsComputer = 1;
        gameSettings.smartComputer = smart;
        gameSettings.victorySound = sound;
        startNewGame();
        ++frames;
        const std::size_t won = boxes.count("victorious");
        for (int step = 0; step < 20000; ++step) {
            if (boxes.count("victorious") > won)
                return true;
            const int roll = below(100);
            if (roll < 30) {
                paint();
            } else if (roll < 32) {
                command(IDM_REPLAY);
                ++frames;
            } else if (roll < 33) {
                command(IDM_UNDO);
                ++frames;
            } else {
                tick();
            }
        }
        return false;
    }

    void playGames(int count)
    {
        for (int game = 0; game < count; ++game) {
            const int width = MIN_BOARD_SIDE + below(MAX_BOARD_SIDE - MIN_BOARD_SIDE + 1);
            const int height = MIN_BOARD_SIDE + below(MAX_BOARD_SIDE - MIN_BOARD_SIDE + 1);
            const bool smart = width * height <= 16 && below(2) == 0;
            ASSERT_TRUE(playGame(width, height, smart, below(2) == 0)) << width << " by " << height;
        }
    }
};

} // namespace

TEST_F(ResourceStress, ManyGamesAndThousandsOfFramesLeaveObjectsAndMemoryFlat)
{
    command(IDM_SPEED_FAST);
    // Every kind of game once (searching or not, with or without sound),
    // the refusal box with its error icon (Undo during a replay), then some
    // more games.
    for (const bool smart : {false, true})
        for (const bool sound : {false, true})
            ASSERT_TRUE(playGame(3, 3, smart, sound));
    command(IDM_REPLAY);
    command(IDM_UNDO);
    ASSERT_EQ(boxes.count("Can't undo"), 1u);
    playGames(WARM_UP_GAMES);
    for (int frame = 0; frame < 100; ++frame)
        paint();
    const Resources before = measure();
    const long framesBefore = frames;
    const std::size_t wonBefore = boxes.count("victorious");

    playGames(GAMES);
    for (int frame = 0; frame < EXTRA_FRAMES; ++frame)
        paint();
    const Resources after = measure();

    std::printf("%zu games, %ld placements, at least %ld frames\n",
                boxes.count("victorious") - wonBefore, placements, frames - framesBefore);
    print("before", before);
    print("after", after);
    EXPECT_LE(after.gdi, before.gdi);
    EXPECT_LE(after.user, before.user);
    EXPECT_LT(after.workingSet, before.workingSet + MEMORY_ALLOWANCE);
    EXPECT_LT(after.privateBytes, before.privateBytes + MEMORY_ALLOWANCE);
}

TEST_F(ResourceStress, TheWindowSurvivesItsSmallestSizeMinimisingAndRestoringMidGame)
{
    command(IDM_SPEED_FAST);
    gameSettings.playerOneIsComputer = 1;
    gameSettings.smartComputer = false;
    gameSettings.boardWidth = MAX_BOARD_SIDE;
    gameSettings.boardHeight = MAX_BOARD_SIDE;
    startNewGame();
    for (int i = 0; i < 10; ++i)
        tick();
    const Resources before = measure();

    // The smallest size the frame allows, then minimised: the client area
    // is smaller than the board, or nothing at all.
    const auto playWhile = [this](const char* state) {
        const std::int32_t moves = gameState.moveCount;
        for (int i = 0; i < 20; ++i) {
            tick();
            paint();
        }
        EXPECT_TRUE(IsWindow(hMainWindow)) << state;
        // The real timer may add placements of its own.
        EXPECT_GE(gameState.moveCount, moves + 20) << state << ": the game goes on";
    };
    SetWindowPos(hMainWindow, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
    const RECT smallest = clientRect();
    std::printf("smallest client area: %ld by %ld\n", smallest.right, smallest.bottom);
    playWhile("at the smallest size");
    ShowWindow(hMainWindow, SW_MINIMIZE);
    pumpMessages();
    EXPECT_TRUE(IsIconic(hMainWindow));
    playWhile("minimised");
    ShowWindow(hMainWindow, SW_RESTORE);
    pumpMessages();
    EXPECT_FALSE(IsIconic(hMainWindow));
    playWhile("restored");
    ASSERT_TRUE(resizeClient(MAX_BOARD_SIDE * 20, MAX_BOARD_SIDE * 20));
    playWhile("at full size");

    // The board is drawn again at its full size.
    paint();
    const WindowPicture picture;
    EXPECT_TRUE(picture.contains({0, 0, picture.width(), picture.height()}, WHITE));
    EXPECT_TRUE(picture.contains({0, 0, picture.width(), picture.height()}, RED));
    const Resources after = measure();
    EXPECT_LE(after.gdi, before.gdi);
    EXPECT_LE(after.user, before.user);
}
