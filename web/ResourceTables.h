#pragma once

#include <cstddef>

// The menu and dialog resources of resources/zarnith.rc as tables, written
// at build time by tools/rc/rc_tables.py, so that the page shows what the
// resource script says and nothing typed twice.

enum class MenuEntryKind {
    Menu,       // a title on the menu bar; its items follow
    Submenu,    // an item that opens a submenu; its items follow
    SubmenuEnd, // the end of the submenu's items
    Item,
    CheckItem, // an item of a list whose check mark moves among its items
    Separator,
};

// A text has '&' before its mnemonic; command is 0 for all but items.
struct MenuEntry {
    MenuEntryKind kind;
    const char* text;
    int command;
    bool checked;
};

// A CONTROL statement: its window class and style as the script has them,
// position and size in dialog units.
struct DialogControlTemplate {
    const char* text;
    int identifier;
    const char* windowClass;
    unsigned style;
    int x, y, width, height;
};

struct DialogTemplate {
    const char* caption;
    unsigned style;
    const char* fontName;
    int fontSize;
    int x, y, width, height;
    const DialogControlTemplate* controls;
    std::size_t controlCount;
};

// IDR_MAINMENU, in the order of the script.
extern const MenuEntry MAIN_MENU[];
extern const std::size_t MAIN_MENU_SIZE;
// IDD_NEWGAME.
extern const DialogTemplate NEW_GAME_DIALOG;
