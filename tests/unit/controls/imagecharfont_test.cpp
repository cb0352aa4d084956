/*
 * Tests ImageCharFont, which maps character codes to images and hands codes without one to a base
 * font. Images are kept in ranges of consecutive codes; AddCharImage extends a range or starts a
 * new one, and lookups try the ranges in creation order. The fixture supplies an empty font, a 5 x
 * 10 base font that each test attaches if it needs it, and ten digit images whose reference counts
 * show what the font holds.
 */
#include <gtest/gtest.h>

#include <climits>

#include "blockfont.h"
#include "imagecharfont.h"
#include "recorders.h"
#include "tovcanvas.h"
#include "tovstring.h"

namespace {

class ImageFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font.reset(ImageCharFont::Create());
        base.reset(BlockFont::Create(5, 10, 0xF800));
        // The heights run from 4 to 13, so no two images have the same size; digit 5, for example,
        // is 4 x 9.
        for (int k = 0; k < 10; ++k)
            digits[k].reset(SolidImage(3 + k % 2, 4 + k, (unsigned short)(0x0841 * k)));
    }
    TOVImage* Digit(int k) { return digits[k].get(); }
    // (first, count) of every range in creation order.
    std::vector<std::pair<int, int>> Ranges() {
        std::vector<std::pair<int, int>> out;
        for (int k = 0; k < font->GetRangeCount(); ++k)
            out.push_back({font->GetRange(k)->GetFirst(), font->GetRange(k)->GetCount()});
        return out;
    }
    Ref<ImageCharFont> font;
    Ref<BlockFont> base;
    Ref<TOVImage> digits[10];
};

TEST_F(ImageFontTest, AscendingDigitsMakeOneRange) {
    font->SetBaseFont(base.get());
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(0, font->AddCharImage('0' + k, Digit(k)));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{'0', 10}}), Ranges());

    GlyphInfo g;
    EXPECT_EQ(0, font->GetCharInfo('5', &g));
    EXPECT_EQ(Digit(5), g.image);
    EXPECT_EQ(0, g.offset.x);
    // An image glyph has no offset and is exactly as large as its image.
    EXPECT_EQ(0, g.offset.y);
    EXPECT_EQ(Digit(5)->width, g.size.x);
    EXPECT_EQ(Digit(5)->height, g.size.y);

    GlyphInfo fromBase, direct;
    // A code without an image must give the same result and glyph as asking the base font
    // directly.
    EXPECT_EQ(base->GetCharInfo('A', &direct), font->GetCharInfo('A', &fromBase));
    EXPECT_EQ(direct.image, fromBase.image);
    EXPECT_EQ(direct.size.x, fromBase.size.x);
    font->GetCharInfo(-1, &fromBase);
    EXPECT_EQ(10, fromBase.size.y) << "the cell is the base font's";
}

