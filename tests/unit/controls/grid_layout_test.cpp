/*
 * Checks how a TOVGrid divides its area into rows and columns, keeps its items and scrolls, mostly
 * by calling its methods directly. The layout follows from the size, the font cell and the given
 * counts, and setting a custom line height or column width works it out again. The top index names
 * the item in the window's upper left cell and need not start a row, so one number carries both
 * scroll directions. Most tests build their grid through Make; the layout cases and the degenerate
 * sizes call Create themselves.
 */
#include <ostream>
#include <gtest/gtest.h>

#include "paramname.h"
#include "blockfont.h"
#include "recorders.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovgrid.h"
#include "tovmem.h"

namespace {

// The inputs to Create plus at most one custom size, then the values the getters must report.
// expPerRow counts the items in a row of the list, which equals the columns shown unless perRow is
// given.
struct LayoutCase {
    const char* name;
    int w, h, cellW, cellH;
    int colNum, lineNum, perRow;
    int customHeight, customWidth; // applied after construction, 0 = none
    int expCols, expLines, expLineHeight, expColumnWidth, expPerRow;
};
// Printed by its name, so test names stay short and the same from build to build.
inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }


// With neither count given there is one column, and the lines come from the height: 81 / 10 = 8,
// or 81 / 27 = 3. A given count divides the size instead: 100 / 4 = 25 wide. A custom width of 30
// in 20 pixels gives 20 / 30 = 0 columns, raised to 1. A custom height of 50 in 20 pixels is cut
// to 20, but kept at 50 where a line count was given.
const LayoutCase kLayouts[] = {
    // The action list: 67 x 81 with the line height set to 27 afterwards.
    {"action list", 67, 81, 5, 10, 0, 0, 0, 27, 0, 1, 3, 27, 67, 1},
    {"A from the font", 67, 81, 5, 10, 0, 0, 0, 0, 0, 1, 8, 10, 67, 1},
    {"B columns given", 100, 50, 5, 10, 4, 0, 0, 0, 0, 4, 5, 10, 25, 4},
    {"C lines given", 100, 50, 6, 10, 0, 2, 0, 0, 0, 16, 2, 25, 6, 16},
    {"D both given", 90, 60, 5, 10, 3, 4, 0, 0, 0, 3, 4, 15, 30, 3},
    {"D keeps a given N", 90, 60, 5, 10, 3, 4, 5, 0, 0, 3, 4, 15, 30, 5},
    {"custom width recounts columns", 100, 50, 5, 10, 4, 0, 0, 0, 30, 3, 5, 10, 30, 3},
    {"custom width wider than the grid", 20, 50, 5, 10, 4, 0, 0, 0, 30, 1, 5, 10, 30, 1},
    {"custom height cut to the grid", 40, 20, 4, 30, 0, 0, 0, 50, 0, 1, 1, 20, 40, 1},
    {"custom height taller than lines", 40, 20, 4, 10, 0, 2, 0, 50, 0, 10, 1, 50, 4, 10},
};

class GridLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayout, ResetParamsGivesTheLayout) {
    const LayoutCase& c = GetParam();
    TOVCanvas canvas(240, 300);
    Ref<BlockFont> f(BlockFont::Create(c.cellW, c.cellH, 0xFFFF));
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(c.w, c.h), f.get(), f.get(),
                                   f.get(), c.colNum, c.lineNum, c.perRow, 0));
    ASSERT_TRUE(g);
    if (c.customHeight) g->SetCustomLineHeight(c.customHeight);
    if (c.customWidth) g->SetCustomColumnWidth(c.customWidth);
    EXPECT_EQ(c.expCols, g->GetColumnNum());
    EXPECT_EQ(c.expLines, g->GetLineNum());
    EXPECT_EQ(c.expLineHeight, g->GetLineHeight());
    EXPECT_EQ(c.expColumnWidth, g->GetColumnWidth());
    EXPECT_EQ(c.expPerRow, g->GetCustomColumnNum());
    // The flags tell what was asked for, not what came out: case B has 4 items per row but reports
    // no custom column number, because perRow was 0.
    EXPECT_EQ(c.perRow != 0, g->IsCustomColumnNum());
    EXPECT_EQ(c.customHeight != 0, g->IsCustomLineHeight());
    EXPECT_EQ(c.customWidth != 0, g->IsCustomLineWidth());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return n;
                         });

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override { font.reset(BlockFont::Create(5, 10, 0xFFFF)); }
    // N per row, a window of cols x lines cells of 10 x 10 pixels.
    Ref<TOVGrid> Make(int perRow, int cols, int lines, int count, int loop = 0) {
        Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 7, TOVPoint(0, 0), TOVPoint(cols * 10, lines * 10),
                                       font.get(), font.get(), font.get(), cols, lines, perRow, loop));
        for (int i = 0; i < count; ++i)
            g->Add(TOVString(i, 1), nullptr, nullptr, nullptr, nullptr);
        return g;
    }
    TOVCanvas canvas{240, 300};
    Ref<BlockFont> font;
};

