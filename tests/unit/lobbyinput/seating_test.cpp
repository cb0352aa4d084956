// Choosing tables with keys and the pointer: focus between the lists, first and second choices, sitting
// down at the lowest free seat, the leave rule, blocks and the chips rule.
#include <gtest/gtest.h>

#include "duvucform.h"
#include "lobbylayout.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "standardroom.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

class Seating : public StandardRoomTest {
protected:
    // The server seats the own user.
    void SitOwn(int table, int seat) {
        rig.Send(JoinTableReply, Msg().I(0).I(0).s);
        rig.Send(UserSat, Msg().I(table).K(LobbyRig::kAnn).S(u"Ann").I(seat).s);
        rig.Take();
    }
    // Selects a table row with the keys of the tables list and lets it settle for a tick.
    void SelectTable(int row) {
        rig.lobby->GetTablesGrid()->SetItemIndex(row);
        rig.Tick();
    }
};

TEST_F(Seating, APointerPressOnATableFirstAsksWhoSitsThereAndASecondPressSitsDown) {
    // Ivy came in and sat down; nobody has asked for her information yet.
    rig.Send(UserEntered, Msg().K(kIvy).S(u"Ivy").S(TOVString()).s);
    rig.Send(UserSat, Msg().I(0).K(kIvy).S(u"Ivy").I(2).s);
    rig.Take();
    rig.Key(5); // the selection leaves table 0 ...
    rig.Tick();
    int x, y;
    rig.TablePoint(0, &x, &y);
    rig.Pointer(x, y); // ... so that this press is a first choice
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(UserInfoRequest, sent[0].code);
    EXPECT_EQ(1, sent[0].Int(0));
    EXPECT_EQ(kIvy.word1, sent[0].Int(1));
    EXPECT_EQ(kIvy.word0, sent[0].Int(2));

    rig.Pointer(x, y);
    sent = rig.Take();
    ASSERT_EQ(1u, sent.size()); // Ivy's flag was cleared by the first request
    EXPECT_EQ(JoinTableRequest, sent[0].code);
    EXPECT_EQ(0, sent[0].Int(0));
    EXPECT_EQ(0, sent[0].Int(1)); // Ivy holds seat 2: the lowest free seat is 0
}

TEST_F(Seating, TheSelectKeyOnASteadySelectionSitsDownAtTheLowestFreeSeat) {
    SelectTable(1);
    rig.Key(1);
    std::vector<Sent> join = rig.Take(JoinTableRequest);
    ASSERT_EQ(1u, join.size());
    EXPECT_EQ(1, join[0].Int(0));
    EXPECT_EQ(2, join[0].Int(1)); // Bob and Cara hold 0 and 1
}

TEST_F(Seating, AChoiceOnAFullTableOrOnARowWithoutATableSendsNothing) {
    SelectTable(3);
    rig.Key(1);
    SelectTable(-1);
    rig.lobby->OnCommand(2010, 1, 0);
    rig.Tick();
    EXPECT_TRUE(rig.Take().empty());
}

TEST_F(Seating, TheRightKeyMovesTheFocusOnlyFromTheLastColumnAndLeftOnlyBack) {
    struct Case {
        int row, key;
        bool tablesAfter;
        int rowAfter;
    } cases[] = {
        {0, 7, true, 1},  // first column: the grid moves
        {1, 7, false, 1}, // last column of two: the focus goes to the users list
        {2, 7, true, 3},  {3, 7, false, 3}, {1, 6, true, 0}, // left with the tables focused stays in the grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " key " << c.key);
        rig.lobby->GetTablesGrid()->SetFocused(1);
        rig.lobby->GetUsersGrid()->SetFocused(0);
        SelectTable(c.row);
        rig.Key(c.key);
        EXPECT_EQ(c.tablesAfter, rig.lobby->GetTablesGrid()->IsFocused() != 0);
        EXPECT_EQ(!c.tablesAfter, rig.lobby->GetUsersGrid()->IsFocused() != 0);
        EXPECT_EQ(c.rowAfter, rig.lobby->GetTablesGrid()->GetItemIndex());
    }
    // From the users list, left goes back to the tables and moves no selection.
    const int userRow = rig.lobby->GetUsersGrid()->GetItemIndex();
    rig.Key(6);
    EXPECT_TRUE(rig.lobby->GetTablesGrid()->IsFocused());
    EXPECT_EQ(userRow, rig.lobby->GetUsersGrid()->GetItemIndex());
}

TEST_F(Seating, APressOnTheTablesWhileTheUsersHaveTheFocusIsAFirstChoiceEvenOnTheSelectedRow) {
    rig.Key(7);
    rig.Key(7); // focus to the users list with table 1 selected
    ASSERT_TRUE(rig.lobby->GetUsersGrid()->IsFocused());
    int x, y;
    rig.TablePoint(1, &x, &y);
    rig.Pointer(x, y);
    EXPECT_TRUE(rig.lobby->GetTablesGrid()->IsFocused());
    EXPECT_TRUE(rig.Take(JoinTableRequest).empty());
    rig.Pointer(x, y);
    EXPECT_EQ(1u, rig.Take(JoinTableRequest).size());
}

