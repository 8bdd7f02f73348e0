#include "frontend/RulesDocument.h"

#include <windows.h>

#include <vector>

// A distributor may point the game at a web address when building it.
#ifndef RULES_DOCUMENT_URL
#define RULES_DOCUMENT_URL ""
#endif

namespace {

const char* const RULES_DOCUMENT_FILE = "zarnith-rules.pdf";

std::string executablePath()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A full buffer means the name was cut short: try a larger one.
        if (length < path.size())
            return std::string(path.data(), length);
        path.resize(path.size() * 2);
    }
}

} // namespace

std::string rulesDocumentLocation()
{
    const std::string configured = RULES_DOCUMENT_URL;
    if (!configured.empty())
        return configured;
    const std::string exe = executablePath();
    const std::size_t slash = exe.find_last_of("\\/");
    const std::string folder =
        slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
    return folder + RULES_DOCUMENT_FILE;
}
