#include "web/MenuBar.h"

#include "ui/CommandIds.h"
#include "web/PageBridge.h"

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

} // namespace

void buildMenuBar()
{
    for (const MenuEntry& entry : MENU) {
        switch (entry.entry) {
        case Entry::Menu:
            pageMenuBegin(entry.text);
            break;
        case Entry::Submenu:
            pageSubmenuBegin(entry.text);
            break;
        case Entry::SubmenuEnd:
            pageSubmenuEnd();
            break;
        case Entry::Item:
            pageMenuItem(entry.text, entry.command, 0, 0);
            break;
        case Entry::CheckItem:
            pageMenuItem(entry.text, entry.command, 1, entry.checked ? 1 : 0);
            break;
        case Entry::Separator:
            pageMenuSeparator();
            break;
        }
    }
}

void checkMenuItem(int command, bool checked)
{
    pageCheckMenuItem(command, checked ? 1 : 0);
}
