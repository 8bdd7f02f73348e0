#include "web/MessageBox.h"

#include "game/FrontEndServices.h"
#include "web/EventLoop.h"
#include "web/PageBridge.h"

namespace {

// How the page shows each of the game's box styles: its icon, and whether
// it asks Yes or No.
struct BoxLook {
    const char* icon;
    bool question;
};

BoxLook lookOf(unsigned style)
{
    switch (style) {
    case MESSAGE_OK_ERROR:
        return {"error", false};
    case MESSAGE_YES_NO_QUESTION:
        return {"question", true};
    case MESSAGE_OK_WARNING:
        return {"warning", false};
    case MESSAGE_OK_INFORMATION:
        return {"information", false};
    case MESSAGE_OK:
    default:
        return {"", false};
    }
}

} // namespace

int showBox(const char* text, const char* caption, unsigned style)
{
    const int box = nextModalNumber();
    // A question must be answered with Yes or No; a box with OK alone also
    // closes from its close box and with Esc.
    const BoxLook look = lookOf(style);
    pageOpenBox(box, text ? text : "", caption ? caption : "Error", look.icon,
                look.question ? 0 : MESSAGE_RESULT_OK);
    if (look.question) {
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
