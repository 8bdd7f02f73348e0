#pragma once

// The menu bar of the main window, made from the same items as the menu
// resource: texts with their mnemonics, command identifiers, check marks.
void buildMenuBar();
// CheckMenuItem by command: sets or clears the item's check mark.
void checkMenuItem(int command, bool checked);
