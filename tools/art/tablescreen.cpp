// The table screen: the felt behind the table scene (its main form's picture), the after-hand prompt, the
// table image of the game folder and the table's cue animations.
#include <cmath>

#include "arkwriter.h"
#include "artkit.h"
#include "packageart.h"

namespace {

using namespace art;

// Where the table draws its pieces (the scene's fixed positions): seat anchors, the board and the soft keys.
const Pt kSeatAnchors[4] = {Pt(79, 216), Pt(25, 25), Pt(141, 25), Pt(141, 141)};
const float kTableCx = 120, kTableCy = 118;

// The felt of the table: a leather rim with a gold inlay around a cobalt cloth, the board's line marked,
// the seats' places darkened so names and chips read, and a bar under the soft keys.
Raster TableFelt() {
    Raster r = CobaltFelt(240, 300, kTableCx, kTableCy);
    Raster table(240, 300);
    table.Fill(Ellipse(kTableCx, kTableCy, 118, 96), Vertical(20, 216, Rgba::Hex(0x6B4326), Rgba::Hex(0x2C170A)));
    table.Fill(Ellipse(kTableCx, kTableCy - 1, 115, 93), Vertical(22, 214, Rgba::Hex(0x8A5A34), Rgba::Hex(0x3A2110)));
    table.Fill(Ellipse(kTableCx, kTableCy, 104, 83),
               Radial(Pt(kTableCx, kTableCy - 14), 120, Rgba::Hex(0x2A6BD6), Rgba::Hex(0x0B2766)));
    table.Fill(Frame(Ellipse(kTableCx, kTableCy, 96, 76), 1), kGold.WithAlpha(130));
    table.DropShadow(0, 4, Rgba(0, 0, 8, 170), 3);
    r.Draw(table, 0, 0);

    // The board's five places, faint outlines under the cards.
    for (int i = 0; i < 5; ++i)
        r.Fill(Frame(RoundRect(62.0f + 21 * i, 71, 18, 22, 2), 1), Rgba::Hex(0x9CC4FF, 60));
    // The pot's spot under the chip stacks.
    r.Fill(Ellipse(98, 110, 34, 6), Rgba(0, 0, 12, 70));

    // A soft shade where each seat's panel stands, so the seat reads even before its panel is drawn.
    for (const Pt& a : kSeatAnchors)
        r.Fill(RoundRect(a.x - 8, a.y - 3, 90, 26, 6), Rgba(0, 0, 12, 90));

    // The bar under the soft keys.
    r.Fill(Rect(0, 280, 240, 20), Vertical(280, 300, Rgba::Hex(0x10285E), Rgba::Hex(0x050D2C)));
    r.HLine(0, 239, 280, kGoldDark);
    r.HLine(0, 239, 279, kNavyInk);
    return r;
}

// The after-hand prompt: a gold-edged strip the prompt text is centred on.
Raster PromptStrip() {
    Raster r(236, 18);
    Shape face = RoundRect(0.5f, 0.5f, 235, 17, 5);
    r.Fill(face, Vertical(0, 18, Rgba::Hex(0x1C4AAE, 235), Rgba::Hex(0x081A4E, 235)));
    r.Fill(Frame(face, 1), kGold);
    r.HLine(6, 229, 2, Rgba(255, 255, 255, 50));
    return r;
}

std::vector<unsigned char> Encode(const std::vector<Raster>& frames, int ms, bool loop,
                                  tovdata::BuildContext& ctx, const char* name) {
    std::vector<AnimFrame> anim;
    for (const Raster& f : frames) {
        AnimFrame a;
        a.image = f.ToImage565(false);
        a.durationMs = ms;
        anim.push_back(a);
    }
    std::vector<unsigned char> out;
    std::string error;
    if (!EncodeAnimation(anim, loop, &out, &error)) ctx.Fail("%s: %s", name, error.c_str());
    return out;
}

// The talk marker: a speaker whose sound waves come one after another.
std::vector<Raster> TalkFrames() {
    std::vector<Raster> frames;
    for (int k = 0; k < 3; ++k) {
        Raster r(18, 16);
        r.Fill(Circle(8, 8, 7.5f), Rgba::Hex(0x0A1A48, 210));
        r.Fill(Rect(3, 6, 3, 4), kGoldLight);
        r.Fill(Polygon({Pt(5, 6), Pt(9, 3), Pt(9, 13), Pt(5, 10)}), kGoldLight);
        for (int w = 0; w <= k; ++w)
            r.Fill(Intersect(Ring(9, 8, 4.0f + 2.5f * w, 3.0f + 2.5f * w), Rect(10, 0, 8, 16)), kIce);
        frames.push_back(r);
    }
    return frames;
}

// The ready mark: a green badge with a tick that glows and settles.
std::vector<Raster> ReadyFrames() {
    std::vector<Raster> frames;
    for (int k = 0; k < 2; ++k) {
        Raster r(12, 12);
        r.Fill(Circle(6, 6, 5.8f), Rgba::Hex(k ? 0x2EA860 : 0x48D884));
        r.Fill(Frame(Circle(6, 6, 5.8f), 1), Rgba::Hex(0x0C3A20));
        r.Line(Pt(3.2f, 6.2f), Pt(5.2f, 8.4f), 1.6f, kCardWhite);
        r.Line(Pt(5.2f, 8.4f), Pt(9, 3.8f), 1.6f, kCardWhite);
        frames.push_back(r);
    }
    return frames;
}

// The win banner: a gold ribbon with a glint that runs along it. Its text is clipped to x 13..97, y 9..29.
std::vector<Raster> WinFrames() {
    std::vector<Raster> frames;
    const int w = 110, h = 34;
    for (int k = 0; k < 6; ++k) {
        Raster r(w, h);
        r.Fill(Polygon({Pt(0, 8), Pt(10, 8), Pt(10, 30), Pt(0, 30), Pt(4, 19)}), kGoldDark);
        r.Fill(Polygon({Pt(w, 8), Pt(w - 10.0f, 8), Pt(w - 10.0f, 30), Pt((float)w, 30), Pt(w - 4.0f, 19)}),
               kGoldDark);
        Shape band = RoundRect(6, 4, w - 12.0f, 28, 4);
        r.Fill(band, Vertical(4, 32, kGoldLight, kGold));
        r.Fill(Frame(band, 1), kGoldDark.Darker(0.3f));
        r.Fill(RoundRect(10, 8, w - 20.0f, 20, 3), Rgba::Hex(0x0A1A48, 230));
        const float gx = 10 + k * (w - 20) / 5.0f;
        r.Fill(Intersect(band, Segment(Pt(gx - 4, 32), Pt(gx + 4, 4), 3)), Rgba(255, 255, 255, 90));
        frames.push_back(r);
    }
    return frames;
}

// The act cue: a small gold arrow pointing at the seat to act (loaded by the table, not drawn).
std::vector<Raster> ActFrames() {
    std::vector<Raster> frames;
    for (int k = 0; k < 2; ++k) {
        Raster r(10, 10);
        r.Fill(Arrow(kDown, 1, 1.0f + k, 8, 7), kGold);
        frames.push_back(r);
    }
    return frames;
}

} // namespace

TOV_PACKAGE_ART(tablescreen) {
    (void)ctx;
    art.Put("table.felt", TableFelt(), true);
    art.Put("table.prompt", PromptStrip());
}

TOV_GENERATOR(art_tablescreen) {
    Raster felt = TableFelt();
    WriteImage(ctx, "QC_PlayUI.IMG", felt, true);
    ctx.WriteFile("PlayUI_Cue_POC.ark", Encode(TalkFrames(), 160, true, ctx, "PlayUI_Cue_POC.ark"));
    ctx.WriteFile("LobbyUI_Cue_Ok.ark", Encode(ReadyFrames(), 400, true, ctx, "LobbyUI_Cue_Ok.ark"));
    ctx.WriteFile("WonBroad.ark", Encode(WinFrames(), 90, true, ctx, "WonBroad.ark"));
    ctx.WriteFile("Cue_User_Act.ark", Encode(ActFrames(), 300, true, ctx, "Cue_User_Act.ark"));
}
