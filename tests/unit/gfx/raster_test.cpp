// The builder's drawing library: shapes cover the pixels they should, text matches the game font, the
// conversion to RGB565 keeps what is opaque opaque.
#include <gtest/gtest.h>

#include "fontwriter.h"
#include "raster.h"

namespace {

const Rgba kWhite(255, 255, 255);

// Counts a pixel as soon as its alpha is above 0, so a faint edge pixel weighs as much as a solid
// one.
int Covered(const Raster& r) {
    int n = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            n += r.At(x, y).a > 0;
    return n;
}

} // namespace

TEST(Raster, RectOnWholePixelsHasHardEdges) {
    Raster r(10, 8);
    r.Fill(Rect(2, 1, 5, 3), kWhite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            // The arguments are left, top, width and height, with the far edges left out: 2 + 5
            // gives columns 2 to 6, and 1 + 3 gives rows 1 to 3.
            bool in = x >= 2 && x < 7 && y >= 1 && y < 4;
            ASSERT_EQ(r.At(x, y).a, in ? 255 : 0) << x << "," << y;
        }
}

TEST(Raster, CurvedEdgesAreSmoothedAndSymmetric) {
    Raster r(20, 20);
    // The centre (10, 10) is the corner shared by the four middle pixels of a 20 x 20 raster, so
    // column x mirrors exactly onto 19 - x. The radius is fractional, so the edge cuts through
    // pixels.
    r.Fill(Circle(10, 10, 7.3f), kWhite);
    EXPECT_EQ(r.At(10, 10).a, 255);
    EXPECT_EQ(r.At(0, 0).a, 0);
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            int a = r.At(x, y).a;
            partial += a > 0 && a < 255;
            EXPECT_EQ(a, r.At(19 - x, y).a);
            EXPECT_EQ(a, r.At(x, 19 - y).a);
        }
    EXPECT_GT(partial, 8);
}

TEST(Raster, PaintingOverBlendsAndTransparentPaintChangesNothing) {
    Raster r(2, 1, Rgba(0, 0, 255));
    // Alpha 128 of 255 leaves red at 255 * 128 / 255 = 128 and blue at 255 * 127 / 255 = 127. The
    // checks allow 1 either way for rounding.
    r.Blend(0, 0, Rgba(255, 0, 0, 128));
    EXPECT_NEAR(r.At(0, 0).r, 128, 1);
    EXPECT_NEAR(r.At(0, 0).b, 127, 1);
    EXPECT_EQ(r.At(0, 0).a, 255);
    r.Blend(1, 0, Rgba(255, 0, 0, 0));
    EXPECT_EQ(r.At(1, 0), Rgba(0, 0, 255));
    r.Blend(5, 5, kWhite); // outside: ignored
}

TEST(Raster, TextUsesTheGameFontsAdvances) {
    // The expected width is summed from the font's own glyph advances, so the test follows the
    // font design if that changes.
    const FontDesign& font = GameFont8();
    int expected = 0;
    for (char c : std::string("Fold 12"))
        expected += GlyphAdvance(*FindGlyph(font, (unsigned char)c));
    EXPECT_EQ(Raster::TextWidth("Fold 12"), expected);
    EXPECT_EQ(Raster::TextWidth("Fold 12", 3), 3 * expected);
    // Two times the 9 rows of unscaled text, which is also the height given to the raster below.
    EXPECT_EQ(Raster::TextHeight(2), 18);

    Raster r(expected, 9);
    r.Text(0, 0, "Fold 12", kWhite);
    EXPECT_GT(Covered(r), 20);
    // Scaled text covers exactly scale * scale times the pixels.
    Raster big(expected * 2, 18);
    big.Text(0, 0, "Fold 12", kWhite, 2);
    EXPECT_EQ(Covered(big), 4 * Covered(r));
}

TEST(Raster, OutlineRingsTheShapeFromOutside) {
    Raster r(7, 7);
    r.Put(3, 3, kWhite);
    r.Outline(Rgba(0, 0, 0), 1);
    EXPECT_EQ(r.At(3, 3), kWhite);
    // The ring takes in diagonal neighbours such as (4, 4) as well as direct ones, while (1, 3) is
    // two columns away and stays clear at thickness 1.
    EXPECT_EQ(r.At(2, 3), Rgba(0, 0, 0));
    EXPECT_EQ(r.At(4, 4), Rgba(0, 0, 0));
    EXPECT_EQ(r.At(1, 3).a, 0);
}

TEST(Raster, QuarterTurnMovesPixelsClockwise) {
    Raster r(4, 2);
    r.Put(0, 0, kWhite); // top-left goes to the top-right
    // The turn swaps width and height, and (x, y) lands on (1 - y, x), so (0, 0) goes to (1, 0). A
    // turn the other way would fill (0, 3), which is checked to be empty.
    Raster t = r.Rotated(90);
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.Height(), 4);
    EXPECT_GT(t.At(1, 0).a, 200);
    EXPECT_EQ(t.At(0, 3).a, 0);
}

TEST(Raster, ToImage565KeepsOpaqueImagesWithoutAlpha) {
    Raster opaque(3, 2, Rgba(255, 0, 0));
    Image565 a = opaque.ToImage565();
    EXPECT_TRUE(a.alpha.empty());
    // Full red in RGB565 is the top five bits set, 0xF800.
    EXPECT_EQ(a.pixels[0], 0xF800);

    Raster sprite(3, 2);
    sprite.Put(1, 1, Rgba(0, 255, 0));
    Image565 b = sprite.ToImage565(true);
    ASSERT_EQ(b.alpha.size(), 6u);
    // Pixels are stored row by row: (1, 1) in a raster 3 wide is index 1 * 3 + 1 = 4.
    EXPECT_EQ(b.alpha[4], 255);
    EXPECT_EQ(b.alpha[0], 0);
    EXPECT_EQ(b.pixels[4], 0x07E0);
    // Dithering never pushes a full channel past its top.
    Raster white(4, 4, kWhite);
    for (unsigned short p : white.ToImage565(true).pixels)
        EXPECT_EQ(p, 0xFFFF);
}

TEST(Raster, SuitsAndArrowsFitTheirBoxes) {
    for (SuitKind s : {kSpade, kHeart, kDiamond, kClub}) {
        Raster r(24, 24);
        r.Fill(Suit(s, 12, 12, 16), kWhite);
        int n = Covered(r);
        EXPECT_GT(n, 60) << s;
        // The upper bound allows one pixel more than the size of 16 in each direction for smoothed
        // edges, 289 in all.
        EXPECT_LT(n, 17 * 17) << s;
        // A box of 16 around 12 runs from 4 to 20, so row 1 and column 1 lie well outside it.
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(r.At(i, 1).a, 0);
            EXPECT_EQ(r.At(1, i).a, 0);
        }
    }
    Raster up(9, 9);
    // The box starts at (2, 2) and is 5 wide and 4 high. Column 4 is its middle, so the shaft or
    // base is hit there, while the top-left corner beside the tip stays empty.
    up.Fill(Arrow(kUp, 2, 2, 5, 4), kWhite);
    EXPECT_GT(up.At(4, 5).a, 0);
    EXPECT_EQ(up.At(2, 2).a, 0);
}
