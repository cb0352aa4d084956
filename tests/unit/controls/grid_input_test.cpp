/*
 * Sends key, wheel and pointer messages to a TOVGrid and checks the selected item, the codes its
 * observers hear and what the linked controls receive. Make builds a grid of 10 x 10 cells, gives
 * it focus and attaches the recorder last, so filling the grid leaves no record. A walk by arrow
 * or wheel posts 0, and a choice by key 1 or by a press posts 1. Grids from Make share the
 * fixture's one recorder, so a test that builds several must clear it or count across them.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <set>

#include "blockfont.h"
#include "recorders.h"
#include "tovcanvas.h"
#include "tovgrid.h"

namespace {

const unsigned long kKey = 0x80000002, kDown = 0x80000004, kMove = 0x80000007, kWheel = 0x80000022;
enum { Up = 4, Down = 5, Left = 6, Right = 7 };

// Packs a point as the pointer messages carry it, y in the upper 16 bits and x in the lower:
// At(25, 45) is 0x2D0019. An x outside 0..65535 would spill into the y half.
unsigned long At(int x, int y) {
    return ((unsigned long)y << 16) | (unsigned long)x;
}

class GridInput : public ::testing::Test {
protected:
    void SetUp() override { font.reset(BlockFont::Create(5, 10, 0xFFFF)); }
    // N items per row shown whole: cells of 10 x 10, the control at (20, 30).
    Ref<TOVGrid> Make(int perRow, int count, int loop, std::set<int> dimmed = {}) {
        // Rounds up so that a short last row gets a line: 7 items at 3 per row give (7 + 2) / 3 =
        // 3. An empty list gives 0, raised to 1 below.
        const int lines = (count + perRow - 1) / perRow;
        Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 0x106, TOVPoint(20, 30),
                                       TOVPoint(perRow * 10, (lines > 0 ? lines : 1) * 10), font.get(),
                                       font.get(), font.get(), perRow, lines > 0 ? lines : 1, perRow, loop));
        for (int i = 0; i < count; ++i)
            g->Add(TOVString(i, 1), nullptr, nullptr, nullptr, nullptr);
        for (int i : dimmed)
            g->DimItem(i, 1);
        g->SetFocused(1);
        g->AddObserver(&heard);
        return g;
    }
    TOVCanvas canvas{240, 300};
    Ref<BlockFont> font;
    CtrlRecorder heard;
};

// One walk from start by a single message. In the cases, loop bit 0x10 wraps up and down, 0x02
// wraps left and right inside a row, and 0x01 carries left and right through the whole list.
struct WalkCase {
    const char* name;
    int perRow, count, loop;
    std::set<int> dimmed;
    int selectDimmed, start;
    unsigned long msg, param;
    int expected;
};
// Printed by its name, so test names stay short and the same from build to build.
inline void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }


// With 7 items at 3 per row, the rows are 0 1 2, 3 4 5 and 6. Down from 4 finds no item 7 and
// lands on 6. Up from 1 with wrapping passes over the missing 7 to 4, yet lands on 6 when dimmed
// items may be chosen. In the last case down goes 4, 6, then 0, 3, 6 over and over, never meeting
// 1 again.
const WalkCase kWalks[] = {
    {"up from the top row stays", 3, 7, 0x00, {}, 0, 1, kKey, Up, 1},
    {"up wraps to the last row", 3, 7, 0x10, {}, 0, 0, kKey, Up, 6},
    {"up wraps past a short last row", 3, 7, 0x10, {}, 0, 1, kKey, Up, 4},
    {"up wraps to the last item when dimmed may be chosen", 3, 7, 0x10, {}, 1, 1, kKey, Up, 6},
    {"up one row", 3, 7, 0x00, {}, 0, 4, kKey, Up, 1},
    {"down into a short last row", 3, 7, 0x00, {}, 0, 4, kKey, Down, 6},
    {"down wraps to the top of the column", 3, 6, 0x10, {}, 0, 4, kKey, Down, 1},
    {"down from the last row stays", 3, 6, 0x00, {}, 0, 4, kKey, Down, 4},
    {"right wraps in the row", 3, 7, 0x02, {}, 0, 2, kKey, Right, 0},
    {"right in a short last row", 3, 7, 0x02, {}, 0, 6, kKey, Right, 6},
    {"left in a short last row", 3, 7, 0x02, {}, 0, 6, kKey, Left, 6},
    {"left wraps in the row", 3, 7, 0x02, {}, 0, 3, kKey, Left, 5},
    {"right wraps through the list", 3, 7, 0x01, {}, 0, 6, kKey, Right, 0},
    {"left wraps through the list", 3, 7, 0x01, {}, 0, 0, kKey, Left, 6},
    {"right at the row's end stays", 3, 7, 0x00, {}, 0, 2, kKey, Right, 2},
    {"left at column 0 stays", 3, 7, 0x00, {}, 0, 3, kKey, Left, 3},
    {"right inside the row", 3, 7, 0x00, {}, 0, 0, kKey, Right, 1},
    {"down skips dimmed items", 1, 5, 0x10, {1, 2}, 0, 0, kKey, Down, 3},
    {"up falls back before a dimmed edge", 1, 3, 0x00, {0}, 0, 1, kKey, Up, 1},
    {"dimmed items may be chosen", 1, 3, 0x00, {1}, 1, 0, kKey, Down, 1},
    {"wheel next is the right walk", 3, 7, 0x01, {}, 0, 6, kWheel, 0x88, 0},
    {"wheel previous is the left walk", 3, 7, 0x01, {}, 0, 0, kWheel, 0x78, 6},
    {"wheel reads the low byte only", 3, 7, 0x01, {}, 0, 0, kWheel, 0x1288, 1},
    {"wheel of another value does nothing", 3, 7, 0x01, {}, 0, 0, kWheel, 0x10, 0},
    // A cycle of unselectable items that misses the start: the walk gives up on the start.
    {"endless down ends on the start", 3, 7, 0x10, {0, 2, 3, 4, 5, 6}, 0, 1, kKey, Down, 1},
};

class GridWalk : public GridInput, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(GridWalk, EndsWhereTheRulesSay) {
    const WalkCase& c = GetParam();
    Ref<TOVGrid> g = Make(c.perRow, c.count, c.loop, c.dimmed);
    g->SetSelectDimmed(c.selectDimmed);
    g->SetItemIndex(c.start);
    g->HandleMsg(c.msg, c.param);
    EXPECT_EQ(c.expected, g->GetItemIndex());
    // Only a wheel message can fail to walk here: its low byte must be 0x88 or 0x78, so 0x1288
    // walks and 0x10 does not. A key that leaves the selection in place still counts as a walk.
    const bool walked = !(c.msg == kWheel && (c.param & 0xFF) != 0x88 && (c.param & 0xFF) != 0x78);
    ASSERT_EQ(walked ? 1u : 0u, heard.codes.size());
    if (walked) {
        EXPECT_EQ(0u, heard.codes[0]) << "a walk posts 0, moved or not";
        EXPECT_EQ(0x106u, heard.ids[0]);
        EXPECT_EQ(g.get(), heard.lastCtrl);
        EXPECT_EQ(1, g->IsItemVisible(c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GridWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkCase>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return n;
                         });

TEST_F(GridInput, EveryDirectionEndsOnTheOnlySelectableItem) {
    // Both values wrap up and down; left and right run through the list with 0x11 and stay inside
    // the row with 0x12. Each walk has to pass the dimmed items and come back to 4.
    for (int loop : {0x11, 0x12}) {
        SCOPED_TRACE(loop);
        Ref<TOVGrid> g = Make(3, 6, loop, {0, 1, 2, 3, 5});
        g->SetItemIndex(4);
        heard.codes.clear();
        const std::pair<unsigned long, unsigned long> inputs[] = {
            {kKey, Up}, {kKey, Down}, {kKey, Left}, {kKey, Right}, {kWheel, 0x88}, {kWheel, 0x78}};
        for (const auto& in : inputs) {
            g->HandleMsg(in.first, in.second);
            EXPECT_EQ(4, g->GetItemIndex()) << in.first << " " << in.second;
        }
        EXPECT_EQ(std::vector<unsigned long>(6, 0), heard.codes);
    }
}

TEST_F(GridInput, ArrowsWithoutSelectionStayAndStillPost) {
    LinkedRecorder* next = LinkedRecorder::Create("next", nullptr);
    Ref<TOVGrid> empty = Make(1, 0, 0x11);
    empty->AddNext(next);
    // The cast and the ul suffixes give all four pairs one type, which the braced list needs for
    // its element type to be deduced.
    for (auto in : {std::make_pair(kKey, (unsigned long)Down), std::make_pair(kKey, (unsigned long)Up),
                    std::make_pair(kWheel, 0x88ul), std::make_pair(kWheel, 0x78ul)}) {
        empty->HandleMsg(in.first, in.second);
        EXPECT_EQ(-1, empty->GetItemIndex());
    }
    EXPECT_EQ(std::vector<unsigned long>(4, 0), heard.codes);
    EXPECT_EQ(4u, next->msgs.size()) << "the keys are passed on";

    heard.codes.clear();
    Ref<TOVGrid> g = Make(1, 3, 0x11);
    g->SetItemIndex(3); // outside the list: nothing selected
    g->HandleMsg(kKey, Down);
    EXPECT_EQ(-1, g->GetItemIndex());
    EXPECT_EQ(std::vector<unsigned long>{0}, heard.codes);
}

// Key 1 posts even with the selection removed, so an observer that hears 1 cannot assume an item
// is selected. Keys 2, 3 and 99 add no entry.
TEST_F(GridInput, SelectPostsOneWhateverIsSelected) {
    Ref<TOVGrid> g = Make(1, 3, 0);
    g->HandleMsg(kKey, 1);
    g->SetItemIndex(-1);
    g->HandleMsg(kKey, 1);
    g->HandleMsg(kKey, 2);
    g->HandleMsg(kKey, 3);
    g->HandleMsg(kKey, 99);
    EXPECT_EQ((std::vector<unsigned long>{1, 1}), heard.codes);
}

// Each state switches off one of the three conditions. Item 0 is selected by the fill, and (25,
// 45) lies 15 pixels below the control's top, in row 1, so an accepted Down or press would leave
// 0.
TEST_F(GridInput, InputNeedsFocusEnabledAndShown) {
    struct {
        int focused, enabled, shown;
    } states[] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const auto& s : states) {
        Ref<TOVGrid> g = Make(1, 3, 0x10);
        g->SetSpeedEnable();
        g->SetFocused(s.focused);
        g->SetEnabled(s.enabled);
        g->SetShown(s.shown);
        g->HandleMsg(kKey, 1);
        g->HandleMsg(kKey, Down);
        g->HandleMsg(kWheel, 0x88);
        g->HandleMsg(kDown, At(25, 45));
        g->HandleMsg(kMove, At(25, 45));
        EXPECT_EQ(0, g->GetItemIndex());
    }
    EXPECT_TRUE(heard.codes.empty());
}

TEST_F(GridInput, PointerPressChoosesTheItemUnderIt) {
    Ref<TOVGrid> g = Make(3, 7, 0);
    g->DimItem(4, 1);
    // An expected value of -2 means the press is ignored: the selection stays at 2 and nothing is
    // posted. -1 could not mark this, since GetItemIndex returns it for no selection. Item 5 is
    // hit at offset (25, 15), which is 1 * 3 + 2.
    struct {
        const char* name;
        int x, y, selectDimmed, expected;
        std::vector<unsigned long> posts;
    } cases[] = {
        {"item 5", 20 + 25, 30 + 15, 0, 5, {1}},
        {"top-left pixel", 20, 30, 0, 0, {1}},
        {"bottom-right pixel of item 8's cell is outside the list", 20 + 29, 30 + 29, 0, -2, {}},
        {"dimmed item", 20 + 15, 30 + 15, 0, -2, {}},
        {"dimmed item when it may be chosen", 20 + 15, 30 + 15, 1, 4, {1}},
        {"right of the control", 20 + 30, 30 + 5, 0, -2, {}},
        {"above the control", 25, 29, 0, -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.codes.clear();
        g->SetItemIndex(2);
        g->SetSelectDimmed(c.selectDimmed);
        g->HandleMsg(kDown, At(c.x, c.y));
        EXPECT_EQ(c.expected == -2 ? 2 : c.expected, g->GetItemIndex());
        EXPECT_EQ(c.posts, heard.codes);
    }
}

TEST_F(GridInput, PointerPressScrollsToTheItem) {
    // Three rows shown of ten; the control is taller than its rows, so row 3 can be hit below them.
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(10, 35), font.get(),
                                   font.get(), font.get(), 1, 3, 1, 0));
    for (int i = 0; i < 10; ++i)
        g->Add(u"x", nullptr, nullptr, nullptr, nullptr);
    g->SetFocused(1);
    ASSERT_EQ(11, g->GetLineHeight());
    // 35 / 3 gives 11 pixels per line, so the three rows cover y 0 to 32. y 34 falls in row 34 /
    // 11 = 3, and showing item 3 in three rows moves the top to 1.
    g->HandleMsg(kDown, At(5, 34));
    EXPECT_EQ(3, g->GetItemIndex());
    EXPECT_EQ(1, g->GetTopIndex());
}

TEST_F(GridInput, ObserversReadTheNewSelectionAndScroll) {
    Ref<TOVGrid> g(TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(10, 35), font.get(),
                                   font.get(), font.get(), 1, 3, 1, 0));
    for (int i = 0; i < 10; ++i)
        g->Add(u"x", nullptr, nullptr, nullptr, nullptr);
    g->SetFocused(1);
    g->SetSpeedEnable();
    // An entry holds the code, the selected item and the top index, read while the grid posts, so
    // the grid has to select and scroll before posting. With the top at 1, the press at y 34 gives
    // 1 + 3 = 4 and the top becomes 2; y 1 then gives 2 + 0 = 2.
    StateRecorder<TOVGrid> state(g.get());
    g->AddObserver(&state);
    g->SetItemIndex(2);
    g->HandleMsg(kKey, Down);       // item 3 is the first below the window
    g->HandleMsg(kDown, At(5, 34)); // item 4, in the strip below the three rows
    g->HandleMsg(kMove, At(5, 1));  // item 2, back at the top of the window
    EXPECT_EQ((std::vector<std::array<int, 3>>{{0, 3, 1}, {1, 4, 2}, {0, 2, 2}}), state.seen);
}

TEST_F(GridInput, PointerMoveSelectsOnlyWithSpeedAndAlwaysPosts) {
    Ref<TOVGrid> g = Make(3, 7, 0);
    g->HandleMsg(kMove, At(45, 45));
    EXPECT_EQ(0, g->GetItemIndex());
    EXPECT_TRUE(heard.codes.empty()) << "moves are ignored until speed is on";

    g->SetSpeedEnable();
    g->HandleMsg(kMove, At(45, 45));
    EXPECT_EQ(5, g->GetItemIndex());
    g->HandleMsg(kMove, At(200, 200));
    EXPECT_EQ(5, g->GetItemIndex());
    g->DimItem(1, 1);
    g->HandleMsg(kMove, At(35, 35));
    EXPECT_EQ(5, g->GetItemIndex());
    EXPECT_EQ((std::vector<unsigned long>{0, 0, 0}), heard.codes)
        << "outside and on a dimmed item it still posts";
}

TEST_F(GridInput, EveryMessageReachesTheLinkedControlsAfterTheGrid) {
    EventLog log;
    // The observer and both linked controls write into one log, so the expected list also fixes
    // the order between them: the post first, then the linked controls as they were added.
    CtrlRecorder observer(&log);
    Ref<TOVGrid> g = Make(1, 3, 0);
    g->AddObserver(&observer);
    LinkedRecorder* first = LinkedRecorder::Create("first", &log);
    LinkedRecorder* second = LinkedRecorder::Create("second", &log);
    g->AddNext(first);
    g->AddNext(second);

    const std::pair<unsigned long, unsigned long> inputs[] = {
        {kKey, Down},        {kKey, 1},      {kKey, 2},      {kDown, At(500, 500)},
        {kDown, At(25, 35)}, {kWheel, 0x88}, {0x12345678, 9}};
    for (const auto& in : inputs)
        g->HandleMsg(in.first, in.second);
    g->SetFocused(0);
    g->HandleMsg(kKey, Down);

    const std::string key = std::to_string(kKey);
    const std::vector<std::string> expected = {
        "post 0",
        "first " + key,
        "second " + key, // down
        "post 1",
        "first " + key,
        "second " + key, // select
        "first " + key,
        "second " + key, // key 2: nothing
        "first " + std::to_string(kDown),
        "second " + std::to_string(kDown), // outside
        "post 1",
        "first " + std::to_string(kDown),
        "second " + std::to_string(kDown), // a press that chose an item
        "post 0",
        "first " + std::to_string(kWheel),
        "second " + std::to_string(kWheel),
        "first " + std::to_string(0x12345678),
        "second " + std::to_string(0x12345678),
        "first " + key,
        "second " + key, // not focused
    };
    EXPECT_EQ(expected, log);
    EXPECT_EQ((std::vector<unsigned long>{Down, 1, 2, At(500, 500), At(25, 35), 0x88, 9, Down}),
              first->params);
}

// An observer that drops the last reference while it hears the message.
class Dropper : public TOVCtrlObserver {
public:
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long, unsigned long) override {
        // Disarmed first, so one dropper gives up one reference at most. ctrl must not be used
        // after Release, which may free it.
        if (armed) {
            armed = false;
            ctrl->Release();
        }
        return 0;
    }
    bool armed = true;
};

TEST_F(GridInput, AnObserverMayReleaseTheGrid) {
    Dropper dropper;
    // A plain pointer, since the observer gives up the only reference; a Ref would release it a
    // second time.
    TOVGrid* g = TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 0), TOVPoint(10, 30), font.get(),
                                 font.get(), font.get(), 1, 3, 1, 0);
    g->Add(u"a", nullptr, nullptr, nullptr, nullptr);
    // The linked control leaves HandleMsg work to do after the post that releases the grid.
    g->AddNext(LinkedRecorder::Create("next", nullptr));
    g->SetFocused(1);
    g->AddObserver(&dropper);
    g->HandleMsg(kKey, 1); // freed on the way out; the sanitizers see any later use
    EXPECT_FALSE(dropper.armed);
    // The grid took the font for all three uses; a count of 1 shows that it was destroyed and gave
    // them back.
    EXPECT_EQ(1, font->GetRefCount());
}

} // namespace
