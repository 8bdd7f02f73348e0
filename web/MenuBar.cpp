#include "web/MenuBar.h"

#include "web/PageBridge.h"
#include "web/ResourceTables.h"

#include <cstddef>

void buildMenuBar()
{
    for (std::size_t i = 0; i < MAIN_MENU_SIZE; ++i) {
        const MenuEntry& entry = MAIN_MENU[i];
        switch (entry.kind) {
        case MenuEntryKind::Menu:
            pageMenuBegin(entry.text);
            break;
        case MenuEntryKind::Submenu:
            pageSubmenuBegin(entry.text);
            break;
        case MenuEntryKind::SubmenuEnd:
            pageSubmenuEnd();
            break;
        case MenuEntryKind::Item:
            pageMenuItem(entry.text, entry.command, 0, 0);
            break;
        case MenuEntryKind::CheckItem:
            pageMenuItem(entry.text, entry.command, 1, entry.checked ? 1 : 0);
            break;
        case MenuEntryKind::Separator:
            pageMenuSeparator();
            break;
        }
    }
}

void checkMenuItem(int command, bool checked)
{
    pageCheckMenuItem(command, checked ? 1 : 0);
}
