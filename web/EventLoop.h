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
// A new number for a box or dialog about to open.
int nextModalNumber();
