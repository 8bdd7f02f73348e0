#pragma once

// The message boxes and the New Game dialog of the game run message loops
// of their own, which go on delivering messages to the main window. They
// disable it while they run, but a menu command or click can still reach
// it: posted by another program, or once the New Game dialog has ended and
// re-enabled it while a victory box opened on top of the dialog is still
// open. The main window ignores those while any of them is open.

// Open for the lifetime of the object: made around every modal call.
class ModalWindowScope {
public:
    ModalWindowScope();
    ~ModalWindowScope();
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;
};

// Whether a message box or the New Game dialog of the game is open.
bool modalWindowOpen();