TEST_F(ImageFontTest, RangesGrowByOneCodeAtEitherEnd) {
    // In the third case '4' touches both ranges. The older one takes it and grows down to '4'; the
    // two are not joined. In the last case INT_MAX and INT_MIN must not count as neighbours, which
    // a wrapping INT_MAX + 1 would make them.
    struct {
        const char* name;
        std::vector<int> codes;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {"descending", {'9', '8', '7', '6', '5', '4', '3', '2', '1', '0'}, {{'0', 10}}},
        {"a gap starts a range", {'5', '3'}, {{'5', 1}, {'3', 1}}},
        {"the first range takes its neighbour", {'5', '3', '4'}, {{'4', 2}, {'3', 1}}},
        {"a covered code stays in its range", {'1', '2', '1'}, {{'1', 2}}},
        {"far codes", {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}, {{INT_MAX - 1, 2}, {INT_MIN, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        font.reset(ImageCharFont::Create());
        for (int code : c.codes)
            font->AddCharImage(code, Digit(0));
        EXPECT_EQ(c.ranges, Ranges());
    }
}

TEST_F(ImageFontTest, LookupsTryRangesInCreationOrder) {
    font->AddCharImage('5', Digit(5));
    font->AddCharImage('3', Digit(3));
    font->AddCharImage('4', Digit(4));
    // Before this call the ranges are '4' to '5' and '3' alone. The older one grows down to '3',
    // so the first image for '3' stays stored but is no longer found.
    font->AddCharImage('3', Digit(9)); // the range of '4' and '5' takes '3' as well: it comes first
    EXPECT_EQ((std::vector<std::pair<int, int>>{{'3', 3}, {'3', 1}}), Ranges());
    GlyphInfo g;
    font->GetCharInfo('3', &g);
    EXPECT_EQ(Digit(9), g.image);
    font->GetCharInfo('4', &g);
    EXPECT_EQ(Digit(4), g.image);
}

TEST_F(ImageFontTest, ImagesAreCountedAndReplaced) {
    font->SetBaseFont(base.get());
    // One reference is the fixture's and one the font's.
    EXPECT_EQ(2, base->GetRefCount());
    font->AddCharImage('7', Digit(1));
    font->AddCharImage('8', Digit(2));
    EXPECT_EQ(2, Digit(1)->GetRefCount());
    font->AddCharImage('7', Digit(3));
    EXPECT_EQ(1, Digit(1)->GetRefCount()) << "the replaced image is dropped";
    EXPECT_EQ(2, Digit(3)->GetRefCount());
    GlyphInfo g;
    font->GetCharInfo('7', &g);
    EXPECT_EQ(Digit(3), g.image);

    EXPECT_EQ(0, font->SetBaseFont(nullptr));
    EXPECT_EQ(1, base->GetRefCount());
    font->SetBaseFont(base.get());
    // Destroying the font must release the base font and the images it still holds, leaving just
    // the fixture's references.
    font.reset();
    EXPECT_EQ(1, base->GetRefCount());
    EXPECT_EQ(1, Digit(2)->GetRefCount());
    EXPECT_EQ(1, Digit(3)->GetRefCount());
}

TEST_F(ImageFontTest, WithoutBaseFontUncoveredCodesAreLeftAlone) {
    GlyphInfo g;
    // The fields are filled beforehand, so the checks show that an uncovered code leaves them
    // untouched although the call returns 0.
    g.image = Digit(0);
    g.size = TOVPoint(77, 77);
    EXPECT_EQ(0, font->GetCharInfo('A', &g));
    EXPECT_EQ(Digit(0), g.image);
    EXPECT_EQ(77, g.size.x);
    TOVCanvas canvas(20, 20);
    EXPECT_EQ(0, font->TextOut(&canvas, u"AB", 0, 0)) << "no glyph has any width";
    EXPECT_EQ(0, font->SetColor(0x1234));
    // Without a base font there is nowhere to keep a colour, so 0 is read back; the colourable
    // flag and the pad are kept by the font itself.
    EXPECT_EQ(0u, font->GetColor());
    EXPECT_EQ(0, font->SetColorable(0));
    EXPECT_EQ(0, font->GetColorable()) << "the font's own flag is still set";
    EXPECT_EQ(0, font->SetPad(TOVPoint(1, 2)));
    EXPECT_EQ(1, font->GetPad().x);
    EXPECT_EQ(0, font->GetLineHeight());

    // A null image still covers its code, so unlike for 'A' the glyph is written, with a null
    // image and no size.
    font->AddCharImage('x', nullptr);
    EXPECT_EQ(0, font->GetCharInfo('x', &g));
    EXPECT_EQ(nullptr, g.image);
    EXPECT_EQ(0, g.size.x) << "a glyph without an image takes no room";
}

TEST_F(ImageFontTest, SettingsGoToTheBaseFont) {
    font->SetBaseFont(base.get());
    EXPECT_EQ(0xF800, font->SetColor(0x07E0)) << "the base font's previous colour";
    EXPECT_EQ(0x07E0u, font->GetColor());
    EXPECT_EQ(0x07E0u, base->GetColor());
    // The setter returns the previous flag. The change reaches the base font and is read back
    // through both.
    EXPECT_EQ(1, font->SetColorable(0));
    EXPECT_EQ(0, base->GetColorable());
    EXPECT_EQ(0, font->GetColorable());
    font->SetColorable(1);
    EXPECT_EQ(0, font->SetPad(TOVPoint(1, 0)));
    EXPECT_EQ(1, base->GetPad().x);
    EXPECT_EQ(1, font->GetPad().x);
    EXPECT_EQ(base->GetLineHeight(), font->GetLineHeight());
    EXPECT_EQ(0, font->SetStyle(3));
    EXPECT_EQ(0, font->SetScale(50));
    EXPECT_EQ(0, font->SetMissingGlyph('?'));
}

TEST_F(ImageFontTest, ImageGlyphsDrawAndMeasureWithTheText) {
    font->SetBaseFont(base.get());
    Ref<TOVImage> one(SolidImage(3, 4, 0xFFFF));
    font->AddCharImage('1', one.get());
    const TOVPoint extent = font->GetTextExtent(u"1a1");
    // The glyphs take x 0 to 2, 3 to 7 and 8 to 10. The height is the base font's 10, although the
    // images are 4 high.
    EXPECT_EQ(3 + 5 + 3, extent.x);
    EXPECT_EQ(10, extent.y);

    TOVCanvas canvas(20, 12);
    canvas.Clear(0);
    EXPECT_EQ(11, font->TextOut(&canvas, u"1a1", 0, 0));
    EXPECT_EQ(0xFFFF, canvas.GetPixel(0, 0)) << "the image as it is";
    EXPECT_EQ(0, canvas.GetPixel(0, 5)) << "below the 4-pixel image";
    EXPECT_EQ(0xF800, canvas.GetPixel(3, 5)) << "the base glyph in the base colour";
    // This is the bottom right pixel of the second image, which covers x 8 to 10 and y 0 to 3; x
    // 11 is past the text.
    EXPECT_EQ(0xFFFF, canvas.GetPixel(10, 3));
    EXPECT_EQ(0, canvas.GetPixel(11, 0));
}

} // namespace
