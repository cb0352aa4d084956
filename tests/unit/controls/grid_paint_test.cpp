/*
 * Paints a TOVGrid onto a small canvas and reads single pixels back, so that a colour tells which
 * font, image or blend table an item was drawn with. The GridPaint fixture fills three rows and
 * clears the canvas; a test then sets the state it needs, calls Paint and samples points worked
 * out from the cell layout. Draw observers change the canvas or the grid from inside Paint,
 * between the callbacks for an item. The tests after them build grids of their own, with
 * GetItemRect results compared against positions worked out by hand in the control's own
 * coordinates.
 */
#include <gtest/gtest.h>

#include "blockfont.h"
#include "recorders.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovgrid.h"

namespace {

// The colours all differ, so one sampled pixel is enough to tell which font, image or fill
// produced it.
const unsigned short kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF, kGrey = 0x7BEF,
                     kYellow = 0xFFE0, kBack = 0x0000;

// Three rows of 40 x 10 cells at (10, 5) on an 80 x 60 canvas; fonts of 5 x 10 blocks in red (normal), green
// (selected) and blue (dimmed); content at the cell's top-left corner.
class GridPaint : public ::testing::Test {
protected:
    void SetUp() override {
        for (int k = 0; k < 3; ++k)
            fonts[k].reset(BlockFont::Create(5, 10, kColours[k]));
        grid.reset(TOVGrid::Create(nullptr, &canvas, 0x105, TOVPoint(10, 5), TOVPoint(40, 30), fonts[0].get(),
                                   fonts[1].get(), fonts[2].get(), 1, 3, 1, 0));
        grid->SetAlignType(0x11);
        for (int i = 0; i < 3; ++i)
            grid->Add(u"ab", nullptr, nullptr, nullptr, nullptr);
        // A known background is needed before Paint, because the tests read kBack as "nothing was
        // drawn here".
        canvas.Clear(kBack);
    }
    unsigned short At(int x, int y) const { return canvas.GetPixel(x, y); }
    // The first text pixel of row k and a pixel of the row beside its text.
    unsigned short Text(int k, int indent = 0) const { return At(10 + indent + 2, 5 + 10 * k + 2); }
    // The text "ab" covers x 10 to 19 and the cell reaches x 49, so x 40 is inside the cell but
    // clear of the text.
    unsigned short Beside(int k) const { return At(10 + 30, 5 + 10 * k + 2); }

