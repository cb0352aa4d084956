/*
 * Drives a TOVGrpMenu through its setters, key and pointer messages and Paint, then checks the
 * selection, the scroll position, the codes posted to observers and the painted pixels. Make
 * builds the usual menu at (10, 20) with 10-pixel lines, gives it the focus and attaches the
 * recorder heard, which the tests read after sending messages. Where it matters whether a message
 * was consumed, a LinkedRecorder is chained behind the menu and collects what the menu passes on.
 * The walk and image tests are tables of cases run through one test body each.
 */
#include <gtest/gtest.h>

#include <set>

#include "blockfont.h"
#include "recorders.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovgrpmenu.h"

namespace {

// With kKey the second HandleMsg argument is a key number; the tests below use 4 to move up and 5
// to move down. With kDown it is a point packed by At.
const unsigned long kKey = 0x80000002, kDown = 0x80000004;
const unsigned short kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF, kBack = 0;

// Packs a canvas point with y in the upper 16 bits and x in the lower: At(15, 31) is 0x1F000F.
// Both must be from 0 to 65535, or they spill into each other.
unsigned long At(int x, int y) {
    return ((unsigned long)y << 16) | (unsigned long)x;
}

class GrpMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts[0].reset(BlockFont::Create(5, 10, kRed));
        fonts[1].reset(BlockFont::Create(5, 10, kGreen));
        fonts[2].reset(BlockFont::Create(5, 10, kBlue));
        canvas.Clear(kBack);
    }
    // A menu of count lines at (10, 20), 50 wide and lines * 10 high, focused, with its observer.
    Ref<TOVGrpMenu> Make(int count, int lines, std::set<int> dimmed = {}) {
        Ref<TOVGrpMenu> m(TOVGrpMenu::Create(nullptr, &canvas, 0x200, TOVPoint(10, 20),
                                             TOVPoint(50, lines * 10), fonts[0].get(), fonts[1].get(),
                                             fonts[2].get()));
        // The lines must exist before the loop below can dim them. Each text is one character, so
        // it is 5 pixels wide.
        for (int i = 0; i < count; ++i)
            m->Add(TOVString(i, 1), nullptr, nullptr);
        for (int i : dimmed)
            m->DimItem(i, 1);
        m->SetFocused(1);
        // One recorder serves every menu made by a test, so a test that makes a second menu has to
        // clear heard.codes first.
        m->AddObserver(&heard);
        return m;
    }
    TOVCanvas canvas{80, 80};
    Ref<BlockFont> fonts[3];
    CtrlRecorder heard;
};

TEST_F(GrpMenuTest, LayoutCountsOneLineMoreThanFits) {
    Ref<BlockFont> twenty(BlockFont::Create(5, 20, kWhite));
    Ref<TOVGrpMenu> m(TOVGrpMenu::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(50, 100), twenty.get(),
                                         twenty.get(), twenty.get()));
    EXPECT_EQ(20, m->GetLineHeight());
    // 100 / 20 gives five whole lines, plus one for a line that is cut off at the bottom.
    EXPECT_EQ(6, m->GetLineNum());
    for (int i = 0; i < 12; ++i)
        m->Add(u"x", nullptr, nullptr);
    EXPECT_EQ(-1, m->GetItemIndex()) << "adding lines selects nothing";
    EXPECT_EQ(0, m->ShowItem(10));
    EXPECT_EQ(6, m->GetTopIndex()) << "line 10 is the last whole line";
    EXPECT_EQ(1, m->CanScorllUp());
    EXPECT_EQ(0, m->CanScorllDown());
    EXPECT_EQ(0, m->ShowItem(2));
    EXPECT_EQ(2, m->GetTopIndex());
    EXPECT_EQ(1, m->CanScorllDown());
    EXPECT_EQ(-1, m->ShowItem(12));

    EXPECT_EQ(0, m->SetCustomLineHeight(30));
    EXPECT_EQ(1, m->IsCustomLineHeight(0));
    // 100 / 30 gives three whole lines plus one. Setting the height to 0 afterwards goes back to
    // the font's 20.
    EXPECT_EQ(4, m->GetLineNum());
    m->SetCustomLineHeight(0);
    EXPECT_EQ(20, m->GetLineHeight());
}

