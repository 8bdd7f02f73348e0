/*
 * Drives the New Game dialog through window messages and checks what it shows, stores and starts.
 * A test puts its actions in catcher.onDialog, then sends IDM_NEW_GAME with command(); the
 * callback works on the open dialog and must lead to it being closed, by OK, Cancel or a key.
 * Controls can be read only while the dialog is open, so callbacks copy what they see into locals,
 * and the checks follow once command() has returned. The outcome is read from the globals
 * gameSettings and gameState and from the boxes the catcher recorded.
 */
#include "tests/frontend/FrontEndFixture.h"

#include "game/GameState.h"
#include "resources/resource.h"
#include "ui/BoardLimits.h"

#include <string>
#include <vector>

namespace {

// What the dialog's controls show.
struct Shown {
    bool p1Human, p1Computer, p2Human, p2Computer, smart;
    std::string width, height;
};

// True only for BST_CHECKED: an unchecked or an indeterminate button both count as false.
bool checked(HWND dialog, int control)
{
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

// Holds up to 63 characters and the terminating zero; longer text comes back cut. An empty control
// gives an empty string.
std::string textOf(HWND dialog, int control)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, control, text, sizeof text);
    return text;
}

// The initialisers follow the field order of Shown, five flags and then two texts. Reordering the
// fields without this list would swap flags silently, as all five are bool.
Shown shownIn(HWND dialog)
{
    return {checked(dialog, IDC_P1_HUMAN), checked(dialog, IDC_P1_COMPUTER),
            checked(dialog, IDC_P2_HUMAN), checked(dialog, IDC_P2_COMPUTER),
            checked(dialog, IDC_SMART),    textOf(dialog, IDC_WIDTH),
            textOf(dialog, IDC_HEIGHT)};
}

// BM_CLICK is sent, not posted, so the dialog has handled the click by the time this returns. A
// test can therefore press OK and look at the result on its next line.
void press(HWND dialog, int control)
{
    SendDlgItemMessageA(dialog, control, BM_CLICK, 0, 0);
}

// Takes text rather than numbers, so that tests can also enter an empty field.
void enterSize(HWND dialog, const char* width, const char* height)
{
    SetDlgItemTextA(dialog, IDC_WIDTH, width);
    SetDlgItemTextA(dialog, IDC_HEIGHT, height);
}

// Both warnings are compared word for word with the text of the box. The upper limit is built from
// MAX_BOARD_SIDE, so it follows a change of that constant, while the 2 here is fixed.
const std::string AT_LEAST = "Board must have width and height of at least 2";
const std::string AT_MOST =
    "Board must have width and height of at most " + std::to_string(MAX_BOARD_SIDE);

} // namespace

TEST_F(FrontEndTest, TheNewGameDialogShowsTheSettingsOfTheNextGame)
{
    struct Case {
        GameSettings settings;
        Shown shown;
    };
    // Differs from the default settings in every value the dialog shows, so a control that ignored
    // gameSettings would fail one of the two cases.
    GameSettings changed;
    changed.playerOneIsComputer = 1;
    changed.playerTwoIsComputer = 0;
    changed.smartComputer = false;
    changed.boardWidth = 8;
    changed.boardHeight = 7;
    const Case cases[] = {{GameSettings(), {true, false, false, true, true, "6", "5"}},
                          {changed, {false, true, true, false, false, "8", "7"}}};
    for (const Case& c : cases) {
        gameSettings = c.settings;
        // Starts out with no button checked and empty sizes, which match neither case: if the
        // callback never ran, the checks below would fail.
        Shown shown = {};
        catcher.onDialog = [&](HWND dialog) {
            shown = shownIn(dialog);
            press(dialog, IDCANCEL);
        };
        command(IDM_NEW_GAME);
        EXPECT_EQ(shown.p1Human, c.shown.p1Human);
        EXPECT_EQ(shown.p1Computer, c.shown.p1Computer);
        EXPECT_EQ(shown.p2Human, c.shown.p2Human);
        EXPECT_EQ(shown.p2Computer, c.shown.p2Computer);
        EXPECT_EQ(shown.smart, c.shown.smart);
        EXPECT_EQ(shown.width, c.shown.width);
        EXPECT_EQ(shown.height, c.shown.height);
        EXPECT_FALSE(gameState.currentBoard) << "Cancel starts no game";
    }
}

