// The tables list: one item per table, numbered from 1, with an icon for every seated user around the
// table's centre. The pictures of the test package are plain rectangles of 6 x 4 in a colour per key.
#include <climits>

#include "lobbyfixture.h"
#include "tovfont.h"

namespace {

// Top-left corner of a cell of the test grid: two per row, cells of 64 x 40 from (10, 20).
TOVPoint Cell(int item) {
    return TOVPoint(10 + (item % 2) * 64, 20 + (item / 2) * 40);
}

// Records the pad of the canvas font while the base grid paints the items.
class PadProbe : public TOVGridDrawObserver {
public:
    TOVCanvas* canvas = nullptr;
    int calls = 0;
    TOVPoint pad;
    int OnDrawItem(int, int phase, TOVRect*, int) override {
        if (phase == 1 && canvas->GetFont()) pad = canvas->GetFont()->GetPad();
        ++calls;
        return 0;
    }
};

} // namespace

TEST_F(GridTest, TablesAreNumberedFromOneAndHoldTheirRecords) {
    TableListGrid* g = MakeTables(12);
    ASSERT_EQ(12, g->GetItemCount());
    const struct {
        int item;
        const char16_t* number;
    } cases[] = {{0, u"1"}, {5, u"6"}, {9, u"10"}, {11, u"12"}};
    for (const auto& c : cases) {
        const int i = c.item;
        TOVString text;
        ASSERT_EQ(0, g->GetItemText(i, text));
        EXPECT_TRUE(text == c.number) << i;
        ASSERT_NE(nullptr, g->GetTable(i));
        EXPECT_EQ(i, g->GetTable(i)->id);
        EXPECT_EQ(RoomTableEmpty, g->GetTable(i)->state);
    }
    EXPECT_EQ(nullptr, g->GetTable(12));
    EXPECT_EQ(nullptr, g->GetTable(-1));
}

TEST_F(GridTest, ClearingTheTablesDropsOneReferenceFromEveryTable) {
    TableListGrid* g = MakeTables(3);
    RoomTable* kept[3];
    for (int i = 0; i < 3; ++i) {
        kept[i] = g->GetTable(i);
        kept[i]->AddRef();
        ASSERT_EQ(2, kept[i]->GetRefCount());
    }
    RoomUser* u = Seat(kept[1], {20, RoomUserSeated, 1, 0, 0});
    u->AddRef();
    g->ClearTables();
    EXPECT_EQ(0, g->GetItemCount());
    EXPECT_EQ(-1, g->GetItemIndex());
    for (RoomTable* t : kept) {
        EXPECT_EQ(1, t->GetRefCount());
        t->Release();
    }
    // The last release of a table unseats its users.
    EXPECT_EQ(1, u->GetRefCount());
    EXPECT_EQ(-1, u->tableId);
    u->Release();
}

TEST_F(GridTest, TheTableOfAUserIsTheFirstInRowOrderThatSeatsItsKey) {
    TableListGrid* g = MakeTables(6);
    RoomUser* nobody = MakeUser({30, RoomUserIdle, 1, 0, 0});
    EXPECT_EQ(nullptr, g->FindTableOfUser(nobody));
    EXPECT_EQ(nullptr, g->FindTableOfUser(nullptr));

    Seat(g->GetTable(3), {31, RoomUserSeated, 1, 0, 1});
    Seat(g->GetTable(4), {31, RoomUserSeated, 1, 0, 2});
    // Another record with the same key is the same user.
    RoomUser* same = MakeUser({31, RoomUserIdle, 1, 0, 0});
    EXPECT_EQ(g->GetTable(3), g->FindTableOfUser(same));
    EXPECT_EQ(nullptr, g->FindTableOfUser(nobody));
    same->Release();
    nobody->Release();
}

