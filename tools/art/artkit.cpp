/*
 * Draws the felt, the cards and the chips as rasters, painting from back to front: later fills
 * cover earlier ones, so the order of the calls shapes the picture. The drawing functions only
 * return a raster. WriteImage and WriteImagePack turn finished rasters into 565 images, encode
 * them and pass the bytes to the build context, or report a failure there and write nothing.
 */
#include "artkit.h"

#include <cmath>

#include "imgwriter.h"
#include "packwriter.h"

namespace art {

Raster CobaltFelt(int w, int h, float cx, float cy) {
    Raster r(w, h, kCobaltDeep);
    // The glow ends at 0.62 of the diagonal: about 238 pixels on a 240 x 300 screen.
    float reach = std::sqrt((float)(w * w + h * h)) * 0.62f;
    r.Fill(Rect(0, 0, (float)w, (float)h), Radial(Pt(cx, cy), reach, Rgba::Hex(0x2156B8), kCobaltDeep));
    // A lattice of faint suits, like a printed felt.
    const SuitKind suits[] = {kSpade, kHeart, kClub, kDiamond};
    // Counts on across rows. At width 240 a row holds seven suits, so the second row starts with
    // suits[7 % 4], a diamond, not with a spade again.
    int k = 0;
    for (int y = 14, row = 0; y < h; y += 34, ++row)
        for (int x = (row % 2) ? 30 : 13; x < w; x += 34, ++k)
            r.Fill(Suit(suits[k % 4], (float)x, (float)y, 11), Rgba::Hex(0x7FB0FF, 14));
    // Grain and dark corners come last so that they affect the suits as well as the glow.
    r.Noise(7, 4);
    r.Vignette(0.55f);
    return r;
}

Raster CardFace(const std::string& rank, SuitKind suit, int w, int h) {
    Raster r(w, h);
    Rgba ink = (suit == kHeart || suit == kDiamond) ? kSuitRed : kSuitBlack;
    float radius = w / 8.0f;
    r.Fill(RoundRect(0, 0, (float)w, (float)h, radius),
           Vertical(0, (float)h, kCardWhite, Rgba::Hex(0xE4E0D4)));
    r.Fill(Frame(RoundRect(0, 0, (float)w, (float)h, radius), 1), Rgba::Hex(0x8C8878));
    int scale = w >= 40 ? 2 : 1;
    // A one-character rank moves right by one scale step; the wider "10" starts at 3.
    r.Text(3 + (rank == "10" ? 0 : scale), 3, rank, ink, scale);
    float small = 6.0f * scale;
    r.Fill(Suit(suit, 3 + scale * 3.0f, 5 + 9.0f * scale + small / 2, small), ink);
    float big = std::min(w, h) * 0.55f;
    r.Fill(Suit(suit, w * 0.58f, h * 0.6f, big), ink);
    return r;
}

Raster CardBack(int w, int h) {
    Raster r(w, h);
    float radius = w / 8.0f;
    r.Fill(RoundRect(0, 0, (float)w, (float)h, radius), kCardWhite);
    // Inset by 2 pixels on each side, which leaves a white margin; the lattice is clipped to this
    // shape too.
    Shape inner = RoundRect(2, 2, (float)w - 4, (float)h - 4, radius - 1);
    r.Fill(inner, Vertical(0, (float)h, Rgba::Hex(0x2F6FE0), Rgba::Hex(0x123A8E)));
    // A diamond lattice in the middle panel.
    for (int y = -h; y < 2 * h; y += 4)
        r.Fill(Intersect(inner, Segment(Pt(0, (float)y), Pt((float)w, (float)y + w), 0.8f)),
               Rgba::Hex(0x9CC4FF, 90));
    // The second set mirrors the first. Both run at 45 degrees, dropping w pixels across the card,
    // so they start above it at -h: on a 16 x 22 back the first line goes from y -22 to -6. This
    // fills the top corners as long as w is not greater than h.
    for (int y = -h; y < 2 * h; y += 4)
        r.Fill(Intersect(inner, Segment(Pt((float)w, (float)y), Pt(0, (float)y + w), 0.8f)),
               Rgba::Hex(0x9CC4FF, 90));
    r.Fill(Frame(RoundRect(0, 0, (float)w, (float)h, radius), 1), Rgba::Hex(0x8C8878));
    return r;
}

Raster Chip(int d, Rgba colour) {
    Raster r(d, d);
    float c = d / 2.0f, rad = d / 2.0f;
    r.Fill(Circle(c, c, rad), colour.Darker(0.35f));
    // Smaller by 0.8 and raised by 0.5, so the dark disc shows 0.3 pixels at the top and 1.3 at
    // the bottom, like a thick edge.
    r.Fill(Circle(c, c - 0.5f, rad - 0.8f), colour);
    // Six edge inserts around the rim.
    for (int k = 0; k < 6; ++k) {
        float a = k * 3.14159265f / 3.0f;
        Pt from(c + std::cos(a) * rad * 0.68f, c - 0.5f + std::sin(a) * rad * 0.68f);
        Pt to(c + std::cos(a) * rad * 0.9f, c - 0.5f + std::sin(a) * rad * 0.9f);
        r.Fill(Segment(from, to, rad * 0.32f), kCardWhite);
    }
    // Drawn after the inserts to cover whatever of them reaches inside 0.56 of the radius.
    r.Fill(Circle(c, c - 0.5f, rad * 0.56f), colour.Lighter(0.15f));
    r.Fill(Ring(c, c - 0.5f, rad * 0.56f, rad * 0.46f), kCardWhite.WithAlpha(200));
    r.Fill(Ellipse(c - rad * 0.25f, c - rad * 0.4f, rad * 0.35f, rad * 0.18f), Rgba(255, 255, 255, 60));
    return r;
}

void WriteImage(tovdata::BuildContext& ctx, const std::string& name, const Raster& r, bool dither) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!EncodeImage(r.ToImage565(dither), &bytes, &error)) {
        ctx.Fail("%s: %s", name.c_str(), error.c_str());
        return;
    }
    ctx.WriteFile(name, bytes);
}

void WriteImagePack(tovdata::BuildContext& ctx, const std::string& name, const std::vector<Raster>& images) {
    std::vector<std::vector<unsigned char>> items;
    std::vector<unsigned char> pack;
    std::string error;
    for (size_t i = 0; i < images.size(); ++i) {
        // Added before the width check, so a raster of width 0 still takes its place and later
        // images keep their index.
        items.emplace_back();
        if (images[i].Width() == 0) continue; // an empty index
        if (!EncodeImage(images[i].ToImage565(false), &items.back(), &error)) {
            ctx.Fail("%s item %zu: %s", name.c_str(), i, error.c_str());
            return;
        }
    }
    // Reached only when every image was encoded, so a bad item leaves no partial pack.
    if (!EncodePack(items, &pack, &error)) {
        ctx.Fail("%s: %s", name.c_str(), error.c_str());
        return;
    }
    ctx.WriteFile(name, pack);
}

} // namespace art
