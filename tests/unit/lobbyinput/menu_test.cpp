// The command menu: the mode computed from the focus and the selection, the items of each mode, the
// friends' items, and the commands that act on the user the menu was opened for.
#include <gtest/gtest.h>

#include <algorithm>

#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

// The items every mode 1..9 shows without the chips rule and page addresses: the common block, quit and
// the about item.
const std::vector<int> kCommon = {2006, 2008, 2014, 2032, 2035};

// Takes its list by value, so the literal in a case table stays as written. The result is sorted
// to compare equal with Sorted(MenuItems()): With({2010}) gives 2006, 2008, 2010, 2014, 2032,
// 2035.
std::vector<int> With(std::vector<int> extra) {
    extra.insert(extra.end(), kCommon.begin(), kCommon.end());
    std::sort(extra.begin(), extra.end());
    return extra;
}

// Makes the comparison independent of the order of the items in the package. Duplicates are kept,
// so an item that showed twice would still fail the test.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Each test gets a new fixture and so a new rig, but the cases of a table inside one test share
// the same lobby: seats, selection and menu target carry over from one case to the next unless the
// loop resets them.
class Menu : public ::testing::Test {
protected:
    // Reads chipsRequired when it logs in, so a test that needs the chips rule sets the field
    // first. Changes to the friends' keys before this call are what the lobby starts with; later
    // ones only change the store.
    void Open() {
        rig.Activate();
        rig.Login(chipsRequired);
        rig.Room(StandardRoom());
    }
    // Plays the server's two messages for sitting down: the accepted join, then Ann's arrival at
    // the table and seat. Whatever the lobby sent up to then is thrown away at the end, so that a
    // later Take holds only the answer to the step under test.
    void SitOwn(int table, int seat) {
        rig.Send(JoinTableReply, Msg().I(0).I(0).s);
        rig.Send(UserSat, Msg().I(table).K(LobbyRig::kAnn).S(u"Ann").I(seat).s);
        rig.Take();
    }
    // Focus has to be on the users list alone, because the menu mode follows the focused list. The
    // row is looked up by key at each call, since the list is sorted again when users sit, stand
    // or leave.
    void FocusUser(const UserKey& k) {
        rig.lobby->GetTablesGrid()->SetFocused(0);
        rig.lobby->GetUsersGrid()->SetFocused(1);
        rig.lobby->GetUsersGrid()->SetItemIndex(rig.lobby->GetUsersGrid()->FindUserRow(k));
        rig.Tick();
    }
    // Here the argument is a row of the tables list, not a table number from a message; the tests
    // use rows that match the table numbers, such as row 1 for table 1.
    void FocusTable(int row) {
        rig.lobby->GetUsersGrid()->SetFocused(0);
        rig.lobby->GetTablesGrid()->SetFocused(1);
        rig.lobby->GetTablesGrid()->SetItemIndex(row);
        rig.Tick();
    }
    // Waits after the key so that the form is gone and the soft keys are back before the next step
    // looks at them.
    void CloseMenu() {
        rig.Key(3); // the menu's back key
        rig.Wait(300);
    }
    int chipsRequired = 0;
    LobbyRig rig{LobbyRig::kGamePackage};
};