TEST_F(GrpMenuTest, LinesKeepTextImageAndData) {
    Ref<TOVGrpMenu> m = Make(2, 3);
    Ref<TOVImage> img(SolidImage(2, 2, kWhite));
    int data = 0;
    EXPECT_EQ(1, m->InsertLine(1, u"mid", img.get(), &data));
    // With three lines the valid positions are 0 to 2, so the position just past the end is
    // refused.
    EXPECT_EQ(-1, m->InsertLine(3, u"end", nullptr, nullptr)) << "InsertLine cannot append";
    EXPECT_EQ(3, m->GetItemCount());
    TOVString t;
    EXPECT_EQ(0, m->GetItemText(1, t));
    EXPECT_EQ(TOVString(u"mid"), t);
    EXPECT_EQ(img.get(), m->GetItemImage(1));
    EXPECT_EQ(&data, m->GetItemData(1));
    // One reference is the test's and one the menu's. Replacing the line's image or clearing the
    // menu must each give the menu's reference back.
    EXPECT_EQ(2, img->GetRefCount());
    EXPECT_EQ(0, m->SetItemImage(1, nullptr));
    EXPECT_EQ(1, img->GetRefCount());
    m->SetItemImage(0, img.get());
    m->Clear();
    EXPECT_EQ(1, img->GetRefCount());
    EXPECT_EQ(-1, m->GetItemIndex());
    EXPECT_EQ(0, m->GetTopIndex());

    // The old text shows that a failing GetItemText still overwrites its output.
    t = u"stale";
    EXPECT_EQ(-1, m->GetItemText(0, t));
    EXPECT_EQ(TOVString(u""), t);
    EXPECT_EQ(-1, m->SetItemText(0, u"x"));
    EXPECT_EQ(-1, m->Remove(0));
    EXPECT_EQ(-1, m->IsDimed(0));
    EXPECT_EQ(-1, m->SetTopIndex(0));
    // On an empty menu SetItemIndex reports success but selects nothing, unlike the neighbouring
    // calls, which return -1.
    EXPECT_EQ(0, m->SetItemIndex(0));
    EXPECT_EQ(-1, m->GetItemIndex());
    // Three fonts and two tables make 3 and 2 the first indices out of range.
    EXPECT_EQ(-1, m->SetFont((TOVRMUFONT)3, nullptr));
    EXPECT_EQ(-1, m->SetFxTable(2, nullptr));
    EXPECT_EQ(6, m->GetTextIndent());
    EXPECT_EQ(0x22, m->SetAlignType(0x22));
}

// One arrow key press: the starting selection, the dimmed lines and the line that should be
// selected afterwards. A start or result of -1 means no selection.
struct MenuWalk {
    const char* name;
    int count;
    std::set<int> dimmed;
    int start;
    unsigned long key;
    int expected;
};

class GrpMenuWalk : public GrpMenuTest, public ::testing::WithParamInterface<MenuWalk> {};