    const unsigned short kColours[3] = {kRed, kGreen, kBlue};
    // Members are destroyed in reverse order, so the fixture gives up the grid first, then the
    // fonts, and the canvas last. Keep the grid declared after the objects it was created with.
    TOVCanvas canvas{80, 60};
    Ref<BlockFont> fonts[3];
    Ref<TOVGrid> grid;
};

// Nothing here calls SetItemIndex: row 0 is green because item 0 is already selected once the grid
// is filled. Other tests of this fixture count on that too.
TEST_F(GridPaint, FontFollowsTheItemState) {
    grid->DimItem(1, 1);
    grid->Paint();
    EXPECT_EQ(kGreen, Text(0)) << "selected";
    EXPECT_EQ(kBlue, Text(1)) << "dimmed";
    EXPECT_EQ(kRed, Text(2)) << "normal";
    EXPECT_EQ(kBack, Beside(0));
    // In row 2 the 10 x 10 text spans x 10 to 19 and y 25 to 34, so x 20 is the first column past
    // it.
    EXPECT_EQ(kRed, At(19, 34)) << "the text's last pixel";
    EXPECT_EQ(kBack, At(20, 34));
}

TEST_F(GridPaint, DisabledGridUsesTheDimmedFontForEveryItem) {
    grid->SetEnabled(0);
    grid->Paint();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(kBlue, Text(k)) << k;

    // With colours on, the colour follows the font: the dimmed colour also for the selected item.
    grid->SetColor(kWhite, kYellow, kGrey);
    // This paints over the blue text without clearing the canvas; the same glyph pixels are
    // covered again, so grey must replace blue.
    grid->Paint();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(kGrey, Text(k)) << k;
    // Font 2 was drawn in grey but must have its own blue back once Paint returns.
    EXPECT_EQ(kColours[2], fonts[2]->GetColor());
}

// SetColor takes the colours in the order normal, selected, dimmed. Item 0 is selected and turns
// yellow, item 1 is normal and turns white, and item 2 is dimmed and turns grey.
TEST_F(GridPaint, ColoursAreAppliedThenPutBack) {
    grid->SetColor(kWhite, kYellow, kGrey);
    grid->DimItem(2, 1);
    grid->Paint();
    EXPECT_EQ(kYellow, Text(0));
    EXPECT_EQ(kWhite, Text(1));
    EXPECT_EQ(kGrey, Text(2));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(kColours[k], fonts[k]->GetColor()) << k;
}

TEST_F(GridPaint, CanvasStateIsRestored) {
    Ref<BlockFont> own(BlockFont::Create(3, 3, 0x1234));
    canvas.SetFont(own.get());
    // This clip holds the whole control (x 10 to 49, y 5 to 34) and differs from the full canvas,
    // so a Paint that merely reset the clip would be noticed.
    canvas.SetClipRect(TOVRect(1, 2, 70, 50));
    grid->SetColor(kWhite, kWhite, kWhite);
    // The count is taken after SetFont, so a reference held by the canvas is part of the baseline
    // and a difference can only come from Paint.
    const int refs = own->GetRefCount();
    grid->Paint();
    EXPECT_EQ(own.get(), canvas.GetFont());
    EXPECT_EQ(0x1234u, own->GetColor());
    EXPECT_EQ(refs, own->GetRefCount());
    const TOVRect clip = canvas.GetClipRect();
    EXPECT_EQ(1, clip.left);
    EXPECT_EQ(2, clip.top);
    EXPECT_EQ(70, clip.right);
    EXPECT_EQ(50, clip.bottom);
    // The font is a local, while the canvas belongs to the fixture and outlives it, so the font is
    // taken off the canvas before the test ends.
    canvas.SetFont(nullptr);
}

TEST_F(GridPaint, DrawingStaysInsideTheControl) {
    grid->SetItem(0, u"abcdefghijkl"); // 60 pixels in a 40-pixel cell
    grid->Paint();
    // Uncut, the text would run from x 10 to 69. The control's last column is 10 + 40 - 1 = 49, so
    // x 50 and x 65 would both be green without clipping.
    EXPECT_EQ(kGreen, At(49, 7));
    EXPECT_EQ(kBack, At(50, 7));
    EXPECT_EQ(kBack, At(65, 7));
}

TEST_F(GridPaint, HiddenGridDrawsNothingAndCallsNoObserver) {
    DrawRecorder drawer;
    grid->SetDrawObserver(&drawer);
    grid->SetShown(0);
    grid->Paint();
    EXPECT_TRUE(drawer.calls.empty());
    // ASSERT leaves the test at the first wrong pixel instead of reporting up to 4800 of them.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(kBack, At(x, y)) << x << "," << y;
}

TEST_F(GridPaint, TextIndentMovesOnlyTheText) {
    grid->SetTextIndent(7);
    grid->Paint();
    // The text now starts at 10 + 7 = 17 and ends at 26, while the cell itself still starts at x
    // 10.
    EXPECT_EQ(kBack, At(16, 7));
    EXPECT_EQ(kGreen, At(17, 7));
    EXPECT_EQ(kGreen, At(26, 7));
}

TEST_F(GridPaint, TextIsDrawnOverTheImage) {
    Ref<TOVImage> img(SolidImage(4, 4, kWhite));
    // The image covers x 10 to 13 and y 15 to 18, and the text starts at the same corner. Pixel
    // (11, 16) belongs to both and shows whichever was drawn last.
    grid->SetItemImage(1, img.get(), nullptr, nullptr);
    grid->Paint();
    EXPECT_EQ(kRed, At(11, 16)) << "without an indent the text covers the image";
}

// One state of item 1 with the result it should give. The font and the image are judged
// separately, because an item that is both selected and dimmed takes them from different states.
struct ImageCase {
    const char* name;
    int selected, dimmed, table0, table1;
    unsigned short textColour;
    int imageWanted; // which image shows: 0 normal, 1 selected, 2 dimmed, -1 none
    int blendedWith; // 0 or 1: the table; -1 plain
};

class GridPaintImages : public GridPaint, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(GridPaintImages, ImagesBlendByState) {
    const ImageCase& c = GetParam();
    const unsigned short imageColours[3] = {kWhite, kGrey, kYellow};
    Ref<TOVImage> img[3];
    for (int k = 0; k < 3; ++k)
        img[k].reset(SolidImage(4, 4, imageColours[k]));
    Ref<TOVBlendTable8> tables[2] = {Ref<TOVBlendTable8>(TOVBlendTable8::Create(64)),
                                     Ref<TOVBlendTable8>(TOVBlendTable8::Create(192))};
    grid->SetItemImage(1, img[0].get(), img[1].get(), img[2].get());
    // An indent equal to the image's width starts the text at x 14. That leaves (11, 16) to the
    // image alone and puts (15, 16) on the text.
    grid->SetTextIndent(4);
    // Without this call item 0 keeps the selection, so item 1 counts as not selected.
    if (c.selected) grid->SetItemIndex(1);
    grid->DimItem(1, c.dimmed);
    if (c.table0) grid->SetFxTable(0, tables[0].get());
    if (c.table1) grid->SetFxTable(1, tables[1].get());
    grid->Paint();

