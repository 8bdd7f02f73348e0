#pragma once

// What the page queues for the game, in the order it happened. The page
// never calls into the game; the game's event loops take these one by one.
enum class PageEventKind {
    Tick = 1,    // the game timer
    Paint = 2,   // the client area changed size or must be drawn again
    Click = 3,   // left button pressed on the board: x, y in client pixels
    Command = 4, // a menu command: its identifier
    Answer = 5,  // a box or the dialog answered: its number, the button
    Frame = 6,   // the browser is about to draw a frame (asked for below)
    Searched = 7, // the search worker answered, or failed: the search's number
};

struct PageEvent {
    PageEventKind kind;
    int first;
    int second;
};

// Takes the next event at once if one is queued and the game's slice of
// time since the browser last had a turn is not used up; false when the
// browser must have its turn first.
bool takeQueuedPageEvent(PageEvent& event);
// Lets the browser run (its input, its drawing) and then waits for the next
// event; when frameWanted, a Frame event comes at the browser's next frame
// unless another event comes first.
PageEvent waitForPageEvent(bool frameWanted);
// The same while the worker searches, except that menu commands and the
// answers of boxes stay queued, in order, for the loops after the search.
PageEvent waitForPageEventDuringSearch(bool frameWanted);
