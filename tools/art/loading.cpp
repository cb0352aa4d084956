// The loading screen and the pieces of its progress bar.
#include "artkit.h"

namespace {

// The bar as one rounded piece; its ends and a middle column are cut from it so they join without seams.
Raster BarStrip() {
    Raster r(20, 8);
    r.Fill(RoundRect(0, 0, 20, 8, 4),
           LinearStops(
               Pt(0, 0), Pt(0, 8),
               {{0.0f, Rgba::Hex(0xC4F2FF)}, {0.35f, Rgba::Hex(0x49B8F5)}, {1.0f, Rgba::Hex(0x1257B8)}}));
    r.Fill(Rect(2, 1, 16, 1), Rgba(255, 255, 255, 120));
    r.Fill(Frame(RoundRect(0, 0, 20, 8, 4), 0.8f), Rgba::Hex(0x0A2E6E, 200));
    return r;
}

Raster Seat(float d) {
    Raster r((int)d, (int)d);
    float c = d / 2;
    r.Fill(Circle(c, c, c), Rgba::Hex(0x0B1533));
    r.Fill(Ring(c, c, c, c - 1.5f), Rgba::Hex(0x6F8FD0));
    r.Fill(Circle(c, c - 2, c * 0.36f), Rgba::Hex(0x34508F));
    r.Fill(Ellipse(c, c + c * 0.45f, c * 0.55f, c * 0.32f), Rgba::Hex(0x34508F));
    return r;
}

} // namespace

TOV_GENERATOR(art_loading) {
    using namespace art;
    Raster screen = CobaltFelt(240, 300, 120, 130);

    // The table from above: a leather rim, a gold inlay and the felt.
    const float cx = 120, cy = 132;
    Raster table(240, 300);
    table.Fill(Ellipse(cx, cy, 106, 76),
               Vertical(cy - 76, cy + 76, Rgba::Hex(0x6B4326), Rgba::Hex(0x2C170A)));
    table.Fill(Ellipse(cx, cy - 1, 104, 73),
               Vertical(cy - 76, cy + 76, Rgba::Hex(0x8A5A34), Rgba::Hex(0x3A2110)));
    table.Fill(Ellipse(cx, cy, 92, 63),
               Radial(Pt(cx, cy - 10), 100, Rgba::Hex(0x2A6BD6), Rgba::Hex(0x0D2D74)));
    table.Fill(Frame(Ellipse(cx, cy, 84, 56), 1), kGold.WithAlpha(150));
    table.DropShadow(0, 4, Rgba(0, 0, 8, 160), 3);
    screen.Draw(table, 0, 0);

    // The flop face down in the middle, chips beside it, seats around the rim.
    for (int i = 0; i < 5; ++i) {
        Raster back = CardBack(16, 22);
        back.DropShadow(1, 1, Rgba(0, 0, 0, 120), 1);
        screen.Draw(back, 72 + 20 * i, 118);
    }
    for (int i = 0; i < 3; ++i)
        screen.Draw(Chip(14, Rgba::Hex(0xC8282E)), 106, 150 - 3 * i);
    screen.Draw(Chip(14, Rgba::Hex(0x1E9E5A)), 122, 150);
    const Pt seats[] = {Pt(120, 50), Pt(120, 214), Pt(20, 132), Pt(220, 132)};
    for (const Pt& p : seats) {
        Raster seat = Seat(26);
        seat.DropShadow(1, 2, Rgba(0, 0, 8, 150), 1);
        screen.Draw(seat, (int)p.x - 13, (int)p.y - 13);
    }

    screen.TextOutlined(120 - Raster::TextWidth("TAKING YOUR SEAT", 1) / 2, 250, "TAKING YOUR SEAT",
                        kGoldLight, kNavyInk, 1, 1);
    screen.TextCentered(120, 264, "Shuffle up and deal", kIce.Darker(0.2f), 1);

    // The strip of the bar stays calm: a dark trough that the bar fills from x 64 to 175 at y 286.
    screen.Fill(RoundRect(61, 283, 118, 14, 6), Rgba(0, 0, 10, 150));
    screen.Fill(Frame(RoundRect(61, 283, 118, 14, 6), 1), Rgba::Hex(0x5A7FC8, 110));
    WriteImage(ctx, "QC_loading_BG.img", screen, true);

    Raster strip = BarStrip();
    Raster spade(8, 8), heart(8, 8);
    spade.Fill(Suit(kSpade, 4, 4, 8), kIce);
    heart.Fill(Suit(kHeart, 4, 4, 8), kSuitRed);
    WriteImagePack(ctx, "LoadingPic.RPK",
                   {spade, heart, Chip(8, Rgba::Hex(0xC8282E)), strip.Crop(0, 0, 6, 8),
                    strip.Crop(10, 0, 1, 8), strip.Crop(14, 0, 6, 8)});
}
