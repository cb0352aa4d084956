// The game's 8-pixel font from our own glyph table.
#include "fontwriter.h"
#include "generator.h"

TOV_GENERATOR(art_font8) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!EncodeFont(GameFont8(), &bytes, &error)) {
        ctx.Fail("Font_8.BFT: %s", error.c_str());
        return;
    }
    ctx.WriteFile("Font_8.BFT", bytes);
}
