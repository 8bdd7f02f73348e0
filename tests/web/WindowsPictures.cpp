// Draws every position of picture_cases.txt with the real Win32 renderer in
// the real main window, reads the client area back from the screen and
// writes it as NAME.ppm into the output folder, for the browser test that
// compares the canvas with it.
//
//   windows_pictures CASES-FILE OUTPUT-FOLDER
#include "frontend/BoardView.h"
#include "frontend/Globals.h"
#include "frontend/StartUp.h"
#include "game/GameState.h"
#include "tests/support/WindowPicture.h"
#include "tests/web/PictureCases.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// The client area as it is on the screen, as binary PPM.
bool writeClientArea(const std::string& path)
{
    const WindowPicture picture;
    std::vector<unsigned char> rgb;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const COLORREF colour = picture.at(x, y);
            rgb.push_back(GetRValue(colour));
            rgb.push_back(GetGValue(colour));
            rgb.push_back(GetBValue(colour));
        }
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width() << ' ' << picture.height() << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: windows_pictures CASES-FILE OUTPUT-FOLDER\n");
        return 2;
    }
    std::ifstream casesFile(argv[1]);
    std::stringstream text;
    text << casesFile.rdbuf();
    const std::vector<PictureCase> cases = readPictureCases(text.str());
    if (cases.empty()) {
        std::fprintf(stderr, "no cases in %s\n", argv[1]);
        return 1;
    }
    CreateDirectoryA(argv[2], nullptr);

    hAppInstance = GetModuleHandleA(nullptr);
    loadPieceImagesAndCursors();
    registerMainWindowClass();
    createMainWindow();
    ShowWindow(hMainWindow, SW_SHOWNORMAL);
    UpdateWindow(hMainWindow);

    int failures = 0;
    for (const PictureCase& picture : cases) {
        if (!resizeMainClient(picture.clientWidth, picture.clientHeight)) {
            const RECT client = mainClientRect();
            std::fprintf(stderr, "%s: the client area can't be %d by %d (got %ld by %ld)\n",
                         picture.name.c_str(), picture.clientWidth, picture.clientHeight,
                         client.right, client.bottom);
            ++failures;
            continue;
        }
        playPictureCase(picture);
        pumpMessages();
        renderBoard(nullptr);
        if (!writeClientArea(std::string(argv[2]) + "/" + picture.name + ".ppm")) {
            std::fprintf(stderr, "%s: can't write the picture\n", picture.name.c_str());
            ++failures;
        }
    }
    DestroyWindow(hMainWindow);
    pumpMessages();
    releaseResources();
    std::printf("%d of %zu pictures written\n", static_cast<int>(cases.size()) - failures,
                cases.size());
    return failures == 0 ? 0 : 1;
}
