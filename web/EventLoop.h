#pragma once

// The event loops of the page, built as Windows runs its message loops:
// the main loop dispatches everything; the loop of an open box or dialog
// goes on dispatching timer ticks and paint requests but refuses clicks on
// the board and menu commands, until its own answer comes.

// The main loop; returns when the game has ended (Exit answered Yes).
void runMainLoop();
// Asks the main loop to end once the current event is handled.
void endMainLoop();
// The loop of open box or dialog number `modal`; returns its answer (the
// button or control that closed it).
int waitForAnswer(int modal);
// The loop of a computer's search on the worker; returns once search number
// `search` is answered. The page goes on drawing meanwhile, but nothing else
// reaches the game, as nothing reaches the window whose thread a search
// holds: ticks are dropped, and so are clicks on the board (a click made
// while the computer thinks is not played after it). Menu commands and the
// answers of boxes stay queued and are handled, in order, after the search.
void waitForSearchAnswer(int search);
// A new number for a box or dialog about to open.
int nextModalNumber();
