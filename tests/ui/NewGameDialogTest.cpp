// What the New Game dialog shows, checks and stores, through a fake dialog
// that keeps its controls in memory.
#include "ui/NewGameDialog.h"

#include "game/GameState.h"
#include "ui/CommandIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Controls kept in memory: the checked ones, the texts, and the warnings
// shown.
struct FakeDialog {
    std::set<int> checked;
    std::map<int, std::string> texts;
    std::vector<std::string> warnings;
};

struct FakeControls {
    FakeDialog& dialog;

    void check(int control) const { dialog.checked.insert(control); }
    bool isChecked(int control) const { return dialog.checked.count(control) != 0; }
    void setText(int control, const std::string& text) const { dialog.texts[control] = text; }
    std::string text(int control) const { return dialog.texts[control]; }
    void showWarning(const char* warning, unsigned style) const
    {
        dialog.warnings.push_back(std::string(warning) + " " + std::to_string(style));
    }
};

class NewGameDialogTest : public ::testing::Test {
protected:
    void TearDown() override { gameSettings = GameSettings(); }
};

TEST_F(NewGameDialogTest, OpensOnTheSettingsOfTheNextGame)
{
    // 12 by 3, Player 1 the computer, Player 2 a human, no intelligence.
    const GameSettings changed{12, 3, 1, 0, false, true};
    struct Case {
        GameSettings settings;
        std::set<int> checked;
        std::string width, height;
    };
    const Case cases[] = {{GameSettings(), {IDC_P1_HUMAN, IDC_P2_COMPUTER, IDC_SMART}, "6", "5"},
                          {changed, {IDC_P1_COMPUTER, IDC_P2_HUMAN}, "12", "3"}};
    for (const Case& c : cases) {
        gameSettings = c.settings;
        FakeDialog dialog;
        showDialogSettings(FakeControls{dialog});
        EXPECT_EQ(dialog.checked, c.checked);
        EXPECT_EQ(dialog.texts[IDC_WIDTH], c.width);
        EXPECT_EQ(dialog.texts[IDC_HEIGHT], c.height);
    }
}

TEST_F(NewGameDialogTest, OkStoresThePlayersAtOnceAndHandsAnAcceptedSizeBack)
{
    const std::string atLeast = "Board must have width and height of at least 2 48";
    const std::string atMost = "Board must have width and height of at most 9 48";
    struct Case {
        const char* width;
        const char* height;
        const std::string* warning; // null: accepted
        std::int32_t acceptedWidth, acceptedHeight;
    };
    const Case cases[] = {{"2", "9", nullptr, 2, 9},
                          {"007", " 3", nullptr, 7, 3},
                          {"\xEF\xBC\x98", "4", nullptr, 8, 4}, // U+FF18, a full-width 8
                          {"1", "5", &atLeast, 0, 0},
                          {"", "5", &atLeast, 0, 0},
                          {"10", "1", &atLeast, 0, 0},
                          {"10", "5", &atMost, 0, 0},
                          {"5", "99999999999", &atLeast, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.width + "\" by \"" + c.height + "\"");
        gameSettings = GameSettings();
        FakeDialog dialog;
        dialog.checked = {IDC_P1_COMPUTER, IDC_P2_HUMAN};
        dialog.texts = {{IDC_WIDTH, c.width}, {IDC_HEIGHT, c.height}};
        BoardSize chosen;

        const bool accepted = acceptDialogSettings(FakeControls{dialog}, 9, chosen);

        // The players and the intelligence are stored whatever the size.
        EXPECT_EQ(gameSettings.playerOneIsComputer, 1);
        EXPECT_EQ(gameSettings.playerTwoIsComputer, 0);
        EXPECT_FALSE(gameSettings.smartComputer);
        // The size never at the OK itself: only once the dialog has ended.
        EXPECT_EQ(gameSettings.boardWidth, 6);
        EXPECT_EQ(gameSettings.boardHeight, 5);
        EXPECT_EQ(accepted, c.warning == nullptr);
        EXPECT_EQ(dialog.warnings,
                  c.warning ? std::vector<std::string>{*c.warning} : std::vector<std::string>{});
        if (accepted) {
            EXPECT_EQ(chosen.width, c.acceptedWidth);
            EXPECT_EQ(chosen.height, c.acceptedHeight);
        }
    }
}

} // namespace
