#include "web/DialogWindow.h"

#include "web/DialogControlKind.h"
#include "web/PageBridge.h"
#include "web/WindowsStyles.h"

#include <cstddef>
#include <cstring>

void showDialogWindow(int dialog, const DialogTemplate& layout)
{
    int defaultButton = IDOK;
    for (std::size_t i = 0; i < layout.controlCount; ++i)
        if (std::strcmp(pageControlKind(layout.controls[i]), "default-button") == 0)
            defaultButton = layout.controls[i].identifier;
    pageOpenDialog(dialog, layout.caption, layout.width, layout.height, defaultButton, IDCANCEL);
    int group = 0;
    for (std::size_t i = 0; i < layout.controlCount; ++i) {
        const DialogControlTemplate& control = layout.controls[i];
        if (control.style & WS_GROUP)
            ++group;
        pageAddDialogControl(dialog, pageControlKind(control), control.identifier, control.text,
                             control.x, control.y, control.width, control.height, group);
    }
    pageShowDialog(dialog);
}

void focusFirstTabStop(int dialog, const DialogTemplate& layout)
{
    for (std::size_t i = 0; i < layout.controlCount; ++i) {
        if (layout.controls[i].style & WS_TABSTOP) {
            pageFocusControl(dialog, layout.controls[i].identifier);
            return;
        }
    }
}