TEST_P(GrpMenuWalk, WrapsAndSkipsDimmedLines) {
    const MenuWalk& c = GetParam();
    Ref<TOVGrpMenu> m = Make(c.count, 3, c.dimmed);
    m->SetItemIndex(c.start);
    m->HandleMsg(kKey, c.key);
    EXPECT_EQ(c.expected, m->GetItemIndex());
    // The braces make a vector with one element of value 0, not an empty one: an arrow posts code
    // 0 once, even when the selection ends where it began.
    EXPECT_EQ(std::vector<unsigned long>{0}, heard.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrpMenuWalk,
    ::testing::Values(MenuWalk{"up from the first line wraps", 5, {}, 0, 4, 4},
                      MenuWalk{"up wraps to the nearest line not dimmed", 5, {4, 3}, 0, 4, 2},
                      MenuWalk{"down from the last line wraps", 5, {}, 4, 5, 0},
                      MenuWalk{"down skips dimmed lines", 5, {1, 2}, 0, 5, 3},
                      MenuWalk{"up stops at a dimmed line 0 and stays", 3, {0, 2}, 1, 4, 1},
                      MenuWalk{"down comes round to the start", 3, {0, 2}, 1, 5, 1},
                      MenuWalk{"all dimmed, up", 3, {0, 1, 2}, 1, 4, 1},
                      MenuWalk{"all dimmed, down", 3, {0, 1, 2}, 1, 5, 1},
                      MenuWalk{"down with nothing selected", 3, {}, -1, 5, 0},
                      MenuWalk{"up with nothing selected", 3, {}, -1, 4, 0},
                      // Nothing selected and nothing selectable: the walk would never come back.
                      MenuWalk{"down with nothing selectable ends", 3, {0, 1, 2}, -1, 5, -1}),
    [](const ::testing::TestParamInfo<MenuWalk>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

TEST_F(GrpMenuTest, KeysScrollTheSelectionIntoView) {
    Ref<TOVGrpMenu> m = Make(10, 3); // 3 lines high: 4 drawn, 3 whole
    ASSERT_EQ(4, m->GetLineNum());
    // Each entry holds the posted code, then the selection and the top index as they were when the
    // observer was called.
    StateRecorder<TOVGrpMenu> state(m.get());
    m->AddObserver(&state);
    m->SetItemIndex(2);
    m->HandleMsg(kKey, 5);
    EXPECT_EQ(3, m->GetItemIndex());
    EXPECT_EQ(1, m->GetTopIndex());
    m->HandleMsg(kKey, 4);
    m->HandleMsg(kKey, 4);
    m->HandleMsg(kKey, 4);
    m->HandleMsg(kKey, 4); // round to the last line
    // There are five entries for five key presses, so the earlier SetItemIndex(2) posted nothing.
    EXPECT_EQ((std::vector<std::array<int, 3>>{{0, 3, 1}, {0, 2, 1}, {0, 1, 1}, {0, 0, 0}, {0, 9, 7}}),
              state.seen)
        << "the observer hears of the move after the selection and the scroll";
}

TEST_F(GrpMenuTest, KeysAreKeptAndOthersPassedOn) {
    LinkedRecorder* next = LinkedRecorder::Create("next", nullptr);
    Ref<TOVGrpMenu> m = Make(3, 3);
    m->AddNext(next);
    m->SetItemIndex(0);
    // None of these keys moves the selection, and all six together lead to a single post, code 1.
    for (unsigned long key : {1ul, 2ul, 3ul, 6ul, 7ul, 9ul})
        m->HandleMsg(kKey, key);
    EXPECT_EQ(0, m->GetItemIndex());
    EXPECT_EQ(std::vector<unsigned long>{1}, heard.codes);
    EXPECT_TRUE(next->msgs.empty()) << "every key is consumed while the menu takes input";

    // Without the focus the menu passes on the key that would have moved the selection, and both
    // other messages too.
    m->SetFocused(0);
    m->HandleMsg(kKey, 5);
    m->HandleMsg(0x80000022, 0x88);
    m->HandleMsg(0x80000007, At(15, 25));
    EXPECT_EQ((std::vector<unsigned long>{kKey, 0x80000022, 0x80000007}), next->msgs);
    EXPECT_EQ(0, m->GetItemIndex());
}

TEST_F(GrpMenuTest, EmptyMenuTakesArrowsWithoutMoving) {
    LinkedRecorder* next = LinkedRecorder::Create("next", nullptr);
    Ref<TOVGrpMenu> m = Make(0, 3);
    m->AddNext(next);
    m->HandleMsg(kKey, 4);
    m->HandleMsg(kKey, 5);
    EXPECT_EQ(-1, m->GetItemIndex());
    EXPECT_EQ(0, m->GetTopIndex());
    // Each arrow still posts its code although there is no line to move to.
    EXPECT_EQ((std::vector<unsigned long>{0, 0}), heard.codes);
    EXPECT_TRUE(next->msgs.empty());
}

TEST_F(GrpMenuTest, PointerPressChoosesALine) {
    LinkedRecorder* next = LinkedRecorder::Create("next", nullptr);
    Ref<TOVGrpMenu> m = Make(5, 3, {1});
    m->AddNext(next);
    m->SetFocused(0); // presses need only the shown flag
    m->SetEnabled(0);
    m->SetTopIndex(1);
    struct {
        const char* name;
        int x, y;
        int expected; // -2: unchanged
        std::vector<unsigned long> posts;
        // This is a running total, since next->msgs is not cleared between cases. The order of the
        // cases therefore matters.
        size_t passedOn;
    } cases[] = {
        {"line 2", 15, 31, 2, {1}, 0},
        {"far right strip counts as inside", 60, 45, 3, {1}, 0},
        {"bottom strip counts as inside", 12, 50, 4, {1}, 0},
        {"dimmed line is taken but not chosen", 12, 22, -2, {}, 0},
        {"right of the strip is outside", 61, 25, -2, {}, 1},
        {"above the menu is outside", 12, 19, -2, {}, 2},
    };
    // The control covers x 10 to 59 and y 20 to 49, but a press at x 60 or y 50 is still accepted;
    // x 61 is not. Choosing a line posts code 1, while a press on the dimmed line is consumed
    // without a post.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.codes.clear();
        m->SetItemIndex(0);
        m->HandleMsg(kDown, At(c.x, c.y));
        EXPECT_EQ(c.expected == -2 ? 0 : c.expected, m->GetItemIndex());
        EXPECT_EQ(c.posts, heard.codes);
        EXPECT_EQ(c.passedOn, next->msgs.size());
    }
    EXPECT_EQ(1, m->GetTopIndex()) << "a press does not scroll";

    // Below the last line: inside, so taken, but nothing is chosen.
    LinkedRecorder* shortNext = LinkedRecorder::Create("short next", nullptr);
    Ref<TOVGrpMenu> shortMenu = Make(1, 3);
    shortMenu->AddNext(shortNext);
    heard.codes.clear();
    // The single line ends at y 29, so y 45 falls on a row of the control that has no line.
    shortMenu->HandleMsg(kDown, At(15, 45));
    EXPECT_EQ(-1, shortMenu->GetItemIndex());
    EXPECT_TRUE(heard.codes.empty());
    EXPECT_TRUE(shortNext->msgs.empty());

    m->SetShown(0);
    m->HandleMsg(kDown, At(15, 31));
    // Two messages came from the cases above and the third is this press.
    EXPECT_EQ(3u, next->msgs.size()) << "a hidden menu passes presses on";
}

TEST_F(GrpMenuTest, ZeroLineHeightNeverDividesByZero) {
    // A 0 x 0 font gives lines without height. The press, the key and Paint must all cope with
    // that and leave a valid selection among the three lines.
    Ref<BlockFont> empty(BlockFont::Create(0, 0, kWhite));
    Ref<TOVGrpMenu> m(TOVGrpMenu::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(20, 20), empty.get(),
                                         empty.get(), empty.get()));
    for (int i = 0; i < 3; ++i)
        m->Add(u"a", nullptr, nullptr);
    m->SetFocused(1);
    m->HandleMsg(kDown, At(5, 5));
    m->HandleMsg(kKey, 5);
    m->Paint();
    EXPECT_GE(m->GetItemIndex(), 0);
    EXPECT_LT(m->GetItemIndex(), 3);

    // A menu lower than one line still scrolls onto the line, never past it.
    Ref<TOVGrpMenu> low(TOVGrpMenu::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(20, 5),
                                           fonts[0].get(), fonts[0].get(), fonts[0].get()));
    for (int i = 0; i < 3; ++i)
        low->Add(u"a", nullptr, nullptr);
    ASSERT_EQ(1, low->GetLineNum());
    low->ShowItem(2);
    EXPECT_EQ(2, low->GetTopIndex());
}