    unsigned short want = kBack;
    if (c.imageWanted >= 0) {
        want = imageColours[c.imageWanted];
        // The expected colour comes from the table's own Mix, so the test checks which table was
        // used and not the blend arithmetic.
        if (c.blendedWith >= 0) want = tables[c.blendedWith]->Mix(want, kBack);
    }
    EXPECT_EQ(want, At(11, 16)) << "image pixel";
    EXPECT_EQ(c.textColour, At(15, 16)) << "the text starts textIndent right of the image";
}

// Selection decides the font and dimming decides the image: the last case has green text but the
// dimmed image, blended with table 1. When table 1 is not set, a dimmed item's image is left out
// altogether and the background shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPaintImages,
    ::testing::Values(ImageCase{"normal plain", 0, 0, 0, 1, kRed, 0, -1},
                      ImageCase{"normal blended", 0, 0, 1, 1, kRed, 0, 0},
                      ImageCase{"selected plain despite table 0", 1, 0, 1, 1, kGreen, 1, -1},
                      ImageCase{"dimmed without table 1 has no image", 0, 1, 1, 0, kBlue, -1, -1},
                      ImageCase{"dimmed blended", 0, 1, 1, 1, kBlue, 2, 1},
                      ImageCase{"selected and dimmed", 1, 1, 1, 1, kGreen, 2, 1}),
    [](const ::testing::TestParamInfo<ImageCase>& i) {
        // GoogleTest takes letters, digits and underscores in these names, so "normal plain"
        // becomes "normal_plain". Names must still differ after the replacement. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

// Fills each cell under the item and marks its top-left pixel over it.
class UnderAndOver : public TOVGridDrawObserver {
public:
    explicit UnderAndOver(TOVCanvas* c) : canvas(c) {}
    // Phase 1 comes before the item's content and phase 2 after it, so the fill ends up beneath
    // the text and the mark on top.
    int OnDrawItem(int, int phase, TOVRect* r, int) override {
        if (phase == 1) canvas->FillRect(*r, kGrey);
        // TOVRect edges are inclusive, so a rectangle whose right equals its left and whose bottom
        // equals its top is one pixel.
        if (phase == 2) canvas->FillRect(TOVRect(r->left, r->top, r->left, r->top), kYellow);
        return 0;
    }
    TOVCanvas* canvas;
};

TEST_F(GridPaint, ObserverDrawsUnderAndOverTheItem) {
    UnderAndOver drawer(&canvas);
    grid->SetDrawObserver(&drawer);
    grid->Paint();
    EXPECT_EQ(kGrey, Beside(1));
    EXPECT_EQ(kRed, Text(1));
    EXPECT_EQ(kYellow, At(10, 15));
}

// Empties the grid while it is being painted.
class Clearer : public TOVGridDrawObserver {
public:
    int OnDrawItem(int, int phase, TOVRect*, int) override {
        ++calls;
        // The item vanishes between its two callbacks, so Paint has to look at the grid again
        // before it draws the text or reports phase 2.
        if (phase == 1) grid->Clear();
        return 0;
    }
    TOVGrid* grid = nullptr;
    int calls = 0;
};

TEST_F(GridPaint, ObserverMayEmptyTheGridWhilePainting) {
    Clearer clearer;
    clearer.grid = grid.get();
    grid->SetDrawObserver(&clearer);
    grid->Paint();
    EXPECT_EQ(1, clearer.calls) << "the item it removed is neither drawn nor reported again";
    EXPECT_EQ(kBack, Text(0));
    EXPECT_EQ(kColours[0], fonts[0]->GetColor());
}

// Scrolls the grid one row down after the last visible item is drawn.
class Scroller : public TOVGridDrawObserver {
public:
    int OnDrawItem(int, int phase, TOVRect*, int index) override {
        // Phase and index share one number: 23 is phase 2 of item 3. This stays readable for
        // indices below 10.
        seen.push_back(phase * 10 + index);
        // The check on the top index makes the scroll happen once. With four items in three rows,
        // top index 1 shows items 1 to 3.
        if (phase == 2 && index == 2 && grid->GetTopIndex() == 0) grid->SetTopIndex(1);
        return 0;
    }
    TOVGrid* grid = nullptr;
    std::vector<int> seen;
};

TEST_F(GridPaint, ItemsAnObserverScrollsIntoViewAreDrawnInTheSamePaint) {
    grid->Add(u"ab", nullptr, nullptr, nullptr, nullptr);
    grid->DimItem(3, 1);
    Scroller scroller;
    scroller.grid = grid.get();
    grid->SetDrawObserver(&scroller);
    grid->Paint();
    // Items 1 and 2 are not reported again after the scroll. Paint goes on with item 3, which
    // covers item 2's red text in the bottom row.
    EXPECT_EQ((std::vector<int>{10, 20, 11, 21, 12, 22, 13, 23}), scroller.seen);
    EXPECT_EQ(kBlue, Text(2)) << "item 3 drawn in the last row of the new window";
}

TEST(GridDrawObserver, CanvasCoordinatesWhenPaintingAndOwnWhenMeasuring) {
    TOVCanvas canvas(240, 300);
    Ref<BlockFont> f(BlockFont::Create(5, 10, kWhite));
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 0x106, TOVPoint(10, 5), TOVPoint(67, 81), f.get(),
                                   f.get(), f.get(), 0, 0, 0, 0));
    // 81 / 27 gives three rows, so with top index 1 the visible items are 1 to 3.
    g->SetCustomLineHeight(27);
    for (int i = 0; i < 5; ++i)
        g->Add(u"ab", nullptr, nullptr, nullptr, nullptr);
    g->SetTopIndex(1);
    DrawRecorder drawer;
    g->SetDrawObserver(&drawer);
    g->Paint();
    TOVPoint pos, size;
    // Measuring reports to the observer as well, which adds a seventh call, with phase 3, after
    // the six from Paint.
    g->GetItemRect(2, &pos, &size);