TEST_F(GridFixture, SelectionFollowsTheList) {
    Ref<TOVGrid> g = Make(1, 1, 3, 0);
    EXPECT_EQ(-1, g->GetItemIndex());
    EXPECT_EQ(0, g->Add(u"a", nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, g->GetItemIndex()) << "the first item is selected";
    g->Add(u"b", nullptr, nullptr, nullptr, nullptr);
    g->SetItemIndex(1);
    g->SetTopIndex(1);
    g->Clear();
    EXPECT_EQ(0, g->GetItemCount());
    EXPECT_EQ(-1, g->GetItemIndex());
    EXPECT_EQ(0, g->GetTopIndex());
    // Called for the relayout it causes, which must not select item 0 of an empty list.
    g->SetCustomLineHeight(0);
    EXPECT_EQ(-1, g->GetItemIndex()) << "an empty list keeps no selection";
    g->Add(u"c", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(0, g->GetItemIndex());

    // Nothing selected in a filled list: the next relayout selects item 0.
    g->Add(u"d", nullptr, nullptr, nullptr, nullptr);
    // The list holds c and d, so 2 is one past the end and clears the selection.
    EXPECT_EQ(0, g->SetItemIndex(2));
    EXPECT_EQ(-1, g->GetItemIndex());
    g->SetCustomColumnWidth(0);
    EXPECT_EQ(0, g->GetItemIndex());

    // Removing the selected last item moves the selection onto the new last one.
    g->SetItemIndex(1);
    EXPECT_EQ(0, g->Remove(1));
    EXPECT_EQ(0, g->GetItemIndex());
}

TEST_F(GridFixture, IndexOperationsRefuseOutsideTheList) {
    Ref<TOVGrid> g = Make(1, 1, 3, 3);
    TOVString out(u"stale");
    int data = 0;
    for (int i : {-1, 3, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(-1, g->InsertItem(i, u"x", nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(-1, g->Remove(i));
        EXPECT_EQ(-1, g->SetItem(i, u"x"));
        EXPECT_EQ(-1, g->GetItem(i, out));
        EXPECT_EQ(TOVString(u""), out);
        // A refused read still empties its output. The text is filled again here so that the
        // second getter cannot pass on the first one's result.
        out = u"stale";
        EXPECT_EQ(-1, g->GetItemText(i, out));
        EXPECT_EQ(TOVString(u""), out);
        EXPECT_EQ(-1, g->SetItemImage(i, nullptr, nullptr, nullptr));
        EXPECT_EQ(nullptr, g->GetItemImage(i));
        EXPECT_EQ(-1, g->SetItemData(i, &data));
        EXPECT_EQ(nullptr, g->GetItemData(i));
        EXPECT_EQ(-1, g->DimItem(i, 1));
        // IsDimed answers -1 outside the list while IsItemVisible answers 0, so a plain truth test
        // on IsDimed would take a bad index for a dimmed item.
        EXPECT_EQ(-1, g->IsDimed(i));
        EXPECT_EQ(-1, g->SetTopIndex(i));
        EXPECT_EQ(-1, g->ShowItem(i));
        EXPECT_EQ(0, g->IsItemVisible(i));
        g->SetItemIndex(1);
        EXPECT_EQ(0, g->SetItemIndex(i)) << "SetItemIndex always reports 0";
        EXPECT_EQ(-1, g->GetItemIndex());
    }
    EXPECT_EQ(3, g->GetItemCount()) << "InsertItem cannot append";
    EXPECT_EQ(0, g->GetTopIndex());
}

TEST_F(GridFixture, ItemsKeepTheirTextDataAndOrder) {
    Ref<TOVGrid> g = Make(1, 1, 3, 0);
    int a = 1, b = 2;
    g->Add(u"first", nullptr, nullptr, nullptr, &a);
    g->Add(u"third", nullptr, nullptr, nullptr, nullptr);
    // An insert puts the new item before the one at that index: "third" moves from 1 to 2. The
    // data pointers come back below as the same addresses.
    EXPECT_EQ(1, g->InsertItem(1, u"second", nullptr, nullptr, nullptr, &b));
    TOVString t;
    const char16_t* want[] = {u"first", u"second", u"third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, g->GetItem(i, t));
        EXPECT_EQ(TOVString(want[i]), t);
    }
    EXPECT_EQ(&a, g->GetItemData(0));
    EXPECT_EQ(&b, g->GetItemData(1));
    EXPECT_EQ(0, g->SetItemText(2, u"last"));
    EXPECT_EQ(0, g->GetItemText(2, t));
    EXPECT_EQ(TOVString(u"last"), t);
    EXPECT_EQ(0, g->Remove(0));
    EXPECT_EQ(0, g->GetItem(0, t));
    EXPECT_EQ(TOVString(u"second"), t);

    EXPECT_EQ(0, g->DimItem(0, 5));
    EXPECT_EQ(1, g->IsDimed(0)) << "any non-zero dim is stored as 1";
    EXPECT_EQ(0, g->DimItem(0, 0));
    EXPECT_EQ(0, g->IsDimed(0));
}

// The grid keeps its own copy of a text: up to the text's first terminator, whichever operation made it; a copy
// whose storage cannot be had leaves the item with an empty text.
TEST_F(GridFixture, TextCopiesEndAtTheFirstTerminator) {
    Ref<TOVGrid> g = Make(1, 1, 3, 0);
    const TOVString::Unit units[] = {'a', 'b', 0, 'c'};
    TOVString cut;
    // The explicit length keeps the zero unit inside the string, so the source has 4 units while a
    // copy up to the terminator has 2.
    cut.Assign(units, 4);
    ASSERT_EQ(4, cut.GetLength());
    g->Add(cut, nullptr, nullptr, nullptr, nullptr);
    g->Add(u"x", nullptr, nullptr, nullptr, nullptr);
    g->InsertItem(1, cut, nullptr, nullptr, nullptr, nullptr);
    g->SetItem(2, cut);
    TOVString t;
    // Each index was filled by a different operation: 0 by Add, 1 by InsertItem, and 2 by SetItem,
    // which replaced the x.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, g->GetItem(i, t));
        EXPECT_EQ(TOVString(u"ab"), t) << i;
        EXPECT_EQ(2, t.GetLength()) << i;
    }

    // Built before allocations are made to fail, so that its own storage is not the one refused.
    const TOVString lost(u"lost");
    TOVMem::FailAfter(0); // the list has room: only the copy's storage is refused
    const int i = g->Add(lost, nullptr, nullptr, nullptr, nullptr);
    // Switched back before the checks, because the setting would otherwise reach the allocations
    // that follow.
    TOVMem::FailAfter(-1);
    ASSERT_EQ(3, i);
    EXPECT_EQ(0, g->GetItem(i, t));
    EXPECT_EQ(0, t.GetLength());
}

TEST_F(GridFixture, ImagesAreCountedAndChosenByState) {
    Ref<TOVGrid> g = Make(1, 1, 3, 0);
    TOVImage* normal = TOVImage::Create(2, 2);
    TOVImage* selected = TOVImage::Create(2, 2);
    TOVImage* dimmed = TOVImage::Create(2, 2);
    g->Add(u"a", normal, selected, dimmed, nullptr);
    g->Add(u"b", normal, selected, dimmed, nullptr);
    // One reference from Create and one for each of the two items. The count falls to 2 when item
    // 1 drops its images and to 1 when item 0 is removed; c raises it until the grid goes.
    EXPECT_EQ(3, normal->GetRefCount());

    EXPECT_EQ(selected, g->GetItemImage(0));
    EXPECT_EQ(normal, g->GetItemImage(1));
    g->DimItem(0, 1);
    EXPECT_EQ(dimmed, g->GetItemImage(0)) << "a dimmed item shows its dimmed image, also when selected";

    // Giving an item the images it already has keeps the counts.
    EXPECT_EQ(0, g->SetItemImage(1, normal, selected, dimmed));
    EXPECT_EQ(3, normal->GetRefCount());
    EXPECT_EQ(0, g->SetItemImage(1, nullptr, nullptr, nullptr));
    EXPECT_EQ(2, normal->GetRefCount());
    EXPECT_EQ(nullptr, g->GetItemImage(1));
    g->Remove(0);
    EXPECT_EQ(1, normal->GetRefCount());
    g->Add(u"c", normal, nullptr, nullptr, nullptr);
    g.reset();
    EXPECT_EQ(1, normal->GetRefCount()) << "releasing the grid drops its items' images";
    EXPECT_EQ(1, selected->GetRefCount());
    EXPECT_EQ(1, dimmed->GetRefCount());
    normal->Release();
    selected->Release();
    dimmed->Release();
}

TEST_F(GridFixture, FontsAndTablesAreCountedAndRangeChecked) {
    Ref<BlockFont> other(BlockFont::Create(3, 3, 0));
    Ref<TOVBlendTable8> table(TOVBlendTable8::Create(128));
    {
        // The inner block ends the grid's life before the counts are read again, so each must be
        // back at 1, the test's own reference.
        Ref<TOVGrid> g = Make(1, 1, 3, 0);
        EXPECT_EQ(font.get(), g->GetFont(TOVGRIDFONT_DIMMED));
        EXPECT_EQ(0, g->SetFont(TOVGRIDFONT_SELECTED, other.get()));
        EXPECT_EQ(other.get(), g->GetFont(TOVGRIDFONT_SELECTED));
        EXPECT_EQ(-1, g->SetFont((TOVGRIDFONT)3, other.get()));
        EXPECT_EQ(nullptr, g->GetFont((TOVGRIDFONT)3));
        EXPECT_EQ(nullptr, g->GetFont((TOVGRIDFONT)-1));
        EXPECT_EQ(2, other->GetRefCount());
        EXPECT_EQ(10, g->GetLineHeight()) << "a font change does not relayout";

        EXPECT_EQ(0, g->SetFxTable(1, table.get()));
        EXPECT_EQ(table.get(), g->GetFxTable(1));
        EXPECT_EQ(nullptr, g->GetFxTable(0));
        EXPECT_EQ(-1, g->SetFxTable(2, table.get()));
        EXPECT_EQ(nullptr, g->GetFxTable(2));
        EXPECT_EQ(2, table->GetRefCount());
    }
    EXPECT_EQ(1, other->GetRefCount());
    EXPECT_EQ(1, table->GetRefCount());
    EXPECT_EQ(1, font->GetRefCount());
}

// The return values follow no single rule: SetAlignType, SetLoopType and SetSelectDimmed hand back
// the new value, while SetTextIndent and SetColor give 0. A caller cannot read a non-zero result
// as failure.
TEST_F(GridFixture, SettersReportAsTheirCallersExpect) {
    Ref<TOVGrid> g = Make(1, 1, 3, 1);
    DrawRecorder drawer;
    EXPECT_EQ(1, g->GetAlignType());
    EXPECT_EQ(0x33, g->SetAlignType(0x33));
    EXPECT_EQ(0x33, g->GetAlignType());
    EXPECT_EQ(0, g->SetTextIndent(4));
    EXPECT_EQ(4, g->GetTextIndent());
    EXPECT_EQ(0x12, g->SetLoopType(0x12));
    EXPECT_EQ(0x12, g->GetLoopType());
    EXPECT_EQ(1, g->SetSelectDimmed(1));
    EXPECT_EQ(1, g->CanSelectDimmed());
    EXPECT_EQ(0, g->SetColor(1, 2, 3));
    EXPECT_EQ(0, g->SetDrawObserver(&drawer));
    EXPECT_EQ(-1, g->SetDrawObserver(nullptr)) << "removing the observer reports -1";
    TOVPoint p, s;
    g->GetItemRect(0, &p, &s);
    EXPECT_TRUE(drawer.calls.empty()) << "the observer is gone";
    EXPECT_EQ(0, g->Update(5));
    EXPECT_EQ(0, g->HandleCtrlMsg(g.get(), 1, 2));
    EXPECT_EQ(1, g->IsShown());
    EXPECT_EQ(1, g->IsEnabled());
}

// perRow is the width of the list and cols x lines the size of the window. The window starts at
// top, ShowItem is called for item, and the top must end at expTop.
struct ShowCase {
    int perRow, cols, lines, count, top, item, expTop;
};
// Printed by its numbers, so test names stay short and the same from build to build.
inline void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.perRow << "x" << c.cols << "x" << c.lines << " n" << c.count << " top" << c.top << " item" << c.item;
}


class GridShowItem : public GridFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(GridShowItem, ScrollsTheItemIntoTheWindow) {
    const ShowCase& c = GetParam();
    Ref<TOVGrid> g = Make(c.perRow, c.cols, c.lines, c.count);
    ASSERT_EQ(c.top, g->SetTopIndex(c.top));
    EXPECT_EQ(0, g->ShowItem(c.item));
    EXPECT_EQ(c.expTop, g->GetTopIndex());
    EXPECT_EQ(1, g->IsItemVisible(c.item));
}

// The window moves only as far as needed. With one item per row and three lines, showing 10 means
// rows 8 to 10, so the top is 8. With 4 per row and a 2 x 2 window, item 7 is row 1, column 3:
// column 2 becomes the left one and the top is 0 * 4 + 2 = 2. Item 13 is row 3, column 1, so the
// top is 2 * 4 + 0 = 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridShowItem,
    ::testing::Values(ShowCase{1, 1, 3, 20, 0, 10, 8}, // down: the item's row becomes the last
                      ShowCase{1, 1, 3, 20, 8, 2, 2},  // up: the item's row becomes the first
                      ShowCase{1, 1, 3, 20, 4, 5, 4},  // already visible
                      ShowCase{4, 2, 2, 16, 0, 7, 2},  // right
                      ShowCase{4, 2, 2, 16, 2, 0, 0},  // left
                      ShowCase{4, 2, 2, 16, 0, 13, 8}, // down
                      ShowCase{3, 3, 2, 9, 7, 0, 0}), // from a top inside a row
    PrintedName());

// The top stands for a row and a column at once: 10 is row 2, column 2 of a 4 x 4 list, so a 2 x 2
// window there touches the bottom and right edges and can move only up and left.
TEST_F(GridFixture, VisibilityAndScrollStateFollowTheTop) {
    Ref<TOVGrid> g = Make(4, 2, 2, 16);
    struct {
        int top, up, down, left, right;
        std::vector<int> visible;
    } cases[] = {
        {0, 0, 1, 0, 1, {0, 1, 4, 5}},
        {2, 0, 1, 1, 0, {2, 3, 6, 7}},
        {10, 1, 0, 1, 0, {10, 11, 14, 15}},
        {5, 1, 1, 1, 1, {5, 6, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        g->SetTopIndex(c.top);
        EXPECT_EQ(c.up, g->CanScorllUp());
        EXPECT_EQ(c.down, g->CanScorllDown());
        EXPECT_EQ(c.left, g->CanScorllLeft());
        EXPECT_EQ(c.right, g->CanScorllRight());
        std::vector<int> seen;
        for (int i = -1; i <= 16; ++i)
            if (g->IsItemVisible(i)) seen.push_back(i);
        EXPECT_EQ(c.visible, seen);
    }
}

TEST_F(GridFixture, ViewGeometryIsRelativeToTheTop) {
    Ref<TOVGrid> g = Make(4, 2, 2, 16);
    g->SetTopIndex(5);
    // Top 5 is row 1, column 1 and item 10 is row 2, column 2, one cell further each way, hence
    // (10, 10). The rectangle's right and bottom are inclusive: 10 + 10 - 1 = 19.
    TOVPoint p = g->GetViewPos(10);
    EXPECT_EQ(10, p.x);
    EXPECT_EQ(10, p.y);
    TOVRect r = g->GetViewRect(10);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(10, r.top);
    EXPECT_EQ(19, r.right);
    EXPECT_EQ(19, r.bottom);
    p = g->GetViewPos(0); // left of and above the window, no range check
    EXPECT_EQ(-10, p.x);
    EXPECT_EQ(-10, p.y);
}

// Sizes and counts of 0 from another module must not divide by zero anywhere.
TEST(GridDegenerate, ZeroSizesNeverDivideByZero) {
    TOVCanvas canvas(40, 40);
    Ref<BlockFont> empty(BlockFont::Create(0, 0, 0xFFFF));
    Ref<BlockFont> tall(BlockFont::Create(5, 100, 0xFFFF));
    struct {
        const char* name;
        TOVFont* font;
        int w, h, cols, lines, perRow;
    } cases[] = {
        {"0 x 0 font cell", empty.get(), 5, 5, 0, 0, 0},
        {"no font, counts given", nullptr, 20, 20, 2, 2, 0},
        {"no font, nothing given", nullptr, 20, 20, 0, 0, 0},
        {"narrower than a cell", empty.get(), 0, 0, 0, 3, 0},
        {"negative N", tall.get(), 20, 20, 2, 2, -3},
        {"cell taller than the grid", tall.get(), 20, 20, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(2, 2), TOVPoint(c.w, c.h), c.font,
                                       c.font, c.font, c.cols, c.lines, c.perRow, 0x11));
        ASSERT_TRUE(g);
        g->SetFocused(1);
        g->SetSpeedEnable();
        for (int i = 0; i < 5; ++i)
            g->Add(u"abc", nullptr, nullptr, nullptr, nullptr);
        g->SetCustomLineHeight(0);
        g->SetCustomColumnWidth(0);
        // Keys 1 to 7 cover select and the four arrows. Loop type 0x11 wraps in both directions,
        // so the walks also run over the ends of the list.
        for (unsigned long key = 1; key <= 7; ++key)
            g->HandleMsg(0x80000002, key);
        g->HandleMsg(0x80000022, 0x88);
        g->HandleMsg(0x80000022, 0x78);
        g->HandleMsg(0x80000004, (3u << 16) | 3u);
        g->HandleMsg(0x80000007, (4u << 16) | 4u);
        // The results are not compared; what counts is that each call returns, whatever the layout
        // made of the sizes.
        for (int i = 0; i < 5; ++i) {
            g->ShowItem(i);
            g->IsItemVisible(i);
            g->GetViewRect(i);
            TOVPoint p, s;
            g->GetItemRect(i, &p, &s);
        }
        g->CanScorllUp();
        g->CanScorllDown();
        g->CanScorllLeft();
        g->CanScorllRight();
        g->Paint();
        const int sel = g->GetItemIndex();
        // Whatever the sizes, the selection must be none or one of the five items, and the top
        // must stay a valid index.
        EXPECT_TRUE(sel == -1 || (sel >= 0 && sel < 5)) << sel;
        EXPECT_GE(g->GetTopIndex(), 0);
        EXPECT_LT(g->GetTopIndex(), 5);
    }
}

} // namespace
