// The users list: one row per user labelled with four spaces and the name, a status icon over the spaces,
// and the sort that keeps the own user first, then the seated, the idle and the rest.
#include <climits>

#include "lobbyfixture.h"

namespace {

// Row top-left corners of the test grid: rows of 12 from (150, 20).
int RowTop(int row) {
    return 20 + row * 12;
}

} // namespace

TEST_F(GridTest, RowsAreLabelledWithFourSpacesAndTheName) {
    UserListGrid* g = MakeUsers();
    const struct {
        const char16_t* name;
        const char16_t* label;
    } cases[] = {{u"Ann", u"    Ann"}, {u"", u"    ?"}, {u" x ", u"     x "}};
    for (const auto& c : cases) {
        int row = g->AddUser(100 + g->GetItemCount(), 1, TOVString(c.name));
        ASSERT_GE(row, 0);
        TOVString text;
        g->GetItemText(row, text);
        EXPECT_TRUE(text == c.label);
        EXPECT_EQ(UserKey(100 + row, 1), g->GetRowUser(row)->key);
    }
}

TEST_F(GridTest, UsersAreFoundAndRemovedByTheirKey) {
    UserListGrid* g = MakeUsers();
    g->AddUser(1, 10, TOVString(u"A"));
    g->AddUser(2, 20, TOVString(u"B"));
    g->AddUser(3, 30, TOVString(u"C"));
    EXPECT_EQ(1, g->FindUserRow(UserKey(2, 20)));
    EXPECT_EQ(-1, g->FindUserRow(UserKey(20, 2))); // both words, each in its place
    EXPECT_EQ(nullptr, g->GetUser(4, 40));

    RoomUser* b = g->GetUser(2, 20);
    ASSERT_NE(nullptr, b);
    b->AddRef(); // as a table that seats B would
    EXPECT_EQ(0, g->RemoveUser(2, 20));
    EXPECT_EQ(2, g->GetItemCount());
    EXPECT_EQ(1, b->GetRefCount());
    EXPECT_EQ(-1, g->FindUserRow(UserKey(2, 20)));
    EXPECT_EQ(0, g->RemoveUser(2, 20)); // not listed: nothing
    EXPECT_EQ(2, g->GetItemCount());
    b->Release();

    RoomUser* c = g->GetUser(3, 30);
    c->AddRef();
    g->ClearUsers();
    EXPECT_EQ(0, g->GetItemCount());
    EXPECT_EQ(-1, g->GetItemIndex());
    EXPECT_EQ(1, c->GetRefCount());
    c->Release();
}

