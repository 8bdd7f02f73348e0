#pragma once

// The command of a menu item, by its identifier; others do nothing.
void runMenuCommand(int command);