// Walks modes 1 to 9. Modes 1 to 5 come from a selected user, 6 to 9 from a selected table. Within
// a mode the items still depend on the seats: mode 3 shows 2012 for Bob, whose table has room, and
// drops it for Eve at a full one; mode 5 drops both 2009 and 2012 when Ann already sits at Bob's
// table.
TEST_F(Menu, EachModeShowsItsItems) {
    Open();
    struct Case {
        const char* what;
        int ownTable, ownSeat; // -1: idle
        int tables;            // 1: the tables list focused with this row selected
        int row;
        UserKey target;
        int mode;
        std::vector<int> items;
    } cases[] = {
        {"the own user", -1, -1, 0, 0, LobbyRig::kAnn, 1, With({2001})},
        {"idle, target idle", -1, -1, 0, 0, kDan, 2, With({2001, 2002, 2004, 2003})},
        {"idle, target at a table with room", -1, -1, 0, 0, kBob, 3, With({2001, 2012, 2002, 2004, 2003})},
        {"idle, target at a full table", -1, -1, 0, 0, kEve, 3, With({2001, 2002, 2004, 2003})},
        {"seated, target idle", 0, 0, 0, 0, kDan, 4, With({2001, 2009, 2002, 2004, 2003})},
        {"seated elsewhere, target waiting", 0, 0, 0, 0, kBob, 5, With({2001, 2009, 2012, 2002, 2004, 2003})},
        {"seated at the target's table", 1, 2, 0, 0, kBob, 5, With({2001, 2002, 2004, 2003})},
        {"tables: idle, a table with room", -1, -1, 1, 1, UserKey(), 6, With({2010})},
        {"tables: the own table", 0, 0, 1, 0, UserKey(), 7, With({2011, 2013})},
        {"tables: idle, a full table", -1, -1, 1, 3, UserKey(), 8, With({})},
        {"tables: seated, another table", 0, 0, 1, 1, UserKey(), 9, With({2012})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left Ann seated. Without standing her up first, an idle case
        // after a seated one would compute a seated mode, for instance 7 in place of 6.
        if (rig.lobby->GetOwnUser()->tableId >= 0)
            rig.Send(UserStood, Msg().I(rig.lobby->GetOwnUser()->tableId).K(LobbyRig::kAnn).s);
        if (c.ownTable >= 0) SitOwn(c.ownTable, c.ownSeat);
        // A tables case carries an empty key as its target, which is never looked up.
        if (c.tables)
            FocusTable(c.row);
        else
            FocusUser(c.target);
        // Goes through the soft key itself, where the other tests send command 1002 directly.
        rig.Key(2); // the menu soft key
        EXPECT_EQ(c.mode, rig.lobby->GetMenuMode());
        EXPECT_EQ(c.items, Sorted(rig.MenuItems()));
        EXPECT_TRUE(rig.SoftKeysOut());
        CloseMenu();
        // Checked in every case, as a menu that left the soft keys away would spoil the next case
        // as well.
        EXPECT_FALSE(rig.SoftKeysOut());
    }
}

// The mode and the target are remembered from the first opening, but the items are worked out
// again at the second. An absent target loses 2002, 2004 and 2012, while 2001 and 2003 stay.
TEST_F(Menu, ATargetWhoLeftTheListGetsNoneOfTheTargetItems) {
    // Each case uses up its target by making him leave. The first one removes Dan, so the seated
    // case needs another idle user.
    const UserKey kIvy(9009, 7);
    std::vector<Person> room = StandardRoom();
    room.push_back({kIvy, u"Ivy", 0, -1, -1});
    rig.Activate();
    rig.Login();
    rig.Room(room);
    struct Case {
        const char* what;
        int ownTable; // -1: idle
        UserKey target;
        int mode;
        std::vector<int> items;
    } cases[] = {
        {"idle, target was idle", -1, kDan, 2, With({2001, 2003})},
        {"idle, target was at a table with room", -1, kBob, 3, With({2001, 2003})},
        {"seated, target was idle: the invitation stays", 0, kIvy, 4, With({2001, 2009, 2003})},
        {"seated, target was at a table with room", 0, kCara, 5, With({2001, 2003})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ann sits down once, in the third case, and stays at table 0 for the fourth.
        if (c.ownTable >= 0 && rig.lobby->GetOwnUser()->tableId < 0) SitOwn(c.ownTable, 0);
        FocusUser(c.target);
        rig.Command(1002);
        // Fixes the mode while the target is still listed; the second opening must then give the
        // same one.
        ASSERT_EQ(c.mode, rig.lobby->GetMenuMode());
        CloseMenu();
        rig.Send(UserLeft, Msg().K(c.target).S(u"gone").s);
        // Must hold before the menu is opened again, or the case would only repeat the ordinary
        // menu of a listed target.
        ASSERT_EQ(nullptr, rig.lobby->GetListedUser(c.target));
        rig.lobby->GetUsersGrid()->SetItemIndex(-1); // no user selected: the mode and the target stay
        rig.Tick();
        rig.Command(1002);
        EXPECT_EQ(c.mode, rig.lobby->GetMenuMode());
        EXPECT_EQ(c.items, Sorted(rig.MenuItems()));
        CloseMenu();
    }
}

// Sets the mode by hand, past the computation from focus and selection. Values outside 1 to 12 (0,
// -1 and 13) leave the package's own items as they are; 10 to 12 hide all but the friends' item
// and the about item.
TEST_F(Menu, ModesTheLobbyNeverComputesShowOnlyThePackagesItemsTheFriendsAndAbout) {
    rig.engine.friends.keys = {u"7-9001"};
    Open();
    FocusTable(0);
    rig.Command(1002);
    // Collected by walking the nodes, hidden ones included, so the list does not depend on the
    // mode the menu happens to be open in.
    std::vector<int> package; // every top-level item; the package itself hides only 2031
    for (DUVUCNode* n = rig.MenuPane()->GetFirstChild(); n; n = n->GetNext())
        if (n->GetID() != 2031) package.push_back(n->GetID());
    CloseMenu();
    const struct {
        int mode;
        std::vector<int> items;
    } cases[] = {{0, Sorted(package)}, {-1, Sorted(package)}, {13, Sorted(package)},
                 {10, {2034, 2035}},   {11, {2034, 2035}},    {12, {2034, 2035}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // OpenMenuForm is called directly because command 1002 would compute a mode of its own.
        rig.lobby->SetMenuMode(c.mode);
        rig.lobby->OpenMenuForm();
        rig.Tick();
        EXPECT_EQ(c.items, Sorted(rig.MenuItems()));
        DUVUCMenuItem* friends = rig.MenuPane()->FindMenuItem(2034);
        ASSERT_NE(nullptr, friends);
        ASSERT_NE(nullptr, friends->GetSubMenu());
        DUVUCNode* first = friends->GetSubMenu()->GetFirstChild();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(0x10100, first->GetID());
        // One friend gives exactly one entry, even after the menu has been opened several times:
        // entries must not pile up from one opening to the next.
        EXPECT_EQ(nullptr, first->GetNext());
        CloseMenu();
    }
}

// Ann in seat 2 and Dan in seat 3 fill table 1. A full table alone would give mode 8, so this pins
// the order of the checks: the own table is tested before the lack of room.
TEST_F(Menu, TheOwnUserAtTheSelectedFullTableGivesTheOwnTableMode) {
    Open();
    SitOwn(1, 2);
    rig.Send(UserSat, Msg().I(1).K(kDan).S(u"Dan").I(3).s);
    FocusTable(1);
    rig.Command(1002);
    EXPECT_EQ(7, rig.lobby->GetMenuMode());
}

// The login brings the rule in once; after that the cases write the application data directly.
// That works because the menu reads these fields again at each opening.
TEST_F(Menu, TheChipsRuleAndThePageAddressesAddTheirItems) {
    struct Case {
        int chips;
        const char16_t* notice;
        const char16_t* serverPath;
        // Items expected beyond the common block and 2010, which comes from the selected table
        // with Ann idle (mode 6).
        std::vector<int> extra;
    } cases[] = {
        {0, u"", u"", {}},
        {0, u"http://news.example/n.kwl", u"", {}}, // the notice page needs the chips rule too
        {1, u"", u"", {2007, 2039}},
        {1, u"http://news.example/n.kwl", u"", {2007, 2039, 2033}},
        {0, u"", u"srv/page.kwl", {2043}},
    };
    chipsRequired = 1;
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chips " << c.chips << " paths " << FakeEngine::Utf8(c.notice)
                                        << "|" << FakeEngine::Utf8(c.serverPath));
        rig.app.chipsRequired = c.chips;
        rig.app.noticePageUrl = c.notice;
        rig.app.serverPagePath = c.serverPath;
        FocusTable(0);
        rig.Command(1002);
        std::vector<int> extra = c.extra;
        extra.push_back(2010);
        EXPECT_EQ(With(extra), Sorted(rig.MenuItems()));
        CloseMenu();
    }
}

// Friend and block state are looked up at each opening: a friend is no longer offered 2002, and a
// blocked user gets 2005 where 2004 stood.
TEST_F(Menu, AFriendAndABlockedTargetChangeTheTargetItems) {
    rig.engine.friends.keys = {u"7-4004"}; // Dan
    rig.app.LoadFriends();                  // as a lobby start does
    Open();
    FocusUser(kDan);
    rig.Command(1002);
    std::vector<int> items = rig.MenuItems();
    EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), 2002));
    CloseMenu();

    // Only the flag of the listed user is set, with no message and no entry in blockedUsers, so
    // the items are shown to follow this flag.
    rig.lobby->GetListedUser(kDan)->blocked = 1;
    rig.Command(1002);
    items = rig.MenuItems();
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), 2005));
    EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), 2004));
}

