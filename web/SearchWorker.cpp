// The entry of the search's Web Worker: a module of its own, built from the
// rules and the computer player only, that answers the page's requests one
// at a time (web/page/zarnith-search-worker.js passes them in).
#include "web/SearchMessages.h"

#include <emscripten.h>

#include <cstdint>

namespace {

SearchMessage lastAnswer;

} // namespace

extern "C" {

// Searches the request of `length` bytes at `request`. Gives the length of
// the answer, which stays at searchAnswerBytes() until the next request; 0
// when the request is refused.
EMSCRIPTEN_KEEPALIVE int answerSearch(const std::uint8_t* request, int length)
{
    lastAnswer = length > 0 ? answerSearchRequest(request, static_cast<std::size_t>(length))
                            : SearchMessage();
    return static_cast<int>(lastAnswer.size());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* searchAnswerBytes()
{
    return lastAnswer.data();
}

} // extern "C"
