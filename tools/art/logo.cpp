// The logo screen: title, a fan of cards and chips over the cobalt felt.
#include "artkit.h"

namespace {

Raster Title(const std::string& text, int scale, const Paint& fill, Rgba outline, int thickness) {
    Raster t(Raster::TextWidth(text, scale) + 2 * thickness + 8,
             Raster::TextHeight(scale) + 2 * thickness + 8);
    t.TextOutlined(thickness + 2, thickness + 2, text, fill, outline, scale, thickness);
    t.DropShadow(2, 3, Rgba(0, 0, 8, 170), 2);
    return t;
}

void Centre(Raster& on, const Raster& piece, int cx, int y) {
    on.Draw(piece, cx - piece.Width() / 2, y);
}

} // namespace

TOV_GENERATOR(art_logo) {
    using namespace art;
    Raster screen = CobaltFelt(240, 300, 120, 150);

    // A glow behind the card fan.
    screen.Fill(Circle(120, 186, 80),
                Radial(Pt(120, 186), 80, Rgba::Hex(0x5E9BFF, 70), Rgba::Hex(0x5E9BFF, 0)));

    // "COBALT" in gold, "HOLD'EM" in ice blue below it.
    Raster cobalt = Title("COBALT", 4, Vertical(0, 30, kGoldLight, kGoldDark), kNavyInk, 2);
    Centre(screen, cobalt, 122, 36);
    Raster holdem = Title("HOLD'EM", 3, Vertical(0, 22, Rgba::Hex(0xFFFFFF), kIce.Darker(0.1f)), kNavyInk, 2);
    Centre(screen, holdem, 121, 76);

    // A gold rule with a diamond in its middle.
    screen.Fill(Rect(34, 113, 86, 1), Horizontal(34, 120, kGold.WithAlpha(0), kGold));
    screen.Fill(Rect(120, 113, 86, 1), Horizontal(120, 206, kGold, kGold.WithAlpha(0)));
    screen.Fill(Suit(kDiamond, 120, 113.5f, 9), kGoldLight);

    // The fan: four cards turned about a point below them.
    struct Fan {
        const char* rank;
        SuitKind suit;
        float degrees;
        int dx, dy;
    } fan[] = {{"A", kSpade, -24, -40, 12},
               {"K", kHeart, -8, -14, 2},
               {"Q", kClub, 8, 13, 2},
               {"J", kDiamond, 24, 39, 12}};
    for (const Fan& f : fan) {
        Raster card = CardFace(f.rank, f.suit, 46, 64);
        card.DropShadow(2, 2, Rgba(0, 0, 10, 140), 1);
        Raster turned = card.Rotated(f.degrees);
        screen.Draw(turned, 120 + f.dx - turned.Width() / 2, 184 + f.dy - turned.Height() / 2);
    }

    // Chip stacks at both sides of the fan.
    auto stack = [&screen](int x, int y, Rgba colour, int count) {
        for (int i = 0; i < count; ++i) {
            Raster chip = Chip(22, colour);
            if (i == 0) chip.DropShadow(1, 2, Rgba(0, 0, 10, 150), 1);
            screen.Draw(chip, x, y - 4 * i);
        }
    };
    stack(16, 226, Rgba::Hex(0xC8282E), 4);
    stack(196, 222, Rgba::Hex(0x222633), 2);
    stack(206, 236, Rgba::Hex(0x1E9E5A), 3);

    screen.TextCentered(120, 262, "TEXAS HOLD'EM POKER", kIce, 1);
    screen.TextCentered(120, 282, "(C) 2026 Cobalt Games", Rgba::Hex(0x7E9CD8), 1);
    WriteImage(ctx, "BG_LogoUI.IMG", screen, true);
}