TEST_F(Menu, TheFriendsSubMenuListsEveryKeyInOrderAndMarksOnesTheStoreCannotFill) {
    rig.engine.friends.keys = {u"7-9001", u"7-9002", u"7-9003"};
    Open();
    rig.engine.friends.keys[1] = u"gone"; // the store no longer fills the second one
    FocusTable(0);
    rig.Command(1002);
    DUVUCMenuItem* parent = rig.MenuPane()->FindMenuItem(2034);
    ASSERT_NE(nullptr, parent);
    EXPECT_TRUE(parent->IsVisible());
    EXPECT_TRUE(parent->IsEnabled());
    DUVUCMenuPane* sub = parent->GetSubMenu();
    ASSERT_NE(nullptr, sub);
    std::vector<std::pair<int, std::string>> got;
    for (DUVUCNode* n = sub->GetFirstChild(); n; n = n->GetNext())
        got.emplace_back(n->GetID(), U8(n->GetText()));
    const std::vector<std::pair<int, std::string>> want = {
        {0x10100, "7-9001"}, {0x10101, "??"}, {0x10102, "7-9003"}};
    EXPECT_EQ(want, got);
}

// A missing store disables the item but leaves it visible, unlike the case of a target who is
// already a friend, where the item disappears.
TEST_F(Menu, WithoutAFriendsStoreAddFriendShowsButCannotBeChosen) {
    rig.app.friendsStore = nullptr;
    Open();
    FocusUser(kDan);
    rig.Command(1002);
    DUVUCMenuItem* add = rig.MenuPane()->FindMenuItem(2002);
    ASSERT_NE(nullptr, add);
    EXPECT_TRUE(add->IsVisible());
    EXPECT_FALSE(add->IsEnabled());
}