TEST_F(GridTest, SortingPutsTheOwnUserFirstThenSeatedThenIdleThenTheRest) {
    const struct Case {
        std::vector<std::pair<int, int>> rows; // word0 (7 is the own user) and status
        std::vector<int> sorted;               // word0 after the sort
    } cases[] = {
        // idle A, playing B, own, seated C, idle D
        {{{1, 0}, {2, 2}, {7, 0}, {3, 1}, {4, 0}}, {7, 3, 1, 4, 2}},
        // statuses the server should not send count with the playing users and keep their order
        {{{1, 5}, {2, -1}, {3, 0}, {4, 2}, {5, INT_MIN}}, {3, 1, 2, 4, 5}},
        // the own user is first whatever its status
        {{{1, 1}, {2, 1}, {7, 2}}, {7, 1, 2}},
        // without the own user in the list
        {{{1, 2}, {2, 1}, {3, 0}, {4, 1}}, {2, 4, 3, 1}},
        // already in order
        {{{7, 1}, {1, 1}, {2, 0}, {3, 2}}, {7, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        UserListGrid* g = MakeUsers();
        for (auto& r : c.rows) {
            int row = g->AddUser(r.first, r.first * 10, TOVString());
            g->GetRowUser(row)->status = r.second;
        }
        g->SortUsers(&app);
        std::vector<int> order;
        for (int i = 0; i < g->GetItemCount(); ++i)
            order.push_back(g->GetRowUser(i)->key.word0);
        EXPECT_EQ(c.sorted, order);
        // The labels move with their users.
        for (int i = 0; i < g->GetItemCount(); ++i) {
            TOVString text;
            g->GetItemText(i, text);
            EXPECT_TRUE(text == TOVString(u"    ") + g->GetRowUser(i)->name);
        }
    }
}

TEST_F(GridTest, TheSelectionStaysOnTheSameUserAcrossASort) {
    // Own, then 1, 2, 3 idle, 3 selected. 1 starts playing and 3 sits down: the sort gives own, 3, 2, 1, and
    // the selection goes with 3 to row 1; the previous row goes with it only when it named the same row.
    const struct {
        int previousRow; // the lobby's row of the last tick
        int previousAfter;
    } cases[] = {{3, 1}, {2, 2}, {-1, -1}};
    for (const auto& c : cases) {
        UserListGrid* g = MakeUsers();
        g->AddUser(7, 70, TOVString());
        for (int w : {1, 2, 3})
            g->AddUser(w, w * 10, TOVString());
        g->SortUsers(&app);
        g->SetItemIndex(3);
        g->previousRow = c.previousRow;
        g->GetUser(1, 10)->status = RoomUserPlaying;
        g->GetUser(3, 30)->status = RoomUserSeated;
        g->SortUsers(&app);
        ASSERT_EQ(1, g->FindUserRow(UserKey(3, 30)));
        EXPECT_EQ(1, g->GetItemIndex());
        EXPECT_EQ(c.previousAfter, g->previousRow) << c.previousRow;
    }
}

TEST_F(GridTest, StatusIconsByStatusKindFriendAndBlock) {
    UserListGrid* g = MakeUsers();
    const struct {
        int status, kind, isFriend, blocked;
        unsigned int key; // 0: no icon
    } cases[] = {
        {0, 0, 1, 0, 0xA6FA9D0Cu},
        {0, 0, 0, 0, 0x1F281722u},
        {0, 1, 1, 0, 0xF9148AFFu},
        {0, 1, 0, 0, 0x59248C6Au},
        {1, 0, 1, 0, 0x3DE4A8AEu},
        {1, 0, 0, 0, 0xE3C9B665u},
        {1, 1, 1, 0, 0x4BEE5522u},
        {1, 1, 0, 0, 0x0420B06Du},
        {2, 0, 1, 0, 0x3A8B8455u},
        {2, 0, 0, 0, 0xBD8E846Au},
        {2, 1, 1, 0, 0x081D828Au},
        {2, 1, 0, 0, 0x9EC64433u},
        {2, 1, 1, 1, UserListGrid::kBlockedIcon},
        {9, 2, 0, 1, UserListGrid::kBlockedIcon},
        {0, 2, 0, 0, 0},
        {3, 1, 0, 0, 0},
        {-1, 0, 1, 0, 0},
    };
    const int n = (int)(sizeof(cases) / sizeof(cases[0]));
    for (int i = 0; i < n; ++i) {
        int row = g->AddUser(200 + i, i, TOVString(u"Abc"));
        RoomUser* u = g->GetRowUser(row);
        u->status = cases[i].status;
        u->kind = cases[i].kind;
        u->blocked = cases[i].blocked;
        if (cases[i].isFriend) host.friends.Befriend(200 + i, i);
    }
    app.LoadFriends(); // as a lobby start does
    // Five rows are in view at a time; each window is painted on a fresh screen.
    for (int top = 0; top < n; top += 5) {
        canvas->Clear(kBack);
        g->SetTopIndex(top);
        g->Paint();
        for (int i = top; i < n && i < top + 5; ++i) {
            const int y = RowTop(i - top);
            const unsigned short expected = cases[i].key ? ColourOf(cases[i].key) : kBack;
            EXPECT_EQ(expected, Px(150, y)) << "case " << i;
            EXPECT_EQ(expected, Px(154, y + 4)) << "case " << i;
            EXPECT_EQ(kBack, Px(155, y)) << "case " << i; // the icon ends where the four spaces end
        }
    }
}

TEST_F(GridTest, AnIconlessUserDoesNotRepeatTheIconAbove) {
    UserListGrid* g = MakeUsers();
    g->AddUser(1, 10, TOVString(u"A"));
    g->AddUser(2, 20, TOVString(u"B"));
    g->GetRowUser(1)->kind = 2;
    g->Paint();
    EXPECT_EQ(ColourOf(0x59248C6Au), Px(151, RowTop(0) + 1));
    EXPECT_EQ(kBack, Px(151, RowTop(1) + 1));
}

TEST_F(GridTest, UsersWindowPastTheLastRowPaintsOnlyListedRows) {
    UserListGrid* g = MakeUsers();
    for (int w = 1; w <= 6; ++w)
        g->AddUser(w, w, TOVString(u"A"));
    ASSERT_EQ(5, g->SetTopIndex(5)); // the last row on top, four empty rows below it
    g->Paint();
    EXPECT_EQ(ColourOf(0x59248C6Au), Px(151, RowTop(0) + 1));
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(kBack, Px(151, RowTop(r) + 1)) << r;
}

TEST_F(GridTest, UsersWithoutPicturesOrFriendsStoreStillPaint) {
    UserListGrid* g = MakeUsers();
    g->AddUser(1, 10, TOVString(u"A"));
    host.friends.Befriend(1, 10);
    g->appData = nullptr; // no friend test: the plain icon
    g->Paint();
    EXPECT_EQ(ColourOf(0x59248C6Au), Px(151, RowTop(0) + 1));
    canvas->Clear(kBack);
    g->SetImageSource(nullptr);
    g->Paint();
    EXPECT_EQ(kBack, Px(151, RowTop(0) + 1));
}
