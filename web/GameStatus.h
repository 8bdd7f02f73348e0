#pragma once

// The line under the board and what the page tells screen readers: whose
// turn it is, each placement, and the squares the keyboard's focus moves
// over. Cheap when nothing changed, so it is called after every change of
// the position, before each search and whenever the page is about to wait.
void showGameStatus();
