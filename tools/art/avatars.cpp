// Player pictures the table's seats may name (Avatar_1.img .. Avatar_4.img): a head and shoulders over a
// coloured disc, 32 x 32.
#include "artkit.h"

TOV_GENERATOR(art_avatars) {
    using namespace art;
    struct Look {
        Rgba back, shirt, hair;
    } looks[] = {{Rgba::Hex(0x3E7BE0), Rgba::Hex(0xD42A2F), Rgba::Hex(0x3A2410)},
                 {Rgba::Hex(0x2E9A5A), Rgba::Hex(0xF0B43C), Rgba::Hex(0x101010)},
                 {Rgba::Hex(0x9A4AC8), Rgba::Hex(0x2C62C8), Rgba::Hex(0xC89040)},
                 {Rgba::Hex(0xD87A2A), Rgba::Hex(0x181A24), Rgba::Hex(0x7A3A18)}};
    const Rgba skin = Rgba::Hex(0xF2C8A0);
    int n = 1;
    for (const Look& l : looks) {
        Raster r(32, 32);
        r.Fill(Rect(0, 0, 32, 32), kCobaltDeep);
        // The light centre sits up and left of the disc's middle, at (12, 10), as if lit from
        // there.
        r.Fill(Circle(16, 16, 15.5f), Radial(Pt(12, 10), 22, l.back.Lighter(0.3f), l.back));
        // The ellipse spans y 23 to 43; the disc cuts it so the shoulders end at its rim.
        r.Fill(Intersect(Ellipse(16, 33, 13, 10), Circle(16, 16, 15.5f)), l.shirt);
        r.Fill(Ellipse(16, 14, 7, 8), skin);
        // Wider than the head by a pixel on each side and cut off at y 11, above the eyes at 14.5.
        r.Fill(Intersect(Ellipse(16, 10, 8, 6), Rect(0, 0, 32, 11)), l.hair);
        r.Fill(Circle(13.2f, 14.5f, 1), kNavyInk);
        r.Fill(Circle(18.8f, 14.5f, 1), kNavyInk);
        // Numbers follow the order of looks, starting at 1, so reordering the table changes which
        // picture a name shows.
        WriteImage(ctx, "Avatar_" + std::to_string(n++) + ".img", r, false);
    }
}