TEST_F(GridTest, SeatIconsShowWhoSitsThere) {
    TableListGrid* g = MakeTables(4);
    struct Case {
        int table;
        UserSpec user; // word0 7 is the own key
        unsigned int key;
    } cases[] = {
        {0, {7, RoomUserSeated, 1, 0, 0}, TableListGrid::kOwnIcon},
        {0, {21, RoomUserSeated, 1, 0, 1}, TableListGrid::kOtherIcon},
        {0, {22, RoomUserSeated, 0, 0, 2}, TableListGrid::kOtherIconKind0},
        {0, {23, RoomUserSeated, 0, 1, 3}, TableListGrid::kBlockedIcon},
        {1, {7, RoomUserPlaying, 0, 0, 0}, TableListGrid::kOwnIconKind0},
        {1, {24, RoomUserPlaying, 1, 1, 1}, TableListGrid::kBlockedIcon},
        {1, {25, RoomUserPlaying, 2, 0, 2}, 0}, // kind 2 has no icon
        {2, {7, RoomUserSeated, 2, 1, 0}, 0},   // nor for the own user, blocked or not
        {2, {26, RoomUserSeated, 7, 0, 1}, 0},
        {3, {27, RoomUserSeated, 1, 0, 3}, TableListGrid::kOtherIcon},
    };
    for (const Case& c : cases)
        Seat(g->GetTable(c.table), c.user);
    g->Paint();

    // Seat corners of a 6 x 4 icon around the centre (32, 20) with gaps (8, 6).
    const TOVPoint corner[4] = {TOVPoint(18, 18), TOVPoint(40, 18), TOVPoint(29, 10), TOVPoint(29, 26)};
    for (const Case& c : cases) {
        const TOVPoint at = Cell(c.table);
        const TOVPoint in = corner[c.user.seat];
        const unsigned short expected = c.key ? ColourOf(c.key) : kBack;
        EXPECT_EQ(expected, Px(at.x + in.x + 2, at.y + in.y + 1))
            << "table " << c.table << " user " << c.user.word0 << " seat " << c.user.seat;
    }
}

TEST_F(GridTest, EachSeatLiesAtItsSideOfTheCentre) {
    // Seat 0 left, 1 right, 2 above, 3 below, each with the gap between the centre and the icon's near
    // edge; -1 (stood up but still listed at the table) three gaps to the left at the centre's height, which
    // in the left column lies outside the grid and is drawn there all the same.
    const struct {
        int table;
        int seat;
        int dx, dy; // the icon's top-left corner from the cell's
    } seats[] = {{1, 0, 32 - 8 - 6, 20 - 2},
                 {1, 1, 32 + 8, 20 - 2},
                 {1, 2, 32 - 3, 20 - 6 - 4},
                 {1, 3, 32 - 3, 20 + 6},
                 {1, -1, 32 - 3 - 3 * (8 + 3), 20 - 2},
                 {0, -1, 32 - 3 - 3 * (8 + 3), 20 - 2}};
    for (const auto& s : seats) {
        SCOPED_TRACE(testing::Message() << "table " << s.table << " seat " << s.seat);
        canvas->Clear(kBack);
        TableListGrid* g = MakeTables(2);
        Seat(g->GetTable(s.table), {40, RoomUserSeated, 1, 0, s.seat});
        g->Paint();
        const int x = Cell(s.table).x + s.dx, y = Cell(s.table).y + s.dy;
        const unsigned short icon = ColourOf(TableListGrid::kOtherIcon);
        EXPECT_EQ(icon, Px(x, y));
        EXPECT_EQ(icon, Px(x + 5, y + 3));
        EXPECT_NE(icon, Px(x - 1, y));
        EXPECT_NE(icon, Px(x, y - 1));
        EXPECT_NE(icon, Px(x + 6, y + 3));
        EXPECT_NE(icon, Px(x + 5, y + 4));
    }
}