// Row 3 is a full table and gives mode 8. With the selection gone the mode has nothing to be
// computed from and must stay 8, and command 2010 finds no table to ask about or join.
TEST_F(Menu, NoSelectedTableKeepsThePreviousModeAndAsksNothing) {
    Open();
    rig.app.botMode = 1;
    FocusTable(3);
    rig.Command(1002);
    ASSERT_EQ(8, rig.lobby->GetMenuMode());
    CloseMenu();
    // In bot mode the information of a user at no table selects no table row.
    rig.Send(UserInfo, Msg().K(kDan).S(u"Dan").I(0).I(0).I(0).I(-1).I(0).s);
    // The rest of the test has a meaning only if the selection is really gone.
    ASSERT_EQ(-1, rig.lobby->GetTablesGrid()->GetItemIndex());
    rig.Take();
    rig.Command(1002);
    EXPECT_EQ(8, rig.lobby->GetMenuMode());
    rig.Command(2010);
    EXPECT_TRUE(rig.Take(UserInfoRequest).empty());
    EXPECT_TRUE(rig.Take(JoinTableRequest).empty());
}

// The target is held by key, not by row. If the command used the row from the opening, it would
// block whoever moved into Bob's place.
TEST_F(Menu, BlockActsOnTheUserTheMenuWasOpenedForAfterTheListWasSorted) {
    Open();
    FocusUser(kBob);
    rig.Command(1002);
    const int bobRow = rig.lobby->GetUsersGrid()->FindUserRow(kBob);
    rig.Send(UserStood, Msg().I(1).K(kBob).s); // Bob is idle now: the sort moves him down
    // Proves that the sort moved Bob; with an unchanged row the test could not tell a key from a
    // row.
    ASSERT_NE(bobRow, rig.lobby->GetUsersGrid()->FindUserRow(kBob));
    rig.Command(2004);
    std::vector<Sent> block = rig.Take(BlockUser);
    ASSERT_EQ(1u, block.size());
    EXPECT_EQ(kBob.word0, block[0].Int(0)); // word0 first
    EXPECT_EQ(kBob.word1, block[0].Int(1));
    EXPECT_TRUE(rig.lobby->GetListedUser(kBob)->blocked);
    ASSERT_EQ(1, rig.app.blockedUsers.GetSize());
    EXPECT_EQ(kBob, rig.app.blockedUsers[0]);

    // Sent without opening the menu again, so the same remembered target is unblocked. The
    // message, the list in the application data and the user's flag all have to follow.
    rig.Command(2005);
    EXPECT_EQ(1u, rig.Take(UnblockUser).size());
    EXPECT_EQ(0, rig.app.blockedUsers.GetSize());
    EXPECT_FALSE(rig.lobby->GetListedUser(kBob)->blocked);
}

