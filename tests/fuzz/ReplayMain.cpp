// Replays fuzzer inputs without libFuzzer: each argument is a file, or a
// folder whose files are all replayed.
#include "tests/fuzz/GameFlowFuzz.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns false only if the file can't be opened. A failed check aborts the process inside the
// call, so true means that the input ran to its end.
bool replayFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    // Printed before the run, so that after an abort the last such line names the input at fault.
    std::fprintf(stderr, "replaying %s (%zu bytes)\n", path.string().c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            // A directory iterator gives no fixed order; sorting makes runs repeatable.
            std::sort(files.begin(), files.end());
            // A file in a folder that can't be opened is reported and not counted, and the rest
            // still run; one named directly ends the run with 1.
            for (const auto& file : files)
                replayed += replayFile(file) ? 1 : 0;
        } else {
            if (!replayFile(path))
                return 1;
            ++replayed;
        }
    }
    // Reached with nothing replayed when, for example, the folders were empty; that must not pass
    // as success.
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    std::printf("replayed %d inputs, every check held\n", replayed);
    return 0;
}
