// The page theme of the lobby's pages: rules, boxes, fields, buttons and the scroll bar, in the order that
// KWLInfo.ini indexes them.
#include "artkit.h"

namespace {

using namespace art;

const Rgba kEdge = Rgba::Hex(0x0A1A44);
const Rgba kFrameLight = Rgba::Hex(0x8FB4F0);

// Two rows make an engraved line: dark above, light below.
Raster Rule() {
    Raster r(16, 2);
    r.HLine(0, 15, 0, Rgba::Hex(0x0A1838));
    r.HLine(0, 15, 1, Rgba::Hex(0x5A7FC8));
    return r;
}

// Four variants come from one drawing. The inner shape sits 1.2 px inside the outer one in both
// forms (11 - 2 * 1.2 = 8.6, 5.5 - 1.2 = 4.3), so the light frame is equally wide on square and
// round boxes.
Raster Box(bool round, bool checked) {
    Raster r(11, 11);
    Shape outer = round ? Circle(5.5f, 5.5f, 5.5f) : RoundRect(0, 0, 11, 11, 2);
    Shape inner = round ? Circle(5.5f, 5.5f, 4.3f) : RoundRect(1.2f, 1.2f, 8.6f, 8.6f, 1.5f);
    r.Fill(outer, kFrameLight);
    r.Fill(inner, Vertical(1, 10, Rgba::Hex(0x061030), Rgba::Hex(0x1B3A80)));
    if (checked && round) r.Fill(Circle(5.5f, 5.5f, 2.4f), Vertical(3, 8, kGoldLight, kGold));
    if (checked && !round) {
        r.Line(Pt(2.6f, 5.6f), Pt(4.6f, 7.8f), 1.7f, kGoldLight);
        r.Line(Pt(4.6f, 7.8f), Pt(8.6f, 2.8f), 1.7f, kGoldLight);
    }
    return r;
}

// A field or button as one 20-pixel piece, cut into a left end, a middle column and a right end.
std::vector<Raster> ThreePieces(const Raster& whole, int end) {
    // The middle is a single column taken at half the width, so the drawing must not vary
    // horizontally there. An end has to be at least as wide as the corner radius: 3 for the field,
    // 5 for the button with its radius of 4.
    return {whole.Crop(0, 0, end, whole.Height()), whole.Crop(whole.Width() / 2, 0, 1, whole.Height()),
            whole.Crop(whole.Width() - end, 0, end, whole.Height())};
}

Raster Field() {
    Raster r(20, 14);
    r.Fill(RoundRect(0, 0, 20, 14, 3), kEdge);
    r.Fill(RoundRect(1, 1, 18, 12, 2), Vertical(1, 13, Rgba::Hex(0xD8E4F8), Rgba::Hex(0xFFFFFF)));
    // The inner shadow covers x 3 to 16, exactly the part between the two 3-pixel ends, so it
    // survives only in the middle column.
    r.HLine(3, 16, 1, Rgba::Hex(0xA8B8D8));
    return r;
}

Raster Button(bool down) {
    Raster r(20, 16);
    Shape body = RoundRect(0, 0, 20, 16, 4);
    r.Fill(body, kEdge);
    Shape face = RoundRect(1, 1, 18, 14, 3);
    // Pressed turns the light around: the gradient runs dark to light and the highlight moves from
    // row 2 to row 13.
    if (down) {
        r.Fill(face, Vertical(1, 15, Rgba::Hex(0x0F2E78), Rgba::Hex(0x2C62C8)));
        r.Fill(Rect(3, 13, 14, 1), Rgba(255, 255, 255, 40));
    } else {
        r.Fill(face,
               LinearStops(
                   Pt(0, 1), Pt(0, 15),
                   {{0.0f, Rgba::Hex(0x7FB2FF)}, {0.45f, Rgba::Hex(0x3A74E0)}, {1.0f, Rgba::Hex(0x1B47A8)}}));
        r.Fill(Rect(3, 2, 14, 1), Rgba(255, 255, 255, 110));
    }
    return r;
}

Raster ScrollButton(Direction d) {
    Raster r(9, 9);
    r.Fill(RoundRect(0, 0, 9, 9, 2), kEdge);
    r.Fill(RoundRect(1, 1, 7, 7, 1.5f), Vertical(1, 8, Rgba::Hex(0x5E94F0), Rgba::Hex(0x1E4AA8)));
    r.Fill(Arrow(d, 2, d == kUp ? 2.5f : 3, 5, 3.5f), kCardWhite);
    return r;
}

Raster Thumb() {
    Raster r(9, 20);
    // The gradient runs across, so the rows between the rounded caps are alike and one of them can
    // stand for all.
    r.Fill(RoundRect(1, 0, 7, 20, 3), Horizontal(1, 8, Rgba::Hex(0xA8C8FF), Rgba::Hex(0x3A6ED0)));
    r.Fill(Frame(RoundRect(1, 0, 7, 20, 3), 0.8f), kEdge);
    return r;
}

Raster Track() {
    Raster r(9, 1);
    r.HLine(0, 8, 0, Rgba::Hex(0x0A1640));
    r.Put(0, 0, Rgba::Hex(0x2A4A8A));
    r.Put(8, 0, Rgba::Hex(0x2A4A8A));
    r.Put(4, 0, Rgba::Hex(0x14285C));
    return r;
}

} // namespace

TOV_GENERATOR(art_lobby_kwl) {
    // Position in this list is the index: 0 rule, 1 to 4 boxes, 5 to 7 field, 8 to 10 button, 11
    // to 13 pressed button, 14 up, 15 to 17 thumb, 18 down, 19 track.
    std::vector<Raster> theme = {Rule(), Box(false, false), Box(false, true), Box(true, false),
                                 Box(true, true)};
    for (const Raster& piece : ThreePieces(Field(), 3))
        theme.push_back(piece);
    for (const Raster& piece : ThreePieces(Button(false), 5))
        theme.push_back(piece);
    for (const Raster& piece : ThreePieces(Button(true), 5))
        theme.push_back(piece);
    theme.push_back(ScrollButton(kUp));
    Raster thumb = Thumb();
    // The caps are 3 rows high to hold the corner radius of 3.
    theme.push_back(thumb.Crop(0, 0, 9, 3));
    theme.push_back(thumb.Crop(0, 10, 9, 1));
    theme.push_back(thumb.Crop(0, 17, 9, 3));
    theme.push_back(ScrollButton(kDown));
    theme.push_back(Track());
    // Catches an added or dropped piece, but not two pieces that changed places.
    if (theme.size() != 20) ctx.Fail("Lobby_KWL.RPK: %zu theme images, 20 expected", theme.size());
    WriteImagePack(ctx, "Lobby_KWL.RPK", theme);
}