// The commands arrive after the user's record is gone, so each handler has to find nobody and stop
// before it sends, blocks or stores anything. The soft keys must come back all the same.
TEST_F(Menu, CommandsForATargetWhoLeftTheRoomActOnNobody) {
    Open();
    FocusUser(kDan);
    rig.Command(1002);
    CloseMenu();
    rig.Send(UserLeft, Msg().K(kDan).S(u"Dan").s);
    rig.Take();
    const size_t friendsBefore = rig.engine.friends.keys.size();
    for (int id : {2004, 2005, 2002, 2012})
        rig.Command(id);
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_EQ(0, rig.app.blockedUsers.GetSize());
    EXPECT_EQ(friendsBefore, rig.engine.friends.keys.size());
    EXPECT_FALSE(rig.SoftKeysOut());
}

// Mode 1 does not show 2004, but the command can still arrive, so the handler itself has to refuse
// the own user.
TEST_F(Menu, TheOwnUserIsNeverBlockedAndAddFriendStoresTheKeyText) {
    Open();
    FocusUser(LobbyRig::kAnn);
    rig.Command(1002);
    rig.Command(2004);
    EXPECT_TRUE(rig.Take(BlockUser).empty());
    EXPECT_EQ(0, rig.app.blockedUsers.GetSize());
    CloseMenu();
    FocusUser(kDan);
    rig.Command(1002);
    rig.Command(2002);
    ASSERT_EQ(1u, rig.engine.friends.keys.size());
    EXPECT_EQ(u"7-4004", rig.engine.friends.keys[0]);
}