TEST_F(FrontEndTest, TheNewGameDialogAcceptsSizesWithinTheLimitsAndStartsAGame)
{
    // Tests both ends of the accepted range, 2 and MAX_BOARD_SIDE, with the sides always equal;
    // the sizes outside it are left to the next test.
    const std::string largest = std::to_string(MAX_BOARD_SIDE);
    const std::pair<std::string, std::string> sizes[] = {{"2", "2"}, {largest, largest}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.first + " by " + size.second);
        catcher.onDialog = [&](HWND dialog) {
            enterSize(dialog, size.first.c_str(), size.second.c_str());
            press(dialog, IDOK);
        };
        command(IDM_NEW_GAME);
        EXPECT_TRUE(catcher.boxes.empty());
        // The size has to arrive in the settings and in the board itself. On the second pass a
        // board is left over from the first, so only its size shows that a new game began.
        EXPECT_EQ(std::to_string(gameSettings.boardWidth), size.first);
        EXPECT_EQ(std::to_string(gameSettings.boardHeight), size.second);
        ASSERT_TRUE(gameState.currentBoard);
        EXPECT_EQ(std::to_string(gameState.currentBoard->getWidth()), size.first);
        EXPECT_EQ(std::to_string(gameState.currentBoard->getHeight()), size.second);
    }
}

TEST_F(FrontEndTest, TheNewGameDialogRejectsSizesOutsideTheLimitsAndStaysOpen)
{
    const std::string tooLarge = std::to_string(MAX_BOARD_SIDE + 1);
    struct Case {
        std::string width, height;
        // A reference to AT_LEAST or AT_MOST, which live as long as the program.
        const std::string& warning;
    };
    // An empty field gets the same warning as a number below 2. The last case breaks both limits
    // at once, width 1 and a height one above the maximum, and expects AT_LEAST: the lower limit
    // is reported first.
    const Case cases[] = {{"1", "5", AT_LEAST},     {"6", "1", AT_LEAST},
                          {"", "5", AT_LEAST},      {tooLarge, "5", AT_MOST},
                          {"6", tooLarge, AT_MOST}, {"1", tooLarge, AT_LEAST}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.width + "\" by \"" + c.height + "\"");
        // The catcher keeps its boxes from one pass to the next; without this the second case
        // would find two.
        catcher.boxes.clear();
        bool openAfterOk = false;
        std::string widthAfterOk;
        HWND dialogWindow = nullptr;
        catcher.onDialog = [&](HWND dialog) {
            dialogWindow = dialog;
            enterSize(dialog, c.width.c_str(), c.height.c_str());
            press(dialog, IDOK);
            // Read between OK and Cancel, the only moment that tells a refused OK from one that
            // ended the dialog.
            openAfterOk = IsWindowVisible(dialog) != FALSE;
            widthAfterOk = textOf(dialog, IDC_WIDTH);
            // The refused OK leaves the dialog running, so Cancel has to end it or command() would
            // not return.
            press(dialog, IDCANCEL);
        };
        command(IDM_NEW_GAME);

        // Owned by the dialog, without a caption of its own.
        const std::vector<SeenBox> expected = {
            {"Error", c.warning, dialogWindow, MB_OK | MB_ICONWARNING}};
        EXPECT_EQ(catcher.boxes, expected);
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(widthAfterOk, c.width) << "the input stays in place";
        // 6 by 5 is the default size: neither number is stored when only one of them is out of
        // range, as with "6" by "1".
        EXPECT_EQ(gameSettings.boardWidth, 6);
        EXPECT_EQ(gameSettings.boardHeight, 5);
        EXPECT_FALSE(gameState.currentBoard);
    }
}

// OK stores the players and the intelligence even when it refuses the size, and the Cancel that
// follows does not take them back. Only the size and the start of a game depend on valid input.
TEST_F(FrontEndTest, ARejectedOkStillStoresThePlayersAndIntelligence)
{
    catcher.onDialog = [](HWND dialog) {
        press(dialog, IDC_P1_COMPUTER);
        // The box is checked by default, so one click clears it.
        press(dialog, IDC_SMART);
        enterSize(dialog, "1", "5");
        press(dialog, IDOK);
        press(dialog, IDCANCEL);
    };
    command(IDM_NEW_GAME);

    EXPECT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(gameSettings.playerOneIsComputer, 1);
    EXPECT_FALSE(gameSettings.smartComputer);
    EXPECT_EQ(gameSettings.boardWidth, 6);
    EXPECT_EQ(gameSettings.boardHeight, 5);
    EXPECT_FALSE(gameState.currentBoard);
}

// Starts from the defaults, human against computer, and flips one player at a time. The snapshot
// after each click shows that the two buttons of one player exclude each other without touching
// the other player's pair.
TEST_F(FrontEndTest, ThePlayersOfTheNewGameDialogAreChosenIndependently)
{
    Shown afterPlayerOne = {};
    Shown afterPlayerTwo = {};
    catcher.onDialog = [&](HWND dialog) {
        press(dialog, IDC_P1_COMPUTER);
        afterPlayerOne = shownIn(dialog);
        press(dialog, IDC_P2_HUMAN);
        afterPlayerTwo = shownIn(dialog);
        press(dialog, IDOK);
    };
    command(IDM_NEW_GAME);

    EXPECT_FALSE(afterPlayerOne.p1Human);
    EXPECT_TRUE(afterPlayerOne.p1Computer);
    EXPECT_FALSE(afterPlayerOne.p2Human);
    EXPECT_TRUE(afterPlayerOne.p2Computer);
    EXPECT_FALSE(afterPlayerTwo.p1Human);
    EXPECT_TRUE(afterPlayerTwo.p1Computer);
    EXPECT_TRUE(afterPlayerTwo.p2Human);
    EXPECT_FALSE(afterPlayerTwo.p2Computer);
    EXPECT_EQ(gameSettings.playerOneIsComputer, 1);
    EXPECT_EQ(gameSettings.playerTwoIsComputer, 0);
}

