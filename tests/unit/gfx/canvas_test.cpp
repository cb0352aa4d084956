/*
 * Draws into small canvases and checks the pixels, either one by one against an expected rectangle
 * or as a text picture with '#' for ink. Rectangles include their right and bottom edges, and
 * drawing is cut first to the clip and so to the canvas. Other tests cover 16-bit colour packing
 * and mixing, the reference the canvas holds on its selected font, and canvases whose size cannot
 * be used. Most tests make their own canvas, so no pixels or clip carry over between them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gfxtesting.h"
#include "tovcanvas.h"
#include "tovfont.h"

using gfxtest::Picture;

namespace {

// Every pixel inside the expected rectangle (inclusive) has colour c, every other pixel 0.
void ExpectOnly(const TOVCanvas& canvas, TOVRect expected, unsigned short c) {
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            bool in = x >= expected.left && x <= expected.right && y >= expected.top && y <= expected.bottom;
            // With right < left no pixel counts as inside, so such a rectangle demands an
            // untouched canvas.
            ASSERT_EQ(canvas.GetPixel(x, y), in ? c : 0) << "at " << x << "," << y;
        }
}

} // namespace

TEST(Canvas, DefaultIsTheGameScreenWithTheWholeCanvasAsClip) {
    TOVCanvas canvas;
    EXPECT_EQ(canvas.GetWidth(), 240);
    EXPECT_EQ(canvas.GetHeight(), 300);
    TOVRect clip = canvas.GetClipRect();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 239);
    EXPECT_EQ(clip.bottom, 299);
    // The pixels are one block in row order: the host and the fade walk it directly.
    canvas.FillRect(TOVRect(3, 2, 3, 2), 0x1234);
    // Pixel (3, 2) lies at index 2 * 240 + 3 = 483; rows follow each other without padding.
    EXPECT_EQ(canvas.GetPixels(0, 0)[2 * 240 + 3], 0x1234);
    EXPECT_EQ(canvas.GetPixels(3, 2), canvas.GetPixels(0, 0) + 2 * 240 + 3);
}

// One FillRect call on a 16 by 12 canvas and the inclusive area it should colour; the name becomes
// part of the test's name.
struct FillCase {
    const char* name;
    TOVRect rect;
    TOVRect expected; // right < left: nothing
};

class CanvasFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(CanvasFill, IsCutToTheCanvas) {
    TOVCanvas canvas(16, 12);
    // For "past_right", columns 14 to 30 are cut to 14 to 15, the last column. The "extreme" case
    // spans the whole int range, so computing right - left + 1 before clipping would overflow.
    canvas.FillRect(GetParam().rect, 0xF800);
    ExpectOnly(canvas, GetParam().expected, 0xF800);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CanvasFill,
    ::testing::Values(FillCase{"inside", {2, 3, 5, 4}, {2, 3, 5, 4}},
                      FillCase{"one_pixel", {0, 0, 0, 0}, {0, 0, 0, 0}},
                      FillCase{"whole", {0, 0, 15, 11}, {0, 0, 15, 11}},
                      FillCase{"past_left", {-5, 2, 1, 3}, {0, 2, 1, 3}},
                      FillCase{"past_top", {4, -9, 6, 0}, {4, 0, 6, 0}},
                      FillCase{"past_right", {14, 1, 30, 1}, {14, 1, 15, 1}},
                      FillCase{"past_bottom", {1, 10, 2, 99}, {1, 10, 2, 11}},
                      FillCase{"past_all", {-100, -100, 100, 100}, {0, 0, 15, 11}},
                      FillCase{"left_of_canvas", {-8, 0, -1, 11}, {1, 0, 0, -1}},
                      FillCase{"below_canvas", {0, 12, 15, 20}, {1, 0, 0, -1}},
                      FillCase{"inverted", {5, 5, 4, 6}, {1, 0, 0, -1}},
                      FillCase{"extreme", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 15, 11}}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST(Canvas, ClipRectIsInclusiveAndCutToTheCanvas) {
    TOVCanvas canvas(16, 12);
    // Columns -4 to 40 become 0 to 15, while rows 2 to 5 already lie inside and stay.
    canvas.SetClipRect(TOVRect(-4, 2, 40, 5));
    TOVRect clip = canvas.GetClipRect();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 2);
    EXPECT_EQ(clip.right, 15);
    EXPECT_EQ(clip.bottom, 5);

    canvas.SetClipRect(TOVRect(3, 3, 6, 4));
    // The fill covers the canvas, so what remains is exactly the new clip; it replaces the earlier
    // one and is not intersected with it.
    canvas.FillRect(TOVRect(0, 0, 15, 11), 0x07E0);
    ExpectOnly(canvas, TOVRect(3, 3, 6, 4), 0x07E0);
}

TEST(Canvas, ClipOutsideTheCanvasDrawsNothing) {
    TOVCanvas canvas(16, 12);
    // Nothing of this clip overlaps the canvas. It must stay empty for fills, lines, single pixels
    // and Clear alike, not fall back to the whole canvas.
    canvas.SetClipRect(TOVRect(20, 20, 30, 30));
    canvas.FillRect(TOVRect(0, 0, 15, 11), 0xFFFF);
    canvas.DrawHLine(0, 15, 5, 0xFFFF);
    canvas.SetPixel(0, 0, 0xFFFF);
    canvas.Clear(0xFFFF);
    EXPECT_EQ(gfxtest::CountInk(canvas), 0);

    // Drawing works again after the reset, which shows that the empty clip did no lasting harm.
    canvas.ResetClipRect();
    canvas.Clear(0x001F);
    ExpectOnly(canvas, TOVRect(0, 0, 15, 11), 0x001F);
}

TEST(Canvas, ClearFillsOnlyTheClip) {
    TOVCanvas canvas(16, 12);
    canvas.SetClipRect(TOVRect(1, 1, 2, 2));
    canvas.Clear(0x0841);
    ExpectOnly(canvas, TOVRect(1, 1, 2, 2), 0x0841);
}

TEST(Canvas, LinesDrawBothEndsInEitherOrderAndAreClipped) {
    TOVCanvas canvas(8, 4);
    // The ends come in reverse order and both are drawn: columns 2 to 5 of row 1. The next line is
    // cut to columns 0 to 7, and the two after it fall on rows -1 and 4, just outside, and leave
    // no ink.
    canvas.DrawHLine(5, 2, 1, 0xFFFF);
    canvas.DrawHLine(-3, 20, 3, 0xFFFF);
    canvas.DrawHLine(0, 7, -1, 0xFFFF);
    canvas.DrawHLine(0, 7, 4, 0xFFFF);
    canvas.DrawVLine(0, 2, 0, 0xFFFF);
    EXPECT_EQ(Picture(canvas), "#.......\n#.####..\n#.......\n########\n");

    TOVCanvas box(6, 5);
    // Just the outline is drawn: in the middle row, columns 2 and 3 stay empty.
    box.DrawRect(TOVRect(1, 1, 4, 3), 0xFFFF);
    EXPECT_EQ(Picture(box), "......\n.####.\n.#..#.\n.####.\n......\n");
}

TEST(Canvas, SetPixelAndGetPixelOutsideAreSafe) {
    TOVCanvas canvas(4, 4);
    // The values are the nearest ones outside on both sides and the ends of the int range. Writes
    // are ignored and reads give 0.
    for (int v : {-1, 4, INT_MIN, INT_MAX}) {
        canvas.SetPixel(v, 0, 0xFFFF);
        canvas.SetPixel(0, v, 0xFFFF);
        EXPECT_EQ(canvas.GetPixel(v, 0), 0);
        EXPECT_EQ(canvas.GetPixel(0, v), 0);
    }
    EXPECT_EQ(gfxtest::CountInk(canvas), 0);
}

TEST(Canvas, AnUnusableSizeGivesAnEmptyCanvas) {
    // The last size would need 10^10 pixels, more than a 32-bit count can hold. Width and height
    // both become 0, even where one of them was usable, so later drawing has no pixels to touch.
    for (auto size : {std::make_pair(0, 10), std::make_pair(-1, 5), std::make_pair(100000, 100000)}) {
        TOVCanvas canvas(size.first, size.second);
        EXPECT_EQ(canvas.GetWidth(), 0);
        EXPECT_EQ(canvas.GetHeight(), 0);
        canvas.FillRect(TOVRect(0, 0, 10, 10), 0xFFFF);
        canvas.Clear(0xFFFF);
        canvas.SetPixel(0, 0, 1);
        EXPECT_EQ(canvas.GetPixel(0, 0), 0);
    }
}

struct PackCase {
    int r, g, b;
    unsigned short packed;
};

TEST(Canvas, Rgb565Packing) {
    // Low bits are dropped: red and blue lose three, green two. So {8, 4, 8} is the smallest step
    // in each channel, and {7, 3, 7} is black. For {0xF7, 0xCA, 0x63} the channels become 30, 50
    // and 12, packed as 0xF64C.
    const PackCase cases[] = {{0, 0, 0, 0x0000},   {255, 255, 255, 0xFFFF},   {255, 0, 0, 0xF800},
                              {0, 255, 0, 0x07E0}, {0, 0, 255, 0x001F},       {8, 4, 8, 0x0821},
                              {7, 3, 7, 0x0000},   {0xF7, 0xCA, 0x63, 0xF64C}};
    for (const PackCase& c : cases) {
        EXPECT_EQ(TOVCanvas::Rgb565(c.r, c.g, c.b), c.packed) << c.r << "," << c.g << "," << c.b;
        // The 24-bit form has red in the highest byte and blue in the lowest.
        EXPECT_EQ(TOVCanvas::FromRgb24((unsigned long)(c.r << 16 | c.g << 8 | c.b)), c.packed);
    }
}

TEST(Canvas, Mix565WeighsEachChannel) {
    // The level is the first colour's weight out of 256, so 256, not 255, gives it back unchanged.
    EXPECT_EQ(TOVCanvas::Mix565(0xFFFF, 0x0000, 256), 0xFFFF);
    EXPECT_EQ(TOVCanvas::Mix565(0xFFFF, 0x0000, 0), 0x0000);
    // Half of full red, green and blue: 15, 31 and 15.
    EXPECT_EQ(TOVCanvas::Mix565(0xFFFF, 0x0000, 128), (15 << 11) | (31 << 5) | 15);
    // Channels do not bleed into each other.
    EXPECT_EQ(TOVCanvas::Mix565(0xF800, 0x001F, 128), (15 << 11) | 15);
}

// The mix in one word gives what the channel-by-channel formula gives, at every level and for colours
// that reach each channel's ends.
TEST(Canvas, Mix565MatchesTheChannelFormulaAtEveryLevel) {
    // The two weights add up to 256, so the shift by 8 divides by their sum and rounds down. A
    // faster mix must round the same way in each channel.
    auto plain = [](unsigned a, unsigned b, int level) {
        const int inv = 256 - level;
        const unsigned r = (((a >> 11) & 31) * level + ((b >> 11) & 31) * inv) >> 8;
        const unsigned g = (((a >> 5) & 63) * level + ((b >> 5) & 63) * inv) >> 8;
        const unsigned bl = ((a & 31) * level + (b & 31) * inv) >> 8;
        return (unsigned short)(r << 11 | g << 5 | bl);
    };
    const unsigned colours[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821, 0xF7DE, 0x8410,
                                0x7BEF, 0x1234, 0xABCD, 0xFFE0, 0x07FF, 0xF81F, 0x5AEB, 0xC618};
    // Both end levels are included: 257 levels times 16 by 16 colour pairs.
    for (int level = 0; level <= 256; ++level)
        for (unsigned a : colours)
            for (unsigned b : colours)
                ASSERT_EQ(TOVCanvas::Mix565((unsigned short)a, (unsigned short)b, level), plain(a, b, level))
                    << std::hex << a << " over " << b << " at " << std::dec << level;
}

TEST(Canvas, SelectedFontIsHeldAndStaysSelected) {
    TOVFont* font = TOVFont::Create();
    ASSERT_NE(font, nullptr);
    {
        TOVCanvas canvas(8, 8);
        canvas.SetFont(font);
        // One reference belongs to the test and one to the canvas. Selecting the same font again
        // must not add a third, since the canvas drops just one when it lets go.
        EXPECT_EQ(font->GetRefCount(), 2);
        canvas.SetFont(font);
        EXPECT_EQ(font->GetRefCount(), 2);
        canvas.GetTextExtent(u"abc");
        canvas.DrawText(u"abc", 0, 0);
        EXPECT_EQ(canvas.GetFont(), font);
        canvas.SetFont(nullptr);
        EXPECT_EQ(font->GetRefCount(), 1);
        EXPECT_EQ(canvas.GetTextExtent(u"abc").x, 0);
        canvas.DrawText(u"abc", 0, 0); // no font: nothing, no crash
        // Selected once more so that the canvas is destroyed while it still holds the font.
        canvas.SetFont(font);
    }
    // The canvas dropped its reference when it went.
    EXPECT_EQ(font->GetRefCount(), 1);
    // Gives back the last reference, the one from Create.
    font->Release();
}

TEST(Canvas, OnFadedOutCounts) {
    TOVCanvas canvas(2, 2);
    // Each call adds one; the counter is all that is checked here.
    canvas.OnFadedOut();
    canvas.OnFadedOut();
    EXPECT_EQ(canvas.GetFadedOutCalls(), 2);
}
