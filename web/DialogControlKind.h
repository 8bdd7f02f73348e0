#pragma once

#include "web/ResourceTables.h"
#include "web/WindowsStyles.h"

#include <cstddef>

// What the page makes of a control of a dialog template: the name of the
// kind of element it shows, or null for a control the page can't show as
// Windows would (the build checks every template, so such a control fails
// to build instead of showing wrongly).

namespace dialog_control_kind {

constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Window class names are compared without regard to case, as Windows does.
constexpr bool sameClass(const char* name, const char* lowerCaseName)
{
    for (; *name && *lowerCaseName; ++name, ++lowerCaseName)
        if (lower(*name) != *lowerCaseName)
            return false;
    return *name == *lowerCaseName;
}

constexpr unsigned SS_TYPEMASK = 0x1Fu;

} // namespace dialog_control_kind

constexpr const char* pageControlKind(const DialogControlTemplate& control)
{
    using namespace dialog_control_kind;
    if ((control.style & WS_VISIBLE) == 0 || (control.style & WS_DISABLED) != 0)
        return nullptr;
    if (sameClass(control.windowClass, "button")) {
        switch (control.style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
            return "button";
        case BS_DEFPUSHBUTTON:
            return "default-button";
        case BS_AUTOCHECKBOX:
            return "check";
        case BS_AUTORADIOBUTTON:
            return "radio";
        case BS_GROUPBOX:
            return "group";
        default:
            return nullptr; // buttons that the dialog procedure would check by hand
        }
    }
    // The page's edit field takes digits only.
    if (sameClass(control.windowClass, "edit"))
        return (control.style & ES_NUMBER) != 0 ? "edit" : nullptr;
    if (sameClass(control.windowClass, "static"))
        return (control.style & SS_TYPEMASK) == SS_LEFT ? "static" : nullptr;
    return nullptr;
}

template <std::size_t count>
constexpr bool pageShowsEveryControl(const DialogControlTemplate (&controls)[count])
{
    for (const DialogControlTemplate& control : controls)
        if (!pageControlKind(control))
            return false;
    return true;
}