TEST_F(GrpMenuTest, PaintChoosesFontsAndPlacesTexts) {
    Ref<TOVGrpMenu> m = Make(4, 3, {2});
    Ref<TOVImage> img(SolidImage(3, 3, kWhite));
    Ref<TOVBlendTable8> t1(TOVBlendTable8::Create(100));
    m->SetAlignType(0x11);
    m->SetItemIndex(0);
    m->SetItemImage(1, img.get());
    m->SetFxTable(1, t1.get());
    m->Paint();
    EXPECT_EQ(kGreen, canvas.GetPixel(10 + 6, 21)) << "selected line, text at textIndent";
    EXPECT_EQ(kBack, canvas.GetPixel(10 + 5, 21));
    EXPECT_EQ(kWhite, canvas.GetPixel(10, 31)) << "line 1's image, plain";
    // The image's width of 3 takes the place of the 6-pixel indent, so this line's text starts at
    // x 13 instead of 16.
    EXPECT_EQ(kRed, canvas.GetPixel(10 + 3, 31)) << "the text follows the image";
    EXPECT_EQ(kBlue, canvas.GetPixel(16, 41)) << "dimmed line";
    EXPECT_EQ(kBack, canvas.GetPixel(16, 51)) << "line 3 lies past the control and is clipped";

    // Without clearing, the image would blend with the white left by the first Paint and not with
    // kBack, as the expected Mix assumes.
    canvas.Clear(kBack);
    m->SetEnabled(0);
    m->Paint();
    EXPECT_EQ(kGreen, canvas.GetPixel(16, 21)) << "the selected line keeps font 1 while disabled";
    EXPECT_EQ(t1->Mix(kWhite, kBack), canvas.GetPixel(10, 31)) << "images blend with table 1 while disabled";
    EXPECT_EQ(kBlue, canvas.GetPixel(13, 31));

    TOVPoint pos, size;
    EXPECT_EQ(0, m->GetItemRect(1, &pos, &size));
    EXPECT_EQ(0, pos.x);
    EXPECT_EQ(10, pos.y);
    EXPECT_EQ(8, size.x) << "a one-unit text and its image";
    EXPECT_EQ(fonts[0].get(), canvas.GetFont()) << "measuring ignores the enabled flag";
    m->SetAlignType(0x03);
    EXPECT_EQ(0, m->GetItemRect(0, &pos, &size));
    // (50 - 5) / 2 = 22: the text's own width counts, without the indent.
    EXPECT_EQ(22, pos.x) << "centred in the control's width";
    EXPECT_EQ(0, pos.y);
    EXPECT_EQ(-1, m->GetItemRect(4, &pos, &size));
    EXPECT_EQ(0, pos.x + pos.y + size.x + size.y);
    // The fixture's canvas is declared before the fonts and outlives them, so the font left by
    // measuring is taken off.
    canvas.SetFont(nullptr);
}

