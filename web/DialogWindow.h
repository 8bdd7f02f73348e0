#pragma once

#include "web/ResourceTables.h"

// A dialog on the page, laid out by its template as DialogBoxParamA lays it
// out: the caption, the controls in template order (the tab order), radio
// buttons grouped from one WS_GROUP to the next; Enter presses the default
// push button, Esc and the close box are IDCANCEL.
void showDialogWindow(int dialog, const DialogTemplate& layout);
// The focus on the first control with a tab stop, where Windows puts it
// once the dialog procedure has filled the controls.
void focusFirstTabStop(int dialog, const DialogTemplate& layout);