    // Edges are inclusive: the first row spans y 5 to 5 + 27 - 1 = 31 and x 10 to 10 + 67 - 1 =
    // 76. Item 2 is in the second row, so measuring gives (0, 27), without the control's offset of
    // (10, 5).
    struct {
        int phase, index, left, top, right, bottom;
    } want[] = {
        {1, 1, 10, 5, 76, 31},  {2, 1, 10, 5, 76, 31},  {1, 2, 10, 32, 76, 58}, {2, 2, 10, 32, 76, 58},
        {1, 3, 10, 59, 76, 85}, {2, 3, 10, 59, 76, 85}, {3, 2, 0, 27, 66, 53},
    };
    // This must be an ASSERT, because the loop below indexes want by the number of recorded calls.
    ASSERT_EQ(sizeof want / sizeof want[0], drawer.calls.size());
    for (size_t k = 0; k < drawer.calls.size(); ++k) {
        SCOPED_TRACE(k);
        const DrawRecorder::Call& c = drawer.calls[k];
        EXPECT_EQ(0x106, c.gridId);
        EXPECT_EQ(want[k].phase, c.phase);
        EXPECT_EQ(want[k].index, c.index);
        EXPECT_EQ(want[k].left, c.rect.left);
        EXPECT_EQ(want[k].top, c.rect.top);
        EXPECT_EQ(want[k].right, c.rect.right);
        EXPECT_EQ(want[k].bottom, c.rect.bottom);
    }
}

struct RectCase {
    const char* name;
    int align;
    const char16_t* text;
    int imageHeight; // 0: no image; else a 4-pixel-wide selected image
    int index;
    int x, y, w, h;
};

class GridItemRect : public ::testing::TestWithParam<RectCase> {};

// 67 x 27 cells; text of 5 x 10 blocks.
TEST_P(GridItemRect, AlignsTheContentInItsCell) {
    const RectCase& c = GetParam();
    TOVCanvas canvas(240, 300);
    Ref<BlockFont> f(BlockFont::Create(5, 10, kWhite));
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(30, 40), TOVPoint(67, 81), f.get(), f.get(),
                                   f.get(), 0, 0, 0, 0));
    g->SetCustomLineHeight(27);
    // The image goes into the selected slot of item 0, which is the selected item, so it counts
    // when that item is measured. Item 1 gets no image.
    Ref<TOVImage> img(c.imageHeight ? SolidImage(4, c.imageHeight, kWhite) : nullptr);
    g->Add(c.text, nullptr, img.get(), nullptr, nullptr);
    g->Add(c.text, nullptr, nullptr, nullptr, nullptr);
    g->SetAlignType(c.align);
    TOVPoint pos, size;
    EXPECT_EQ(0, g->GetItemRect(c.index, &pos, &size));
    EXPECT_EQ(c.x, pos.x);
    EXPECT_EQ(c.y, pos.y);
    EXPECT_EQ(c.w, size.x);
    EXPECT_EQ(c.h, size.y);
}

