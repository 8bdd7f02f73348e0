#include "web/MessageBox.h"

#include "web/EventLoop.h"

#include <emscripten.h>

namespace {

EM_JS(void, openBox, (int box, const char* text, const char* caption, unsigned style),
      { Module.zarnith.openBox(box, UTF8ToString(text), UTF8ToString(caption), style); });

EM_JS(void, closeBox, (int box), { Module.zarnith.closeBox(box); });

} // namespace

int showBox(const char* text, const char* caption, unsigned style)
{
    const int box = nextModalNumber();
    openBox(box, text ? text : "", caption ? caption : "Error", style);
    const int answer = waitForAnswer(box);
    closeBox(box);
    return answer;
}

int showBox(const MessageBoxText& box)
{
    return showBox(box.text, box.caption, box.style);
}