TEST_F(GridTest, SeatsFromTheServerFarOutsideTheTableDrawNothingInTheList) {
    TableListGrid* g = MakeTables(4);
    g->Paint();
    std::vector<unsigned short> before;
    for (int y = 20; y < 100; ++y)
        for (int x = 10; x < 138; ++x)
            before.push_back(Px(x, y));
    int word0 = 50;
    for (int seat : {INT_MIN, INT_MAX, INT_MIN + 1, 1 << 30, -(1 << 30), 100000, -5000})
        Seat(g->GetTable(0), {word0++, RoomUserSeated, 1, 0, seat});
    canvas->Clear(kBack);
    g->Paint();
    size_t k = 0;
    int changed = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 10; x < 138; ++x)
            changed += Px(x, y) != before[k++];
    EXPECT_EQ(0, changed);
}

TEST_F(GridTest, TheWindowNearTheEndPaintsOnlyTablesThatExist) {
    // Five tables, two per row: scrolled to the last row the window holds items 2 to 5, and 5 is missing.
    TableListGrid* g = MakeTables(5);
    ASSERT_EQ(0, g->ShowItem(4));
    ASSERT_EQ(2, g->GetTopIndex());
    Seat(g->GetTable(4), {60, RoomUserSeated, 1, 0, 1});
    Seat(g->GetTable(0), {61, RoomUserSeated, 1, 0, 1}); // above the window
    g->Paint();
    // Item 4 is in the window's second row, first column.
    EXPECT_EQ(ColourOf(TableListGrid::kOtherIcon), Px(Cell(2).x + 41, Cell(2).y + 19));
    int icons = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 10; x < 138; ++x)
            icons += Px(x, y) == ColourOf(TableListGrid::kOtherIcon);
    EXPECT_EQ(6 * 4, icons);
}

TEST_F(GridTest, MissingPicturesLeaveTheSeatsEmpty) {
    TableListGrid* g = MakeTables(2);
    Seat(g->GetTable(0), {70, RoomUserSeated, 1, 0, 0});
    Seat(g->GetTable(1), {7, RoomUserSeated, 1, 0, 1});
    DUVUWSEngine* empty = DUVUWSEngine::Create(); // a package without any picture
    for (DUVUWSEngine* source : {empty, static_cast<DUVUWSEngine*>(nullptr)}) {
        canvas->Clear(kBack);
        g->SetImageSource(source);
        g->Paint();
        for (int item : {0, 1})
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 64; ++x) {
                    unsigned short p = Px(Cell(item).x + x, Cell(item).y + y);
                    ASSERT_NE(ColourOf(TableListGrid::kOtherIcon), p);
                    ASSERT_NE(ColourOf(TableListGrid::kOwnIcon), p);
                }
    }
    EXPECT_EQ(1, empty->GetRefCount()); // the grid dropped its reference when the source changed
    empty->Release();
}

TEST_F(GridTest, NumbersArePaintedTighterAndThePadIsResetAfter) {
    TableListGrid* g = MakeTables(4);
    PadProbe probe;
    probe.canvas = canvas;
    g->SetDrawObserver(&probe);
    canvas->SetFont(app.fonts[0]); // the canvas font is the grid's font, as in the lobby
    g->Paint();
    EXPECT_EQ(4, probe.calls / 2);
    EXPECT_EQ(-1, probe.pad.x);
    EXPECT_EQ(0, probe.pad.y);
    EXPECT_EQ(0, app.fonts[0]->GetPad().x);

    // A hidden grid paints nothing, asks its observer nothing and leaves the pad alone.
    app.fonts[0]->SetPad(TOVPoint(2, 0));
    probe.calls = 0;
    g->SetShown(0);
    Seat(g->GetTable(0), {80, RoomUserSeated, 1, 0, 0});
    canvas->Clear(kBack);
    g->Paint();
    EXPECT_EQ(0, probe.calls);
    EXPECT_EQ(2, app.fonts[0]->GetPad().x);
    for (int y = 20; y < 100; ++y)
        for (int x = 10; x < 138; ++x)
            ASSERT_EQ(kBack, Px(x, y));
    app.fonts[0]->SetPad(TOVPoint(0, 0));
}
