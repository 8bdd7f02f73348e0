#include "web/SiteFiles.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_ASYNC_JS(std::uint8_t*, fetchFile, (const char* name, int* size), {
    HEAP32[size >> 2] = 0;
    try {
        const response = await fetch(UTF8ToString(name));
        if (!response.ok)
            return 0;
        const bytes = new Uint8Array(await response.arrayBuffer());
        const copy = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, copy);
        HEAP32[size >> 2] = bytes.length;
        return copy;
    } catch (e) {
        return 0;
    }
});

} // namespace

std::vector<std::uint8_t> fetchSiteFile(const char* name)
{
    int size = 0;
    std::uint8_t* bytes = fetchFile(name, &size);
    std::vector<std::uint8_t> contents;
    if (bytes)
        contents.assign(bytes, bytes + size);
    std::free(bytes);
    return contents;
}
