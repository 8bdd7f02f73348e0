#include "web/SiteFiles.h"

#include "web/PageBridge.h"

#include <cstdlib>

std::vector<std::uint8_t> fetchSiteFile(const char* name)
{
    int size = 0;
    std::uint8_t* bytes = pageFetchFile(name, &size);
    std::vector<std::uint8_t> contents;
    if (bytes)
        contents.assign(bytes, bytes + size);
    std::free(bytes);
    return contents;
}