struct MenuImageCase {
    const char* name;
    int selected, dimmed, disabled, table0, table1;
    int blendedWith; // 0 or 1: the table; -1 plain
    unsigned short textColour;
};

class GrpMenuImages : public GrpMenuTest, public ::testing::WithParamInterface<MenuImageCase> {};

// Line 1 carries a 3 x 3 image at the top-left of its line; its text follows the image.
TEST_P(GrpMenuImages, ImagesBlendByStateAndEnabledFlag) {
    const MenuImageCase& c = GetParam();
    Ref<TOVGrpMenu> m = Make(3, 3);
    Ref<TOVImage> img(SolidImage(3, 3, kWhite));
    Ref<TOVBlendTable8> tables[2] = {Ref<TOVBlendTable8>(TOVBlendTable8::Create(64)),
                                     Ref<TOVBlendTable8>(TOVBlendTable8::Create(192))};
    m->SetAlignType(0x11);
    m->SetItemImage(1, img.get());
    m->SetItemIndex(c.selected ? 1 : 0);
    m->DimItem(1, c.dimmed);
    m->SetEnabled(!c.disabled);
    if (c.table0) m->SetFxTable(0, tables[0].get());
    if (c.table1) m->SetFxTable(1, tables[1].get());
    m->Paint();
    const unsigned short want = c.blendedWith < 0 ? kWhite : tables[c.blendedWith]->Mix(kWhite, kBack);
    EXPECT_EQ(want, canvas.GetPixel(10, 31)) << "image pixel";
    EXPECT_EQ(c.textColour, canvas.GetPixel(13, 31)) << "text right after the image";
}

// Selection wins over dimming and the disabled flag: the text stays green and the image plain.
// Otherwise, a dimmed line or disabled menu uses table 1. If that table is not set the image is
// drawn plain, whereas TOVGrid leaves a dimmed item's image out.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrpMenuImages,
    ::testing::Values(MenuImageCase{"normal plain", 0, 0, 0, 0, 1, -1, kRed},
                      MenuImageCase{"normal with table 0", 0, 0, 0, 1, 1, 0, kRed},
                      MenuImageCase{"selected plain despite the tables", 1, 0, 0, 1, 1, -1, kGreen},
                      MenuImageCase{"selected plain while disabled", 1, 0, 1, 1, 1, -1, kGreen},
                      MenuImageCase{"selected and dimmed plain", 1, 1, 0, 1, 1, -1, kGreen},
                      MenuImageCase{"dimmed with table 1", 0, 1, 0, 1, 1, 1, kBlue},
                      MenuImageCase{"dimmed without table 1 still drawn", 0, 1, 0, 1, 0, -1, kBlue},
                      MenuImageCase{"disabled with table 1", 0, 0, 1, 1, 1, 1, kBlue},
                      MenuImageCase{"disabled without table 1 plain", 0, 0, 1, 1, 0, -1, kBlue}),
    [](const ::testing::TestParamInfo<MenuImageCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

} // namespace
