// A test page that draws each position of picture_cases.txt on the canvas
// with the web front end's own painter and presenter, one after the other:
// it shows a case, names it in window.pictureShown and waits until the test
// has read the canvas and called window.pictureNext().
#include "tests/web/PictureCases.h"
#include "web/BitmapFile.h"
#include "web/BoardPainter.h"
#include "web/CanvasPicture.h"
#include "web/SiteFiles.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The page's pictureWait (pictures.html) resolves when the test calls
// window.pictureNext().
EM_ASYNC_JS(void, showAndWait, (const char* name),
            { await window.pictureWait(UTF8ToString(name)); });

EM_JS(void, finish, (int count), { window.pictureShown = "done " + count; });

Raster image(const char* name)
{
    const std::vector<std::uint8_t> bytes = fetchSiteFile(name);
    Raster picture;
    readBitmapFile(bytes.data(), bytes.size(), picture);
    return picture;
}

} // namespace

int main()
{
    const PieceImages images{image("player1.bmp"), image("player2.bmp"), image("replay.bmp")};
    const std::vector<std::uint8_t> text = fetchSiteFile("picture_cases.txt");
    const std::vector<PictureCase> cases = readPictureCases(std::string(text.begin(), text.end()));
    const int scale = clientSize().scale;
    for (const PictureCase& picture : cases) {
        playPictureCase(picture);
        presentOnCanvas(paintBoard(picture.clientWidth, picture.clientHeight, images), scale);
        showAndWait(picture.name.c_str());
    }
    finish(static_cast<int>(cases.size()));
    return 0;
}