// Centring 10 in 67 gives 28, and 10 in 27 gives 8. Oversized content gets a negative position,
// with halves rounded down and not towards zero: (67 - 70) / 2 is -2 and (27 - 32) / 2 is -3. In
// the image case the width is 4 + 10 = 14 and the image's height of 32 is the larger one. The
// control's position (30, 40) has no part in the results.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridItemRect,
    ::testing::Values(RectCase{"centred", 0x03, u"ab", 0, 0, 28, 8, 10, 10},
                      RectCase{"centred wider than the cell", 0x03, u"abcdefghijklmn", 0, 0, -2, 8, 70, 10},
                      RectCase{"right", 0x02, u"ab", 0, 0, 57, 8, 10, 10},
                      RectCase{"left top", 0x11, u"ab", 0, 0, 0, 0, 10, 10},
                      RectCase{"left bottom", 0x21, u"ab", 0, 0, 0, 17, 10, 10},
                      RectCase{"default left and centred", 0x01, u"ab", 0, 0, 0, 8, 10, 10},
                      RectCase{"second row", 0x11, u"ab", 0, 1, 0, 27, 10, 10},
                      RectCase{"image widens and raises", 0x33, u"ab", 32, 0, 26, -3, 14, 32}),
    [](const ::testing::TestParamInfo<RectCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

TEST(GridItemRectOutside, NotVisibleGivesZeroPoints) {
    TOVCanvas canvas(240, 300);
    Ref<BlockFont> f(BlockFont::Create(5, 10, kWhite));
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(67, 81), f.get(), f.get(),
                                   f.get(), 0, 0, 0, 0));
    g->SetCustomLineHeight(27);
    for (int i = 0; i < 5; ++i)
        g->Add(u"ab", nullptr, nullptr, nullptr, nullptr);
    DrawRecorder drawer;
    g->SetDrawObserver(&drawer);
    // Items 3 and 4 exist but lie below the three visible rows; 5 and -1 do not exist. All four
    // must fail in the same way.
    for (int i : {3, 4, 5, -1}) {
        // The points start at 9 so that the zeros must have been written by the failing call.
        TOVPoint pos(9, 9), size(9, 9);
        EXPECT_EQ(-1, g->GetItemRect(i, &pos, &size)) << i;
        EXPECT_EQ(0, pos.x + pos.y + size.x + size.y);
    }
    EXPECT_EQ(-1, g->GetItemRect(3, nullptr, nullptr));
    EXPECT_EQ(0, g->GetItemRect(1, nullptr, nullptr));
    EXPECT_EQ(1u, drawer.calls.size()) << "only a visible item reaches the observer";
}

TEST(GridItemRectFont, MeasuringLeavesTheStateFontOnTheCanvas) {
    TOVCanvas canvas(240, 300);
    Ref<BlockFont> f0(BlockFont::Create(5, 10, kRed)), f1(BlockFont::Create(6, 10, kGreen)),
        f2(BlockFont::Create(7, 10, kBlue));
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(67, 81), f0.get(), f1.get(),
                                   f2.get(), 0, 0, 0, 0));
    for (int i = 0; i < 3; ++i)
        g->Add(u"ab", nullptr, nullptr, nullptr, nullptr);
    g->DimItem(2, 1);
    g->SetEnabled(0); // does not matter when measuring
    TOVPoint size;
    // Two characters at widths 6, 5 and 7: item 0 is selected and uses f1, item 1 is normal and
    // uses f0, item 2 is dimmed and uses f2.
    const int widths[] = {12, 10, 14};
    TOVFont* want[] = {f1.get(), f0.get(), f2.get()};
    for (int i = 0; i < 3; ++i) {
        g->GetItemRect(i, nullptr, &size);
        EXPECT_EQ(widths[i], size.x) << i;
        EXPECT_EQ(want[i], canvas.GetFont()) << i;
    }
    // The canvas was declared before the fonts and outlives them, so the font that measuring left
    // on it is taken off here.
    canvas.SetFont(nullptr);
}

} // namespace
