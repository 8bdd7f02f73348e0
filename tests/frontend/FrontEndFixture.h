#pragma once

#include "frontend/Globals.h"
#include "tests/support/WindowPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A message box as the test saw it on screen.
struct SeenBox {
    std::string caption;
    std::string text;
    HWND owner = nullptr;
    UINT style = 0; // its buttons and icon, as MB_ flags
};

bool operator==(const SeenBox& a, const SeenBox& b);
void PrintTo(const SeenBox& box, std::ostream* out);

// Catches the modal windows that this thread opens while it lives: a hook
// sees each one appear, and a thread timer then handles it from inside that
// window's own message loop. Message boxes are recorded and answered;
// other dialogs go to onDialog. Anything still open after 15 seconds is
// ended by a watchdog and fails the test, so a broken test cannot hang.
class ModalCatcher {
public:
    ModalCatcher();
    ~ModalCatcher();
    ModalCatcher(const ModalCatcher&) = delete;
    ModalCatcher& operator=(const ModalCatcher&) = delete;

    // Buttons pressed on the message boxes, in order; IDOK once used up.
    std::vector<int> answers;
    // Drives a dialog that is not a message box (the New Game dialog).
    std::function<void(HWND dialog)> onDialog;
    // Runs inside a message box's own message loop, before it is answered.
    std::function<void(HWND box)> whileBoxOpen;
    std::vector<SeenBox> boxes;
};

// The real main window, made by the start-up steps and shown, with fresh
// game settings and state around every test. The game timer is not
// started: the tests send the ticks they need.
class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    static LRESULT command(int identifier);
    static void click(int x, int y);
    // Dispatches every message waiting in the queue.
    static void pumpMessages();
    // Makes the board of the picture (tests/support notation) the game in
    // play, with the board size in the settings to match.
    static void playOn(const std::string& picture);
    // Resizes the main window to that client size; false if it didn't fit.
    static bool resizeClient(int width, int height);
    // The squares of the board in play that hold pieces, row by row.
    static std::vector<std::pair<int, int>> occupiedSquares();
    // A click at (x, y) on an empty 6 by 5 board, where a human is to move,
    // places on (column, row), or nowhere for a column of -1.
    struct ClickCase {
        int x, y;
        int column, row;
    };
    static void expectClicksLandOn(const std::vector<ClickCase>& cases);
    static RECT clientRect();

    ModalCatcher catcher;
};
