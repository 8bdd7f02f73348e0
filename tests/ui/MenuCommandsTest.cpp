// What each menu command asks of the front end and does to the game,
// through fake platform actions that record each call.
#include "ui/MenuCommands.h"

#include "game/GameState.h"
#include "tests/game/RecordingFrontEnd.h"
#include "ui/CommandIds.h"
#include "ui/MenuBoxes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> actionsTaken;
std::deque<int> boxAnswers;             // MESSAGE_RESULT_OK once used up
bool rulesOpen = true;                  // what opening the rules document gives
std::function<bool(BoardSize&)> dialog; // what the New Game dialog does

// Records each action; answers from the state above.
struct RecordingActions {
    int showBox(const char* text, const char* caption, unsigned style) const
    {
        actionsTaken.push_back(std::string("box '") + caption + "' " + std::to_string(style) +
                               " '" + text + "'");
        int answer = MESSAGE_RESULT_OK;
        if (!boxAnswers.empty()) {
            answer = boxAnswers.front();
            boxAnswers.pop_front();
        }
        return answer;
    }

    void checkMenuItem(int command, bool checked) const
    {
        actionsTaken.push_back("check " + std::to_string(command) + (checked ? " on" : " off"));
    }

    void restartGameTimer(std::uint32_t period) const
    {
        actionsTaken.push_back("timer " + std::to_string(period));
    }

    bool runNewGameDialog(BoardSize& chosen) const
    {
        actionsTaken.push_back("dialog");
        return dialog(chosen);
    }

    bool openRulesDocument() const
    {
        actionsTaken.push_back("rules");
        return rulesOpen;
    }

    void quit() const { actionsTaken.push_back("quit"); }
};

const RecordingActions recorder{};

std::string boxOf(const MessageBoxText& box)
{
    return std::string("box '") + box.caption + "' " + std::to_string(box.style) + " '" + box.text +
           "'";
}

class MenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        actionsTaken.clear();
        boxAnswers.clear();
        rulesOpen = true;
        dialog = [](BoardSize&) { return false; };
        resetFrontEnd();
    }

    void TearDown() override
    {
        gameState = GameState();
        gameSettings = GameSettings();
    }
};

TEST_F(MenuCommandsTest, EachCommandTakesItsActionsInOrder)
{
    struct Case {
        int command;
        std::vector<int> answers;
        bool rulesOpen;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {IDM_SPEED_SLOW,
         {},
         true,
         {"check 40006 on", "check 40007 off", "check 40008 off", "timer 2000"}},
        {IDM_SPEED_MEDIUM,
         {},
         true,
         {"check 40006 off", "check 40007 on", "check 40008 off", "timer 1000"}},
        {IDM_SPEED_FAST,
         {},
         true,
         {"check 40006 off", "check 40007 off", "check 40008 on", "timer 200"}},
        {IDM_SOUND_OFF, {}, true, {"check 40015 off", "check 40016 on"}},
        {IDM_SOUND_ON, {}, true, {"check 40015 on", "check 40016 off"}},
        {IDM_STATISTICS,
         {},
         true,
         {"box 'Statistics' 64 'Player 1 wins:\t3\nPlayer 2 wins:\t12\n'"}},
        {IDM_HOW_TO_PLAY, {}, true, {boxOf(HOW_TO_PLAY_BOX)}},
        {IDM_ABOUT, {}, true, {boxOf(ABOUT_BOX)}},
        {IDM_EXIT, {MESSAGE_RESULT_NO}, true, {boxOf(EXIT_QUESTION_BOX)}},
        {IDM_EXIT, {MESSAGE_RESULT_YES}, true, {boxOf(EXIT_QUESTION_BOX), "quit"}},
        {IDM_INTERNET_HELP, {}, true, {"rules"}},
        {IDM_INTERNET_HELP, {}, false, {"rules", boxOf(BROWSER_FAILURE_BOX)}},
        {IDM_NEW_GAME, {}, true, {"dialog"}}, // cancelled
        {IDM_UNDO, {}, true, {}},
        {IDM_REPLAY, {}, true, {}},
        {IDM_NEW_GAME + 100, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        actionsTaken.clear();
        boxAnswers.assign(c.answers.begin(), c.answers.end());
        rulesOpen = c.rulesOpen;
        gameState.winTally[0] = 3;
        gameState.winTally[1] = 12;
        runMenuCommand(recorder, c.command);
        EXPECT_EQ(actionsTaken, c.actions);
    }
    // Undo with nothing to undo is the game flow's refusal, through its own
    // service; nothing else of the game changed.
    EXPECT_EQ(takeFrontEndCalls(),
              std::vector<std::string>{
                  "box 'Can't undo: no moves made, or replay is in progress' null 0x10"});
    EXPECT_FALSE(gameState.currentBoard);
    EXPECT_TRUE(gameSettings.victorySound);
}

TEST_F(MenuCommandsTest, TheSoundCommandsSetTheVictorySound)
{
    runMenuCommand(recorder, IDM_SOUND_OFF);
    EXPECT_FALSE(gameSettings.victorySound);
    runMenuCommand(recorder, IDM_SOUND_ON);
    EXPECT_TRUE(gameSettings.victorySound);
}

TEST_F(MenuCommandsTest, NewGameStoresTheChosenSizeOnlyOnceTheDialogHasEnded)
{
    // While the dialog is still open after its OK (a victory box over it
    // holds its end back), the board in play keeps its own size.
    gameSettings.boardWidth = 3;
    gameSettings.boardHeight = 3;
    startNewGame();
    std::int32_t widthWhileOpen = 0;
    dialog = [&](BoardSize& chosen) {
        chosen = {7, 4};
        widthWhileOpen = gameSettings.boardWidth;
        return true;
    };
    takeFrontEndCalls();
    runMenuCommand(recorder, IDM_NEW_GAME);

    EXPECT_EQ(widthWhileOpen, 3);
    EXPECT_EQ(gameSettings.boardWidth, 7);
    EXPECT_EQ(gameSettings.boardHeight, 4);
    ASSERT_TRUE(gameState.currentBoard);
    EXPECT_EQ(gameState.currentBoard->getWidth(), 7);
    EXPECT_EQ(gameState.currentBoard->getHeight(), 4);
    EXPECT_EQ(takeFrontEndCalls(), std::vector<std::string>{"redraw"});
    // The check marks, the timer and the tallies are not New Game's.
    EXPECT_EQ(actionsTaken, std::vector<std::string>{"dialog"});
}

} // namespace
