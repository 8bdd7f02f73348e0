#include "web/MenuBar.h"

#include "ui/CommandIds.h"

#include <emscripten.h>

namespace {

enum class Entry { Menu, Submenu, SubmenuEnd, Item, CheckItem, Separator };

struct MenuEntry {
    Entry entry;
    const char* text;
    int command;
    bool checked;
};

// In the order of the menu resource; speeds and sounds carry check marks.
const MenuEntry MENU[] = {
    {Entry::Menu, "&File", 0, false},
    {Entry::Item, "&New Game...", IDM_NEW_GAME, false},
    {Entry::Item, "E&xit", IDM_EXIT, false},
    {Entry::Menu, "&Game", 0, false},
    {Entry::Item, "&Undo move", IDM_UNDO, false},
    {Entry::Item, "&Replay move", IDM_REPLAY, false},
    {Entry::Separator, "", 0, false},
    {Entry::Item, "&Statistics", IDM_STATISTICS, false},
    {Entry::Submenu, "&Computer moves", 0, false},
    {Entry::CheckItem, "&Slow", IDM_SPEED_SLOW, false},
    {Entry::CheckItem, "&Medium", IDM_SPEED_MEDIUM, true},
    {Entry::CheckItem, "&Fast", IDM_SPEED_FAST, false},
    {Entry::SubmenuEnd, "", 0, false},
    {Entry::Submenu, "&Victory sound", 0, false},
    {Entry::CheckItem, "&On", IDM_SOUND_ON, true},
    {Entry::CheckItem, "&Off", IDM_SOUND_OFF, false},
    {Entry::SubmenuEnd, "", 0, false},
    {Entry::Menu, "&Help", 0, false},
    {Entry::Item, "&How to play", IDM_HOW_TO_PLAY, false},
    {Entry::Item, "&Internet help", IDM_INTERNET_HELP, false},
    {Entry::Separator, "", 0, false},
    {Entry::Item, "&About...", IDM_ABOUT, false},
};

EM_JS(void, addMenuEntry, (int entry, const char* text, int command, int checked), {
    const page = Module.zarnith;
    const label = UTF8ToString(text);
    switch (entry) {
    case 0:
        page.menuBegin(label);
        break;
    case 1:
        page.submenuBegin(label);
        break;
    case 2:
        page.submenuEnd();
        break;
    case 3:
        page.menuItem(label, command, false, false);
        break;
    case 4:
        page.menuItem(label, command, true, checked != 0);
        break;
    default:
        page.menuSeparator();
        break;
    }
});

EM_JS(void, setMenuCheck, (int command, int checked),
      { Module.zarnith.checkItem(command, checked != 0); });

} // namespace

void buildMenuBar()
{
    for (const MenuEntry& entry : MENU)
        addMenuEntry(static_cast<int>(entry.entry), entry.text, entry.command,
                     entry.checked ? 1 : 0);
}

void checkMenuItem(int command, bool checked)
{
    setMenuCheck(command, checked ? 1 : 0);
}