// One command does two things, selecting the row and asking to join. When there is no table to go
// to, neither may happen: the selection stays on row 1 from the first part.
TEST_F(Menu, GoToTheTargetsTableSelectsItAndSitsDown) {
    Open();
    FocusUser(kBob);
    rig.Command(1002);
    rig.Command(2012);
    EXPECT_EQ(1, rig.lobby->GetTablesGrid()->GetItemIndex());
    std::vector<Sent> join = rig.Take(JoinTableRequest);
    ASSERT_EQ(1u, join.size());
    EXPECT_EQ(1, join[0].Int(0));
    EXPECT_EQ(2, join[0].Int(1));
    // A target at no table: only the soft keys come back.
    CloseMenu();
    FocusUser(kDan);
    rig.Command(1002);
    rig.Command(2012);
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_EQ(1, rig.lobby->GetTablesGrid()->GetItemIndex());
    // A target whose record names a table the list does not have: the tables selection stays too.
    CloseMenu();
    rig.Send(UserInfo, Msg().K(kDan).S(u"Dan").I(0).I(0).I(0).I(99).I(1).s);
    rig.Take();
    FocusUser(kDan);
    rig.Command(1002);
    rig.Command(2012);
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_EQ(1, rig.lobby->GetTablesGrid()->GetItemIndex());
    EXPECT_FALSE(rig.SoftKeysOut());
}

// Index 5 of a list of two keys must be dropped before anything is sent or logged. 0x10101 is
// index 1 and so takes the second key.
TEST_F(Menu, AFriendInvitationOutsideTheKeyListSendsNothing) {
    rig.engine.friends.keys = {u"7-9001", u"7-9002"};
    Open();
    const int lines = rig.lobby->GetInfoLog().GetSize();
    rig.Command(0x10105);
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_EQ(lines, rig.lobby->GetInfoLog().GetSize());

    rig.Command(0x10101);
    std::vector<Sent> invite = rig.Take(FriendInvite);
    ASSERT_EQ(1u, invite.size());
    EXPECT_EQ(u"7-9002", invite[0].Str(0));
    EXPECT_EQ(rig.Ui(28) + " 7-9002", rig.LastLine());
}

// The key that goes out comes from the list the lobby loaded, the name in the log from the store.
// Friend 0 is therefore still invited as 7-9001 but logged as "?". With two keys, 0x10102 is the
// first id past the end.
TEST_F(Menu, AFriendInvitationNamesTheFriendTheStoreFillsOrAQuestionMark) {
    rig.engine.friends.keys = {u"7-9001", u"7-9002"};
    Open();
    rig.engine.friends.keys[0] = u"gone"; // the store can no longer fill friend 0
    const struct {
        int id;
        const char16_t* sent; // nullptr: nothing goes out and nothing is logged
        const char* name;
    } cases[] = {
        {0x10100, u"7-9001", "?"},
        {0x10101, u"7-9002", "7-9002"},
        {0x10102, nullptr, ""},
        {0x101FF, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Puts the soft keys away first, so that finding them back afterwards is the work of the
        // command, also when the index is refused.
        rig.lobby->SlideOutSoftKeys();
        const int lines = rig.lobby->GetInfoLog().GetSize();
        rig.Command(c.id, 0); // any event
        std::vector<Sent> invite = rig.Take(FriendInvite);
        EXPECT_FALSE(rig.SoftKeysOut());
        if (!c.sent) {
            EXPECT_TRUE(invite.empty());
            EXPECT_EQ(lines, rig.lobby->GetInfoLog().GetSize());
            continue;
        }
        ASSERT_EQ(1u, invite.size());
        EXPECT_EQ(c.sent, invite[0].Str(0));
        EXPECT_EQ(rig.Ui(28) + " " + c.name, rig.LastLine());
    }
}

// Events 0 and 2 for the two soft key commands must open neither the menu (form 2029) nor the quit
// question (form 3003), and must leave the soft keys in place.
TEST_F(Menu, OnlyAnActivationOpensTheMenuOrTheQuitQuestion) {
    Open();
    for (int id : {1002, 1003}) {
        rig.Command(id, 0);
        rig.Command(id, 2);
    }
    EXPECT_EQ(nullptr, rig.OpenForm(2029));
    EXPECT_EQ(nullptr, rig.OpenForm(3003));
    EXPECT_FALSE(rig.SoftKeysOut());
}

} // namespace
