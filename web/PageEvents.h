#pragma once

// What the page queues for the game, in the order it happened. The page
// never calls into the game; the game's event loops take these one by one.
enum class PageEventKind {
    Tick = 1,    // the game timer
    Paint = 2,   // the client area changed size or must be drawn again
    Click = 3,   // left button pressed on the board: x, y in client pixels
    Command = 4, // a menu command: its identifier
    Answer = 5,  // a box or the dialog answered: its number, the button
    Searched = 6, // the search worker answered, or failed: the search's number
};

struct PageEvent {
    PageEventKind kind;
    int first;
    int second;
};

// Waits, letting the browser run, until the page has queued an event.
PageEvent waitForPageEvent();
// The same while the worker searches: menu commands and answers stay queued,
// in order, and are taken after the search.
PageEvent waitForPageEventDuringSearch();