TEST_F(FrontEndTest, EnterInTheNewGameDialogActsAsOkAndEscAsCancel)
{
    struct Case {
        WPARAM key;
        bool startsGame;
    };
    const Case cases[] = {{VK_RETURN, true}, {VK_ESCAPE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == VK_RETURN ? "Enter" : "Esc");
        // Enter, the first case, starts a game and stores width 4. Without this reset the Esc case
        // would find that board and that width and fail.
        gameSettings = GameSettings();
        gameState = GameState();
        catcher.onDialog = [&](HWND dialog) {
            HWND width = GetDlgItem(dialog, IDC_WIDTH);
            SetFocus(width);
            // Differs from the default 6, so the width stored afterwards tells whether the dialog
            // was confirmed (4) or cancelled (6).
            SetWindowTextA(width, "4");
            // Posted, so that the dialog's own loop sees the key.
            PostMessageA(width, WM_KEYDOWN, c.key, 0);
            PostMessageA(width, WM_KEYUP, c.key, 0);
        };
        command(IDM_NEW_GAME);
        EXPECT_EQ(static_cast<bool>(gameState.currentBoard), c.startsGame);
        EXPECT_EQ(gameSettings.boardWidth, c.startsGame ? 4 : 6);
    }
}

namespace {

// A label of the dialog and the room it has to show its text in one line.
struct LabelRoom {
    std::string text;
    // Width and height of the text in pixels, measured in the control's own font.
    SIZE needed;
    // Width and height in pixels that the control leaves for its text.
    SIZE room;
};

// Callback for EnumChildWindows; labels carries a pointer to the caller's vector of LabelRoom.
// Controls without text and classes other than Static and Button, such as the edit fields, are
// passed over. Each path returns TRUE, since FALSE would stop the enumeration early.
BOOL CALLBACK collectLabel(HWND control, LPARAM labels)
{
    char className[16] = {};
    char text[64] = {};
    GetClassNameA(control, className, sizeof className);
    GetWindowTextA(control, text, sizeof text);
    const std::string kind = className;
    if (text[0] == '\0' || (kind != "Static" && kind != "Button"))
        return TRUE;
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    // Means something only for buttons, and is used only in the Button branch below.
    const LONG type = style & BS_TYPEMASK;
    RECT client = {};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    // A context from GetDC does not come with the control's font selected; without this the text
    // would be measured in another font than the one shown.
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, 0, 0};
    // DT_CALCRECT only measures: it draws nothing and grows the rectangle to the size of the text.
    // An ampersand that marks a shortcut key takes no width, as on the control.
    DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // The control's font must not stay selected in a context that is given back.
    SelectObject(dc, old);
    ReleaseDC(control, dc);

    // What the control's own drawing leaves for the text: a check box or a
    // radio button draws its box first (13 pixels and a gap of a quarter
    // of a character); push buttons and group boxes keep a small margin.
    int room = client.right;
    if (kind == "Button") {
        const bool boxed = type == BS_AUTOCHECKBOX || type == BS_CHECKBOX ||
                           type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON;
        // With a client width of 100 and an average character width of 6, a check box keeps 100 -
        // (13 + 3 + 1) = 83 pixels for its text and a push button 100 - 12 = 88.
        room -= boxed ? 13 + metrics.tmAveCharWidth / 2 + 1 : 2 * metrics.tmAveCharWidth;
    }
    auto& list = *reinterpret_cast<std::vector<LabelRoom>*>(labels);
    list.push_back({text, {needed.right, needed.bottom}, {room, client.bottom}});
    return TRUE;
}

} // namespace

TEST_F(FrontEndTest, EveryLabelOfTheNewGameDialogShowsWhole)
{
    // A static label wraps at its box's edge and loses the line that does
    // not fit; a button clips its text. Measured in the font the dialog
    // uses, every text fits its control in one line.
    std::vector<LabelRoom> labels;
    catcher.onDialog = [&](HWND dialog) {
        EnumChildWindows(dialog, collectLabel, reinterpret_cast<LPARAM>(&labels));
        press(dialog, IDCANCEL);
    };
    command(IDM_NEW_GAME);
    // Guards against a loop that passes because it has nothing to check. Adding or removing a
    // control with text changes this number.
    ASSERT_EQ(labels.size(), 12u);
    for (const LabelRoom& label : labels) {
        EXPECT_LE(label.needed.cx, label.room.cx) << "'" << label.text << "' is too wide";
        EXPECT_LE(label.needed.cy, label.room.cy) << "'" << label.text << "' is too high";
    }
}
