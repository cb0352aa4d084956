// The picture of the UI library's test page (KWL/KWL_TEST/), drawn so that its pixels are easy to check. It
// goes only where the test pages are, the tests' data folder, never into the shipped game.
#include <filesystem>

#include "generator.h"
#include "imgwriter.h"

TOV_GENERATOR(uitestpage) {
    std::error_code ec;
    if (!std::filesystem::is_directory(ctx.SrcPath("game/KWL/KWL_TEST"), ec)) return;
    Image565 img;
    img.width = 24;
    img.height = 16;
    img.pixels.resize((size_t)img.width * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Red left half, green right half, a blue frame.
            unsigned short c = x < img.width / 2 ? 0xF800 : 0x07E0;
            if (x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) c = 0x001F;
            img.pixels[(size_t)y * img.width + x] = c;
        }
    std::vector<unsigned char> bytes;
    std::string error;
    if (!EncodeImage(img, &bytes, &error)) {
        ctx.Fail("test page picture: %s", error.c_str());
        return;
    }
    ctx.WriteFile("KWL/KWL_TEST/Pic.img", bytes);
}
