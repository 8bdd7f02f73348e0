#include "web/MessageBox.h"

#include "web/EventLoop.h"
#include "web/PageBridge.h"

namespace {

// The parts of a MessageBoxA style: the buttons in the low four bits, the
// icon in the next four.
constexpr unsigned BUTTONS_MASK = 0x0F;
constexpr unsigned ICON_MASK = 0xF0;
constexpr unsigned BUTTONS_YES_NO = 0x04; // MB_YESNO

const char* iconName(unsigned style)
{
    switch (style & ICON_MASK) {
    case 0x10: // MB_ICONERROR
        return "error";
    case 0x20: // MB_ICONQUESTION
        return "question";
    case 0x30: // MB_ICONWARNING
        return "warning";
    case 0x40: // MB_ICONINFORMATION
        return "information";
    default:
        return "";
    }
}

} // namespace

int showBox(const char* text, const char* caption, unsigned style)
{
    const int box = nextModalNumber();
    // A question must be answered with Yes or No; a box with OK alone also
    // closes from its close box and with Esc.
    const bool question = (style & BUTTONS_MASK) == BUTTONS_YES_NO;
    pageOpenBox(box, text ? text : "", caption ? caption : "Error", iconName(style),
                question ? 0 : MESSAGE_RESULT_OK);
    if (question) {
        pageAddBoxButton(box, "&Yes", MESSAGE_RESULT_YES);
        pageAddBoxButton(box, "&No", MESSAGE_RESULT_NO);
    } else {
        pageAddBoxButton(box, "OK", MESSAGE_RESULT_OK);
    }
    pageShowBox(box);
    const int answer = waitForAnswer(box);
    pageCloseBox(box);
    return answer;
}

int showBox(const MessageBoxText& box)
{
    return showBox(box.text, box.caption, box.style);
}