TEST_F(Seating, APressMovesTheFocusOnlyFromStrictlyInsideTheOtherList) {
    const LobbyLayout::TableList& t = rig.lobby->GetLayout()->tableList;
    const LobbyLayout::UserList& u = rig.lobby->GetLayout()->userList;
    const int tx = t.x + t.rectX / 2, ty = t.y + t.rectY / 2;
    const int ux = u.x + u.rectX / 2, uy = u.y + u.rectY / 2;
    struct Case {
        const char* what;
        bool toTables; // the press aims at the tables list while the users list has the focus
        int x, y;
        bool moves;
    } cases[] = {
        {"tables, left edge", true, t.x, ty, false},
        {"tables, just inside the left edge", true, t.x + 1, ty, true},
        {"tables, right edge", true, t.x + t.rectX, ty, false},
        {"tables, just inside the right edge", true, t.x + t.rectX - 1, ty, true},
        {"tables, top edge", true, tx, t.y, false},
        {"tables, bottom edge", true, tx, t.y + t.rectY, false},
        {"tables, just inside the bottom edge", true, tx, t.y + t.rectY - 1, true},
        {"users, left edge", false, u.x, uy, false},
        {"users, just inside the left edge", false, u.x + 1, uy, true},
        {"users, top edge", false, ux, u.y, false},
        {"users, just inside the top edge", false, ux, u.y + 1, true},
        {"users, bottom edge", false, ux, u.y + u.rectY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.lobby->GetTablesGrid()->SetFocused(!c.toTables);
        rig.lobby->GetUsersGrid()->SetFocused(c.toTables);
        rig.Tick();
        rig.Pointer(c.x, c.y);
        EXPECT_EQ(c.moves == c.toTables, rig.lobby->GetTablesGrid()->IsFocused() != 0);
        EXPECT_EQ(c.moves != c.toTables, rig.lobby->GetUsersGrid()->IsFocused() != 0);
    }
}

TEST_F(Seating, ChoosingTheOwnTableLeavesItAndSendsTheRequestOnlyWhenAlone) {
    SitOwn(0, 0);
    SelectTable(0);
    rig.Key(1);
    std::vector<Sent> leave = rig.Take(LeaveTableRequest);
    ASSERT_EQ(1u, leave.size());
    EXPECT_EQ(0, leave[0].Int(0));
    EXPECT_EQ(RoomUserIdle, rig.lobby->GetOwnUser()->status);
}

TEST_F(Seating, LeavingATableOfTwoOrMoreSendsNothingButTheOwnUserIsIdle) {
    SitOwn(1, 2);
    ASSERT_EQ(RoomUserSeated, rig.lobby->GetOwnUser()->status);
    SelectTable(1);
    rig.Key(1);
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_EQ(RoomUserIdle, rig.lobby->GetOwnUser()->status);
}

TEST_F(Seating, ChoosingAnotherTableWhileSeatedLeavesFirstThenAsksForTheNewSeat) {
    SitOwn(0, 0);
    SelectTable(1);
    rig.Key(1);
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(LeaveTableRequest, sent[0].code);
    EXPECT_EQ(0, sent[0].Int(0));
    EXPECT_EQ(JoinTableRequest, sent[1].code);
    EXPECT_EQ(1, sent[1].Int(0));
    EXPECT_EQ(2, sent[1].Int(1));
}

TEST_F(Seating, ABlockRefusesTheSeatAfterTheLeaveRuleHasRun) {
    struct Case {
        const char* what;
        std::vector<UserKey> blockedByMe, blocksMe;
        int text;
    } cases[] = {
        {"Bob on the own block list", {kBob}, {}, 105},
        {"Cara blocks the own user", {}, {kCara}, 106},
        {"both: the own list wins", {kBob}, {kCara}, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.app.blockedUsers.RemoveAll();
        rig.app.blockedBy.RemoveAll();
        for (const UserKey& k : c.blockedByMe)
            rig.app.blockedUsers[rig.app.blockedUsers.Add()] = k;
        for (const UserKey& k : c.blocksMe)
            rig.app.blockedBy[rig.app.blockedBy.Add()] = k;
        SitOwn(0, 0);
        SelectTable(1);
        rig.Key(1);
        std::vector<Sent> sent = rig.Take();
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(LeaveTableRequest, sent[0].code);
        EXPECT_EQ(rig.Ui(c.text), rig.LastLine());
    }
}

TEST_F(Seating, NegativeChipsUnderTheChipsRuleOpenTheNoticeInsteadOfASeat) {
    rig.Login(1, -5);
    SelectTable(0);
    rig.Key(1);
    EXPECT_TRUE(rig.Take(JoinTableRequest).empty());
    EXPECT_NE(nullptr, rig.OpenForm(11001));
    EXPECT_EQ(rig.Ui(85), rig.LastLine());
    EXPECT_TRUE(rig.SoftKeysOut());
    rig.Key(3); // the notice's close key
    rig.Wait(300);
    EXPECT_EQ(nullptr, rig.OpenForm(11001));
    EXPECT_FALSE(rig.SoftKeysOut());
}

} // namespace
