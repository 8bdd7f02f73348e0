#pragma once

#include <cstdint>

// Everything the game asks of its page, and all of it: each function is
// written in web/PageBridge.js (linked with --js-library) and calls the
// page's script (web/page/zarnith-page.js) through Module.zarnith. The page
// gets texts, labels, kinds and results from here and knows no Windows
// numbers; it never calls into the game, which takes the page's input as
// queued events.
extern "C" {

// ---- start-up and the end ----
// Starts taking the browser's input; the page is ready.
void pageSetUp();
// The page in place of the game, once the game has ended.
void pageShowEnded();

// ---- events and the timer ----
// The next queued event as three numbers (kind, first, second), taken at
// once: 1 when there is one and the game's slice of time since the browser
// last had a turn is not used up, else 0 (fields untouched).
int pageTakeEvent(int* fields);
// Lets the browser have a turn, then waits until there is an event and
// gives it as pageTakeEvent does, starting a new slice. With frameWanted, a
// Frame event comes at the browser's next frame unless another comes first.
void pageNextEvent(int* fields, int frameWanted);
// The game timer: a tick event every period milliseconds, the first a full
// period from now; again replaces it, 0 stops it.
void pageStartTimer(int period);

// ---- the client area ----
// Width and height in picture pixels, and the device pixels per picture
// pixel.
void pageClientSize(int* size);
// Shows width * scale by height * scale RGBA pixels on the canvas.
void pagePresent(const std::uint8_t* rgba, int width, int height, int scale);
// 1 unless a picture was already presented in the browser's current frame.
int pageFrameDue();

// ---- message boxes: opened, given their buttons, then shown ----
// icon is the name of one ("information", "warning", ...) or empty;
// closeResult is what the close box and Esc answer, 0 when the box must be
// answered with a button.
void pageOpenBox(int box, const char* text, const char* caption, const char* icon, int closeResult);
// A button, its label with '&' before its mnemonic, pressed it answers result.
void pageAddBoxButton(int box, const char* label, int result);
void pageShowBox(int box);
void pageCloseBox(int box);

// ---- dialogs: opened, given their controls, then shown ----
// Width and height in dialog units. Enter answers defaultControl (unless a
// push button has the focus), Esc and the close box cancelControl.
void pageOpenDialog(int dialog, const char* title, int width, int height, int defaultControl,
                    int cancelControl);
// A control of kind "radio", "check", "edit", "button", "default-button",
// "group" or "static", placed in dialog units; radio buttons of one group
// share its number. A push button answers its identifier.
void pageAddDialogControl(int dialog, const char* kind, int identifier, const char* text, int x,
                          int y, int width, int height, int group);
void pageShowDialog(int dialog);
void pageFocusControl(int dialog, int control);
void pageCloseDialog(int dialog);
void pageSetButtonCheck(int dialog, int control, int checked);
int pageButtonChecked(int dialog, int control);
void pageSetControlText(int dialog, int control, const char* text);
// The text of an edit field, allocated with malloc: the caller frees it.
char* pageControlText(int dialog, int control);

// ---- the menu bar, built in the order of its items ----
void pageMenuBegin(const char* text);
void pageSubmenuBegin(const char* text);
void pageSubmenuEnd();
void pageMenuItem(const char* text, int command, int checkable, int checked);
void pageMenuSeparator();
void pageCheckMenuItem(int command, int checked);

// ---- the rest of the browser ----
// A file of the site by its name, allocated with malloc (the caller frees
// it), its size in *size; null when it can't be had. Waits while the
// browser runs.
std::uint8_t* pageFetchFile(const char* name, int* size);
// Plays a sound file of the site; returns when it has ended, or at once when
// the browser won't play it.
void pagePlaySound(const char* name);
// Returns once the browser has shown a frame (or shortly, when it draws none).
void pageWaitForFrame();
void pageSetBusy(int busy);
// The rules document in a new tab; 0 when the browser blocks it.
int pageOpenRules();

// ---- the game kept in the browser's storage ----
// The browser may refuse its storage (turned off, full, a private window):
// then nothing is read and writing does nothing.
// The stored text, allocated with malloc (the caller frees it); null when
// there is none.
char* pageReadStoredGame();
void pageWriteStoredGame(const char* text);
void pageRemoveStoredGame();

// ---- whose turn, and the board for the keyboard and screen readers ----
// The line under the board: its text, the state ("none", "move",
// "thinking", "won") and the player it is about (1, 2; 0 for none).
void pageShowTurn(const char* text, const char* state, int player);
// Told to screen readers once, politely: a placement just made.
void pageAnnouncePlacement(const char* text);
// The board's size, its label and a description of each square, one a
// line, row by row; no columns before the first game. The keyboard's focus
// square moves over these squares and reads them out.
void pageDescribeBoard(int columns, int rows, const char* label, const char* squares);

// ---- the search worker (web/page/zarnith-search-worker.js) ----
// Starts the worker that searches the computer's moves, unless the browser
// has none; it loads while the game goes on.
void pageStartSearchWorker();
// Sends the worker a search request (web/SearchMessages.h): the search's
// number, whose answer event follows; 0 when there is no worker that can
// take it (none, or one that failed), so the game must search itself.
int pagePostSearch(const std::uint8_t* request, int length);
// Copies the answer to search number `search` into `answer`: its length; 0
// when the worker failed or refused, or the answer is longer than capacity.
int pageTakeSearchAnswer(int search, std::uint8_t* answer, int capacity);
// Like pageNextEvent, but menu commands and the answers of boxes stay
// queued, in order, for the loops that run after the search.
void pageNextSearchEvent(int* fields, int frameWanted);
}
