// Room messages, encoded as the server sends them, applied to a running lobby: records, rows, log lines,
// application data and the requests the lobby sends back.
#include <gtest/gtest.h>

#include <string>

#include "duvucnode.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "lobbylayout.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovaudiomanager.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "userlistgrid.h"

using namespace lobbyrig;

namespace {

const UserKey kOwn(5, 7); // the rig's own key
// The first number is word0, which RowOrder and Keys print, so 101 to 104 in an expected string
// stand for kA to kD. No test puts kStranger in a users list, so it serves as the key the room has
// no record for.
const UserKey kA(101, 1), kB(102, 1), kC(103, 1), kD(104, 1), kStranger(999, 9);

// One entry of a users list, in the order SendUsers writes it after the leading count.
struct Listed {
    UserKey key;
    int status;
    int seat;
};

// Sends a complete users list: the count, then key, status and seat for each user. The own key is
// not added by itself, so a test that wants its row must list kOwn.
void SendUsers(LobbyRig& rig, std::initializer_list<Listed> users) {
    Msg m;
    m.I((int)users.size());
    for (const Listed& u : users)
        m.K(u.key).I(u.status).I(u.seat);
    rig.Send(UsersList, m);
}

// Gives a listed user a name through a single UserInfo message. Unlike an entry of UserInfoList it
// has no picture path after the name, and no block of eight values at the end.
void SendName(LobbyRig& rig, const UserKey& key, const char16_t* name) {
    Msg m;
    m.K(key).S(name).I(1).I(0).I(0).I(-1).I(0);
    rig.Send(UserInfo, m);
}

// Every key of a user info request.
std::vector<UserKey> RequestKeys(const Sent& s) {
    std::vector<UserKey> keys;
    const int n = s.Int(0);
    // A request holds its count, then two ints per key with word1 before word0, hence the swapped
    // indexes. For the second key (i = 1) word1 is int 3 and word0 is int 4.
    for (int i = 0; i < n; ++i)
        keys.push_back(UserKey(s.Int(2 + 2 * i), s.Int(1 + 2 * i)));
    return keys;
}

// Joins the word0 of each key with a space after it, also after the last, so a single kA gives
// "101 " and an expected string must end in a space.
std::string Keys(const std::vector<UserKey>& keys) {
    std::string out;
    for (const UserKey& k : keys)
        out += std::to_string(k.word0) + " ";
    return out;
}

// Reads the users grid from row 0 down and gives the word0 of each row's user in the format of
// Keys. It compares what the grid shows, not the order in which the server listed the users.
std::string RowOrder(LobbyRig& rig) {
    std::string out;
    for (int row = 0; row < rig.lobby->GetUsersGrid()->GetItemCount(); ++row)
        out += std::to_string(rig.lobby->GetUsersGrid()->GetRowUser(row)->key.word0) + " ";
    return out;
}

// Sets the height of the users list to an exact number of lines: with 2 rows irect_y is 38 at a
// line height of 19. This fixes how many rows count as visible without relying on the layout's own
// numbers.
std::string ListIni(int userRows) {
    std::string ini = IniSet(GameLobbyIni(), "User_List", "ilineheight", "19");
    return IniSet(ini, "User_List", "irect_y", std::to_string(19 * userRows));
}

// Starts each test with a new, active lobby. Take empties the record of what was sent during
// activation, so a test that later looks at requests sees only those its own messages caused.
struct Room : ::testing::Test {
    LobbyRig rig;
    void SetUp() override {
        rig.Activate();
        rig.Take();
    }
};

} // namespace

// ---- users

TEST(LobbyUsersList, AsksForTheVisibleRowsFirstAndTheRestSecond) {
    struct Case {
        int visibleRows;
        int users; // besides the own user
        // The own user adds one row to the users of the case. Two visible rows and three users
        // split into requests of 2 and 1; two visible rows and two users fit exactly, and then no
        // second, empty request may follow.
        std::vector<int> requestSizes;
    } cases[] = {{2, 2, {2, 1}}, {5, 1, {2}}, {2, 1, {2}}, {3, 0, {1}}};
    for (const Case& c : cases) {
        // Each case needs its own rig because the layout is given before Activate, which is also
        // why this test does not use the Room fixture.
        LobbyRig rig;
        rig.SetLobbyIni(ListIni(c.visibleRows));
        rig.Activate();
        rig.Take();
        Msg m;
        m.I(c.users + 1).K(kOwn).I(0).I(0);
        for (int i = 0; i < c.users; ++i)
            m.K(UserKey(200 + i, 2)).I(0).I(0);
        rig.Send(UsersList, m);
        std::vector<Sent> sent = rig.Take(UserInfoRequest);
        ASSERT_EQ(c.requestSizes.size(), sent.size()) << c.visibleRows << " rows, " << c.users << " users";
        // Runs on from one request into the next, so the requests together must name the rows from
        // the top down with no gap and no repeat.
        int row = 0;
        for (size_t i = 0; i < sent.size(); ++i) {
            ASSERT_EQ(c.requestSizes[i], sent[i].Int(0));
            EXPECT_EQ(1 + 2 * c.requestSizes[i], sent[i].Ints());
            for (const UserKey& k : RequestKeys(sent[i]))
                EXPECT_TRUE(k == rig.lobby->GetUsersGrid()->GetRowUser(row++)->key);
        }
        // Asking clears the flag, for the rows out of view as well, so later events do not ask for
        // the same users again.
        for (int r = 0; r < rig.lobby->GetUsersGrid()->GetItemCount(); ++r)
            EXPECT_EQ(0, rig.lobby->GetUsersGrid()->GetRowUser(r)->infoNeeded);
    }
}

TEST_F(Room, UsersListSortsOwnSeatedIdleThenTheRest) {
    // kC has status 1 and comes right after the own user, while kB with status 2 goes last. kA and
    // kD are both idle and keep the order in which they were sent.
    SendUsers(rig, {{kA, 0, 0}, {kB, 2, 1}, {kOwn, 0, 0}, {kC, 1, 2}, {kD, 0, 0}});
    EXPECT_EQ("5 103 101 104 102 ", RowOrder(rig));
    EXPECT_EQ(5, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(2, rig.User(kB)->status);
    EXPECT_EQ(1, rig.User(kB)->seat);
    EXPECT_EQ("    ?", rig.RowLabel(1)) << "a name comes with the user information";
}

TEST_F(Room, UsersListKeepsABlockedMarkAndSetsItForBlockedKeys) {
    rig.app.blockedUsers.Add(1);
    *rig.app.blockedUsers.GetAt(0) = kA;
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}, {kB, 0, 0}});
    EXPECT_EQ(1, rig.User(kA)->blocked);
    EXPECT_EQ(0, rig.User(kB)->blocked);
    // Empties the blocked keys before the second list. kA is listed in both, so its mark from the
    // first list has to survive although its key is no longer among them.
    rig.app.blockedUsers.RemoveAll();
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    EXPECT_EQ(1, rig.User(kA)->blocked) << "the list never clears a mark";
}

TEST_F(Room, TheUsersBarFollowsTheRoomUserCount) {
    DUVUCScrollBar* bar = rig.lobby->GetMainForm()->usersBar;
    ASSERT_NE(nullptr, bar);
    const int rows = rig.lobby->GetLayout()->UserRowsShown();
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}, {kB, 0, 0}, {kC, 0, 0}});
    EXPECT_EQ(3, bar->GetMax());
    // The bar's range is the user count less one, and its body is the shown share of the rows in
    // 16.16 fixed point. With four users and, say, two rows shown that is 131072 / 4 = 32768, one
    // half.
    EXPECT_EQ((rows << 16) / 4, bar->GetBodySize());

    Msg entered;
    entered.K(kD).S(u"Dee").S(u"");
    rig.Send(UserEntered, entered);
    EXPECT_EQ(5, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(4, bar->GetMax());
    EXPECT_EQ((rows << 16) / 5, bar->GetBodySize());

    Msg left;
    left.K(kA).S(u"Al");
    rig.Send(UserLeft, left);
    EXPECT_EQ(4, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(3, bar->GetMax());
    EXPECT_EQ(nullptr, rig.User(kA));

    // An empty room: no share to divide, the count not below zero.
    Msg none;
    none.I(0);
    rig.Send(UsersList, none);
    EXPECT_EQ(0, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(0, bar->GetMax());
    // kB went with the empty list, so this names a user who is no longer there. If the count were
    // lowered without looking the user up first, it would become -1.
    Msg leftAgain;
    leftAgain.K(kB).S(u"B");
    rig.Send(UserLeft, leftAgain);
    EXPECT_EQ(0, rig.lobby->GetRoomUserCount());
}

TEST_F(Room, UserInfoListStoresListedEntriesAndSkipsAnUnlistedOneWhole) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}, {kB, 0, 0}});
    Msg m;
    m.I(3);
    // The unlisted key stands between two listed ones on purpose: if its strings or ints were not
    // read to the end, Bert's entry would start at the wrong place and the checks below would
    // fail.
    const UserKey keys[] = {kA, kStranger, kB};
    const char16_t* names[] = {u"Anna", u"Nobody", u"Bert"};
    for (int i = 0; i < 3; ++i) {
        // The ints after the picture path end up in kind, extraValue, popupValue, tableId and
        // status, in this order. The eight values that follow close the entry.
        m.K(keys[i]).S(names[i]).S(u"12.png").I(0).I(7).I(8).I(4).I(2);
        for (int s = 0; s < 8; ++s)
            m.I(100 * i + s + (s == 7 ? 150 : 0)); // score last
    }
    rig.Send(UserInfoList, m);
    RoomUser* a = rig.User(kA);
    RoomUser* b = rig.User(kB);
    EXPECT_EQ("Anna", U8(a->name));
    EXPECT_EQ("Bert", U8(b->name));
    EXPECT_EQ(0, a->kind);
    EXPECT_EQ(7, b->extraValue);
    EXPECT_EQ(8, b->popupValue);
    EXPECT_EQ(4, b->tableId);
    EXPECT_EQ(2, b->status);
    // Chips are the fourth of the eight values: entry 2 at s = 3 gives 200 + 3. The score is the
    // last one, 200 + 7 + 150 = 357.
    EXPECT_EQ(203, b->chips);
    EXPECT_EQ(357, b->score);
    // The level is one more than the number of thresholds passed: 357 is past 100, 200 and 300 and
    // gives 4, 157 is past 100 alone and gives 2.
    EXPECT_EQ(4, b->level) << "score 357 with thresholds every 100";
    EXPECT_EQ(2, a->level) << "score 157";
    EXPECT_EQ("12.png", U8(b->picturePath));
    EXPECT_EQ(0, b->infoNeeded);
    EXPECT_EQ(nullptr, rig.User(kStranger));
    EXPECT_EQ("    Anna", rig.RowLabel(rig.lobby->GetUsersGrid()->FindUserRow(kA)));
}

TEST_F(Room, ALongNameIsCutToTheListsWidthInItsLabel) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Msg m;
    m.I(1).K(kA).S(name.c_str()).S(u"").I(1).I(0).I(0).I(-1).I(0);
    for (int s = 0; s < 8; ++s)
        m.I(0);
    rig.Send(UserInfoList, m);
    // The first prefix at least rect_x - 18 wide, less two units, then "...".
    TOVCanvas& c = rig.engine.canvas;
    // Widths depend on the font set in the canvas, so the expected cut has to be measured with
    // this one. Another font would move the place where the limit is reached.
    c.SetFont(rig.app.fonts[1]);
    const int limit = rig.lobby->GetLayout()->userList.rectX - 18;
    size_t k = 1;
    // Finds the shortest prefix that reaches the limit. If that is the one of eight letters, the
    // label keeps six and adds the three dots.
    while (k <= name.size() && c.GetTextExtent(TOVString(name.substr(0, k).c_str())).x < limit)
        ++k;
    // Makes sure that the name really is too wide for the list, as otherwise the test would expect
    // a cut where none is due.
    ASSERT_LT(k, name.size());
    std::string expect = "    " + U8(TOVString(name.substr(0, k - 2).c_str())) + "...";
    EXPECT_EQ(expect, rig.RowLabel(rig.lobby->GetUsersGrid()->FindUserRow(kA)));
    // Only the row's label is shortened; the record keeps the full name.
    EXPECT_EQ(name, std::u16string(reinterpret_cast<const char16_t*>(rig.User(kA)->name.Text())));
}

// A UserInfo message cuts by length and not by measured width as the list message does: nine units
// stay whole, while ten become the first seven and three dots, so "TenUnits.." turns into
// "TenUnit...".
TEST_F(Room, UserInfoLabelsShortNamesWholeAndLongerOnesCut) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    struct Case {
        const char16_t* name;
        const char* label;
    } cases[] = {{u"NineUnits", "    NineUnits"}, {u"TenUnits..", "    TenUnit..."}, {u"", "    ?"}};
    for (const Case& c : cases) {
        SendName(rig, kA, c.name);
        if (c.name[0]) {
            EXPECT_EQ(c.label, rig.RowLabel(rig.lobby->GetUsersGrid()->FindUserRow(kA)));
        }
    }
}

TEST_F(Room, UserEnteredAddsTheUserAsksForItsInformationAndSaysSo) {
    SendUsers(rig, {{kOwn, 0, 0}});
    // The users list has already asked for the own user's information. Dropping that request here
    // leaves only the one that the entry itself causes.
    rig.Take();
    Msg m;
    m.K(kA).S(u"Annabelle Lee").S(u"pics\\7.png");
    rig.Send(UserEntered, m);
    RoomUser* a = rig.User(kA);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ("pics\\7.png", U8(a->picturePath));
    std::vector<Sent> sent = rig.Take(UserInfoRequest);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("101 ", Keys(RequestKeys(sent[0])));
    // The log line shortens the 13 units of the name to the first seven and three dots, as the row
    // label does.
    EXPECT_EQ("[Annabel...]" + rig.Ui(24), rig.LastLine());

    // A listed user who enters again: name, picture and label change, the count does not.
    Msg again;
    again.K(kA).S(u"Ann").S(u"");
    rig.Send(UserEntered, again);
    // Still the own user and kA: an entry is looked up by its key first, so a repeated one updates
    // the record and adds no second row.
    EXPECT_EQ(2, rig.lobby->GetRoomUserCount());
    EXPECT_EQ("    Ann", rig.RowLabel(rig.lobby->GetUsersGrid()->FindUserRow(kA)));
    EXPECT_EQ("[Ann]" + rig.Ui(24), rig.LastLine());
}

TEST_F(Room, PicturePathsFromTheServerAreKeptOnlyInTheirPlainForm) {
    SendUsers(rig, {{kOwn, 0, 0}});
    // Plain means a relative path with single separators, of either kind. A drive or scheme with
    // its colon, a step up through "..", a leading separator and an empty part between two
    // separators each make the whole path come out empty; nothing is repaired or shortened.
    struct Case {
        const char16_t* path;
        const char* kept;
    } cases[] = {{u"12.png", "12.png"},      {u"faces/12.png", "faces/12.png"},
                 {u"file\\C:\\x.img", ""},   {u"..\\..\\x", ""},
                 {u"\\\\host\\x", ""},       {u"/etc/passwd", ""},
                 {u"http://evil/x.png", ""}, {u"a//b.png", ""}};
    int w0 = 300;
    for (const Case& c : cases) {
        Msg m;
        // The key is raised before use, so the first user is 301 and the lookup below finds the
        // user just sent. A refused path does not refuse its user, who is added with an empty
        // picture path.
        m.K(UserKey(++w0, 3)).S(u"P").S(c.path);
        rig.Send(UserEntered, m);
        RoomUser* u = rig.User(UserKey(w0, 3));
        ASSERT_NE(nullptr, u);
        EXPECT_EQ(c.kept, U8(u->picturePath)) << U8(TOVString(c.path));
    }
}

TEST_F(Room, UserLeftSaysSoAndDropsTheRowButNotTheSeat) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 1, 0}});
    SendName(rig, kA, u"Anna");
    Msg snap;
    // Read as no playing tables, then one waiting table, number 4, with one user.
    snap.I(0).I(1).I(4).I(1).K(kA);
    rig.Send(TablesSnapshot, snap);
    Msg m;
    m.K(kA).S(u"Anna-Maria");
    rig.Send(UserLeft, m);
    EXPECT_EQ("[Anna-Ma...]" + rig.Ui(25), rig.LastLine());
    EXPECT_EQ(nullptr, rig.User(kA));
    ASSERT_EQ(1, rig.Table(4)->GetUserCount()) << "the table keeps its own reference";
    // The name in the leaving message replaces "Anna" in the record even though its row goes away,
    // and the table shows the new one. Both the log line and the seat thus use the name sent last.
    EXPECT_EQ("Anna-Maria", U8(rig.Table(4)->GetUser(0)->name));
}

// The server may list the own user as gone: its row goes like any other, the lobby keeps its own record and
// goes on with what is left.
TEST_F(Room, TheOwnUserLeavingDropsItsRowAndTheLobbyGoesOn) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    SendName(rig, kA, u"Anna");
    // Taken before the user leaves, so that the check below can tell that the lobby keeps the very
    // same record and has not made a new one.
    RoomUser* own = rig.lobby->GetOwnUser();
    Msg m;
    m.K(kOwn).S(u"Me");
    rig.Send(UserLeft, m);
    EXPECT_EQ("[Me]" + rig.Ui(25), rig.LastLine());
    EXPECT_EQ(1, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(nullptr, rig.User(kOwn));
    EXPECT_EQ(1, rig.lobby->GetUsersGrid()->GetItemCount());
    EXPECT_EQ(rig.User(kA), rig.lobby->GetUsersGrid()->GetRowUser(0));
    ASSERT_EQ(own, rig.lobby->GetOwnUser());
    EXPECT_EQ("Me", U8(own->name));
    // The row index must be reset along with the row. A kept index would now point at kA, who has
    // moved up to row 0.
    EXPECT_EQ(-1, own->listRow);

    // Leaving again changes nothing; a game that names the unlisted own key starts nothing.
    rig.Send(UserLeft, m);
    EXPECT_EQ(1, rig.lobby->GetRoomUserCount());
    Msg snap, start;
    snap.I(0).I(1).I(4).I(1).K(kA);
    rig.Send(TablesSnapshot, snap);
    // Table 4 is known and two players are named, which is enough for a start to be applied. The
    // own key has no row at this point, so the lobby must not take itself for a player and leave
    // the active state.
    start.I(4).I(2).K(kA).S(u"Anna").K(kOwn).S(u"Me");
    rig.Send(GameStart, start);
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());

    // Back in the room, the own key is listed again and sorts first.
    Msg entered;
    entered.K(kOwn).S(u"Me").S(u"");
    rig.Send(UserEntered, entered);
    // The own key is sent last here, so its place in row 0 comes from sorting and not from the
    // order of the list.
    SendUsers(rig, {{kA, 0, 0}, {kOwn, 0, 0}});
    EXPECT_EQ(0, rig.lobby->GetUsersGrid()->FindUserRow(kOwn));
    EXPECT_EQ(2, rig.lobby->GetUsersGrid()->GetItemCount());
}

TEST_F(Room, ValuesForListedUsersOnly) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    // Chips and pong values carry a key and go to that user's record, where a negative number is
    // taken as it is. Rank and balance carry no key, since they concern the own user and the
    // application.
    Msg chips, pong, chipsOther, rank, balance;
    chips.K(kA).I(-250);
    rig.Send(ChipsUpdate, chips);
    pong.K(kA).I(42);
    rig.Send(Pong, pong);
    // A value for an unknown key is dropped and must not create a record, as the last check of the
    // test confirms.
    chipsOther.K(kStranger).I(5);
    rig.Send(ChipsUpdate, chipsOther);
    rank.I(17);
    rig.Send(OwnRankValue, rank);
    balance.I(900);
    rig.Send(BalanceUpdate, balance);
    EXPECT_EQ(-250, rig.User(kA)->chips);
    EXPECT_EQ(42, rig.User(kA)->popupValue);
    EXPECT_EQ(17, rig.lobby->GetOwnUser()->totalRank);
    EXPECT_EQ(900, rig.app.balance);
    EXPECT_EQ(nullptr, rig.User(kStranger));
}

// ---- blocks

TEST_F(Room, BlockNoticesKeepEveryCopyAndIgnoreUnlistedUsers) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    Msg by;
    by.K0(kA);
    rig.Send(BlockedBy, by);
    rig.Send(BlockedBy, by);
    Msg stranger;
    stranger.K0(kStranger);
    rig.Send(BlockedBy, stranger);
    ASSERT_EQ(2, rig.app.blockedBy.GetSize());
    EXPECT_TRUE(*rig.app.blockedBy.GetAt(1) == kA) << "word0 first";
    Msg unblocked;
    // Removes one entry, not all that match: the two notices left two copies of kA and this takes
    // the number to 1.
    unblocked.K0(kA);
    rig.Send(UnblockedBy, unblocked);
    EXPECT_EQ(1, rig.app.blockedBy.GetSize());
}

// ---- tables

TEST_F(Room, TablesSnapshotSeatsListedUsersAndSetsEachNamedTablesState) {
    // kA is listed as playing and kB as seated, but no table holds them yet. Users and tables come
    // together only when the snapshot arrives.
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 2, 0}, {kB, 1, 0}, {kC, 0, 0}});
    Msg seated;
    seated.I(9).K(kC).S(u"C").I(1);
    rig.Send(UserSat, seated); // table 9: the snapshot does not name it
    Msg m;
    m.I(2);
    m.I(3).I(2).K(kA).K(kOwn); // playing
    // The key must still be read for a table that does not exist. If it were left unread, the
    // waiting group after it would start in the wrong place.
    m.I(99).I(1).K(kB);        // no such table: read past
    m.I(2);
    m.I(5).I(2).K(kB).K(kStranger); // waiting, one key unknown
    m.I(7).I(0);                    // waiting with nobody
    // A users list and a user sitting down are not enough to make the room ready; the snapshot
    // does that.
    EXPECT_EQ(0, rig.lobby->IsRoomReady());
    rig.Send(TablesSnapshot, m);
    EXPECT_EQ(1, rig.lobby->IsRoomReady());
    EXPECT_EQ(RoomTablePlaying, rig.Table(3)->state);
    EXPECT_EQ(2, rig.Table(3)->GetUserCount());
    EXPECT_EQ(3, rig.User(kA)->tableId);
    EXPECT_EQ(RoomTableWaiting, rig.Table(5)->state);
    EXPECT_EQ(1, rig.Table(5)->GetUserCount());
    // A table in the waiting group is marked by who ends up sitting there, so one with no users is
    // empty and not waiting.
    EXPECT_EQ(RoomTableEmpty, rig.Table(7)->state);
    EXPECT_EQ(1, rig.Table(9)->GetUserCount()) << "a table the snapshot does not name keeps its users";
    EXPECT_EQ(RoomTableWaiting, rig.Table(9)->state);
    EXPECT_EQ("5 102 103 101 ", RowOrder(rig)) << "sorted: own, seated, idle, playing";
}

TEST_F(Room, SittingAndStandingAtTheOwnTablePlayTheSeatSound) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    rig.Take();
    // The pointer identifies the sound, which lets the audio record below show which sound was
    // played and not just how many.
    void* seatSound = rig.lobby->GetSounds()->GetSound(LobbyUI::kSoundSeat);
    ASSERT_NE(nullptr, seatSound);
    Msg own;
    own.I(2).K(kOwn).S(u"Me").I(0);
    rig.Send(UserSat, own);
    EXPECT_EQ(std::vector<void*>{seatSound}, rig.engine.audio.sounds);
    EXPECT_EQ(RoomTableWaiting, rig.Table(2)->state);
    EXPECT_EQ(1, rig.lobby->GetOwnUser()->status);
    EXPECT_TRUE(rig.Take(UserInfoRequest).empty()) << "the own information is there";

    Msg other;
    other.I(2).K(kA).S(u"Anna").I(3);
    rig.Send(UserSat, other);
    EXPECT_EQ(2u, rig.engine.audio.sounds.size());
    EXPECT_EQ(3, rig.User(kA)->seat);
    // The users list already asked for each row's information and cleared the flag, so taking a
    // seat has nothing left to ask for.
    EXPECT_TRUE(rig.Take(UserInfoRequest).empty()) << "the users list asked for Anna already";

    Msg entered;
    entered.K(kC).S(u"Cy").S(u"");
    rig.Send(UserEntered, entered);
    EXPECT_EQ(1u, rig.Take(UserInfoRequest).size());
    Msg newcomer;
    // kC sits at table 8, which is not the own table, so this must add no sound. The later total
    // of three counts the own user sitting, kA sitting and the own user standing.
    newcomer.I(8).K(kC).S(u"Cy").I(0);
    rig.Send(UserSat, newcomer);
    std::vector<Sent> asked = rig.Take(UserInfoRequest);
    ASSERT_EQ(1u, asked.size()) << "an entry's request leaves the flag: asked again when seated";
    EXPECT_EQ("103 ", Keys(RequestKeys(asked[0])));

    Msg elsewhere;
    elsewhere.I(6).K(kB).S(u"B").I(0); // not listed: nothing
    rig.Send(UserSat, elsewhere);
    EXPECT_EQ(0, rig.Table(6)->GetUserCount());

    Msg stood;
    stood.I(2).K(kOwn);
    rig.Send(UserStood, stood);
    // The sound depends on the own user's tableId, which standing up sets to -1. Clearing it first
    // would leave nothing to compare the table with, and the sound would be missed.
    EXPECT_EQ(3u, rig.engine.audio.sounds.size()) << "played before the own user stands up";
    EXPECT_EQ(-1, rig.lobby->GetOwnUser()->seat);
    EXPECT_EQ(0, rig.lobby->GetOwnUser()->status);
    EXPECT_EQ(-1, rig.lobby->GetOwnUser()->tableId);
    // kA is still sitting at table 2, so it goes on waiting. It turns empty when the last user
    // stands up.
    EXPECT_EQ(RoomTableWaiting, rig.Table(2)->state);
    Msg last;
    last.I(2).K(kA);
    rig.Send(UserStood, last);
    EXPECT_EQ(3u, rig.engine.audio.sounds.size()) << "no longer the own table";
    EXPECT_EQ(RoomTableEmpty, rig.Table(2)->state);
}

TEST(LobbySounds, NoAudioDeviceNoSounds) {
    LobbyRig rig;
    // Set before Activate, because the lobby gets its sounds while it starts.
    rig.engine.hasAudio = false;
    rig.Activate();
    EXPECT_EQ(nullptr, rig.lobby->GetSounds());
    Msg own;
    own.I(2).K(kOwn).S(u"Me").I(0);
    // Sitting down here would normally play the seat sound, so this is the path that must cope
    // with a null sound manager. No users list is sent first: the own user can be seated without
    // one.
    rig.Send(UserSat, own);
    EXPECT_EQ(1, rig.Table(2)->GetUserCount());
}

TEST_F(Room, TablePlayingAndWaitingSetStatusesAndTheTableState) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    Msg playing;
    playing.I(4).I(2).K(kA).K(kStranger);
    rig.Send(TablePlaying, playing);
    EXPECT_EQ(RoomUserPlaying, rig.User(kA)->status);
    EXPECT_EQ(RoomTablePlaying, rig.Table(4)->state);
    Msg waiting;
    // Only users named in the message change. The table goes back to waiting although its one
    // named key is unknown, and kA, who is not named, keeps the playing status.
    waiting.I(4).I(1).K(kStranger);
    rig.Send(TableWaiting, waiting);
    EXPECT_EQ(RoomTableWaiting, rig.Table(4)->state);
    EXPECT_EQ(RoomUserPlaying, rig.User(kA)->status);
    Msg nowhere;
    // With no such table the whole message is ignored, including the new status for the listed kA.
    nowhere.I(400).I(1).K(kA);
    rig.Send(TableWaiting, nowhere);
    EXPECT_EQ(RoomUserPlaying, rig.User(kA)->status);
}

TEST_F(Room, JoinRepliesSeatOrNoteARefusal) {
    struct Case {
        int result;
        int status;
        // A running total, as the three replies go to the same room. The last case adds no line of
        // its own: the 1 is still the refusal's.
        int lines;
    } cases[] = {{5, 0, 0}, {-2, 0, 1}, {0, 1, 1}};
    for (const Case& c : cases) {
        Msg m;
        m.I(c.result).I(0);
        rig.Send(JoinTableReply, m);
        EXPECT_EQ(c.status, rig.lobby->GetOwnUser()->status) << c.result;
        EXPECT_EQ(c.lines, rig.lobby->GetInfoLog().GetSize()) << c.result;
    }
    EXPECT_EQ(rig.Ui(26), rig.LastLine());
}

// One start message and whether it takes the lobby out of the active state.
struct GameStartCase {
    const char* what;
    int tableId;
    std::vector<UserKey> players;
    int handsOver;
};

TEST(LobbyGameStart, HandsOverOnlyForTheOwnTableAndPastUnlistedPlayers) {
    const GameStartCase cases[] = {
        {"one player only", 3, {kOwn}, 0},
        {"no such table", 77, {kOwn, kA}, 0},
        {"another table", 4, {kB, kC}, 0},
        {"own table", 3, {kOwn, kA}, 1},
        {"an unlisted player first", 3, {kStranger, kOwn, kA}, 1},
    };
    for (const GameStartCase& c : cases) {
        // A hand-over starts the fade out and ends the active state, so the next case cannot go on
        // with the same lobby.
        LobbyRig rig;
        rig.Activate();
        SendUsers(rig, {{kOwn, 1, 0}, {kA, 1, 1}, {kB, 1, 0}, {kC, 1, 1}});
        Msg snap;
        // No playing tables and two waiting ones: the own user and kA at table 3, kB and kC at
        // table 4.
        snap.I(0).I(2).I(3).I(2).K(kOwn).K(kA).I(4).I(2).K(kB).K(kC);
        rig.Send(TablesSnapshot, snap);
        Msg m;
        m.I(c.tableId).I((int)c.players.size());
        for (const UserKey& k : c.players)
            m.K(k).S(u"Renamed");
        rig.Send(GameStart, m);
        EXPECT_EQ(c.handsOver ? LobbyUI::kFadingOut : LobbyUI::kActive, rig.lobby->GetState()) << c.what;
        if (c.handsOver) {
            EXPECT_EQ(3, rig.app.tableId) << c.what;
        }
        // A start counts when it names at least two players and a table that exists; 77 does not.
        // Being applied is separate from handing over: the start at table 4 renames its players
        // and sets them playing, yet the lobby stays active.
        const bool applied = c.players.size() >= 2 && c.tableId < 40;
        for (const UserKey& k : c.players) {
            RoomUser* u = rig.User(k);
            // The unlisted player has no record to check. It comes first in its case to show that
            // the players after it are still read and applied.
            if (!u) continue;
            EXPECT_EQ(applied ? RoomUserPlaying : RoomUserSeated, u->status) << c.what;
            // No user information was sent, so a start that was not applied leaves the name at
            // "?".
            EXPECT_EQ(applied ? "Renamed" : "?", U8(u->name)) << c.what;
        }
        if (applied) {
            EXPECT_EQ(RoomTablePlaying, rig.Table(c.tableId)->state) << c.what;
        }
    }
}

// ---- chat

TEST_F(Room, ChatLinesByKindAndSubKind) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 1, 0}, {kB, 0, 0}});
    SendName(rig, kA, u"Anna");
    SendName(rig, kB, u"Bert");
    Msg snap;
    // Puts kA at table 4. Tables are numbered from one in the lines, so invitations from Anna show
    // 5, while Bert with tableId -1 shows 0.
    snap.I(0).I(1).I(4).I(1).K(kA);
    rig.Send(TablesSnapshot, snap);
    const UserKey none(-1, -1);
    struct Case {
        // Sub-kind 0 shows the text that was sent. For 1 to 3 the line uses a fixed text of the
        // lobby instead, which is why those cases send a single space. Sub-kinds -1 and 4 and kind
        // 5 give no line.
        int kind, sub;
        const char16_t* text;
        const char16_t* claimedName;
        UserKey sender, target;
        std::string line; // empty: no line
        int lineKind;
    } cases[] = {
        {2, 0, u"hi all", u"Anna", kA, none, "[Anna]hi all", 2},
        {3, 0, u"x", u"Anna", kA, none, "[Anna]x", 3},
        {2, 2, u" ", u"Anna", kA, none, "[Anna]" + rig.Ui(44), 2},
        {3, 3, u" ", u"Anna", kA, none, "[Anna]" + rig.Ui(50), 3},
        {1, 1, u" ", u"Anna", kA, kOwn, "[Anna]" + rig.Ui(38), 1},
        {1, 0, u"psst", u"Anna", kA, kB, "[" + rig.Ui(119) + " Bert]psst", 1},
        {1, 0, u"psst", u"Anna", kA, kStranger, "[Anna]psst", 1},
        {2, 4, u"x", u"Anna", kA, none, "", 0},
        {2, -1, u"x", u"Anna", kA, none, "", 0},
        {5, 0, u"x", u"Anna", kA, none, "", 0},
        // The sender's name is the one the room knows for its key; the message's own name only for a
        // stranger.
        {2, 0, u"I am Bert", u"Bert", kA, none, "[Anna]I am Bert", 2},
        {2, 0, u"hello", u"Guest", kStranger, none, "[Guest]hello", 2},
        // Invitations: to the own user with the sender's table number, to another user, from a stranger.
        {4, 1, u" ", u"Anna", kA, kOwn, "[Anna]" + rig.Ui(27) + "5", 4},
        {4, 1, u" ", u"Anna", kA, kB, "[Anna]" + rig.Ui(28) + "[Bert]" + rig.Ui(29) + "5", 4},
        {4, 1, u" ", u"Bert", kB, kOwn, "[Bert]" + rig.Ui(27) + "0", 4},
        {4, 1, u" ", u"Guest", kStranger, kOwn, "[Guest]" + rig.Ui(27), 4},
        {4, 1, u" ", u"Anna", kA, kStranger, "[Anna]", 4},
    };
    for (const Case& c : cases) {
        // The log keeps growing over the cases, so each one is judged by the difference. The old
        // size is also the index of the new line.
        const int before = rig.lobby->GetInfoLog().GetSize();
        Msg m;
        m.I(c.kind).I(c.sub).S(c.text).S(c.claimedName).K(c.sender).K(c.target);
        rig.Send(ChatMessage, m);
        if (c.line.empty()) {
            EXPECT_EQ(before, rig.lobby->GetInfoLog().GetSize()) << c.kind << "/" << c.sub;
            continue;
        }
        ASSERT_EQ(before + 1, rig.lobby->GetInfoLog().GetSize()) << c.line;
        EXPECT_EQ(c.line, rig.LastLine());
        EXPECT_EQ(c.lineKind, rig.lobby->GetInfoLog().GetAt(before)->kind) << c.line;
    }
}

TEST(LobbyChat, APrivateLineToAnotherUserEndsWithTheTailInLanguageTwo) {
    LobbyRig rig;
    rig.app.language = 2;
    rig.Activate();
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}, {kB, 0, 0}});
    SendName(rig, kB, u"Bert");
    Msg m;
    m.I(1).I(0).S(u"hey").S(u"A").K(kA).K(kB);
    rig.Send(ChatMessage, m);
    EXPECT_EQ("[" + rig.Ui(119) + " Bert " + rig.Ui(120) + "]hey", rig.LastLine());
}

TEST_F(Room, LinesFromBlockedSendersAreDropped) {
    SendUsers(rig, {{kOwn, 0, 0}, {kA, 0, 0}});
    // The key is added after the users list, so kA's record has no blocked mark yet. The lines
    // must be dropped by comparing the sender with the application's own list.
    rig.app.blockedUsers.Add(1);
    *rig.app.blockedUsers.GetAt(0) = kA;
    Msg m;
    m.I(2).I(0).S(u"spam").S(u"Anna").K(kA).K(UserKey(-1, -1));
    rig.Send(ChatMessage, m);
    Msg invite;
    invite.I(4).I(1).S(u" ").S(u"Anna").K(kA).K(kOwn);
    rig.Send(ChatMessage, invite);
    EXPECT_EQ(0, rig.lobby->GetInfoLog().GetSize());
}

// ---- ping, pages, ranks, exchange

TEST_F(Room, APingIsEchoedByteForByte) {
    // An empty payload, one whose length is no multiple of four, and one with a zero between high
    // bytes. A reply that was rebuilt from ints or a string would not give these back unchanged.
    const std::vector<std::vector<unsigned char>> payloads = {{}, {1, 2, 3, 4, 5}, {0xFF, 0, 0xFE}};
    for (const auto& p : payloads) {
        rig.SendBytes(Ping, p);
        std::vector<Sent> sent = rig.Take(Pong);
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(p, sent[0].payload);
    }
}

TEST(LobbyPing, WithoutAConnectionNothingIsSent) {
    LobbyRig rig;
    // Removed before Start, so the lobby never has a connection. The ping is then handed over by
    // Deliver, and Poll comes before the last check so that a reply, if there were one, would be
    // seen.
    rig.app.connection = nullptr;
    rig.Start();
    rig.Tick(60);
    Msg m;
    m.I(1);
    EXPECT_EQ(0, rig.Deliver(Ping, m));
    rig.server->Poll();
    EXPECT_TRUE(rig.Take().empty());
}

TEST_F(Room, PageAddressesFromTheServerAreKeptOnlyInTheirPlainForm) {
    const char16_t* port = AppData::DefaultServerUrl(); // ends with its port
    // A notice must be an http address, in either case, with a host after it and no line break. A
    // path is judged by what it would do when appended: after a bare host ".evil.example/p" would
    // lengthen the host name, and after a port "80/x" would add digits to it. A leading "/" or "?"
    // ends that part, and a relative path is fine once the server address ends in a slash.
    struct Case {
        const char16_t* server;
        const char16_t* notice;
        const char16_t* path;
        const char* keptNotice;
        const char* keptPath;
    } cases[] = {
        {port, u"http://pages.example/notice", u"/rank/top.html", "http://pages.example/notice",
         "/rank/top.html"},
        {port, u"HTTP://pages.example/n", u"/p?x=1", "HTTP://pages.example/n", "/p?x=1"},
        {port, u"file\\C:\\x", u"@evil/p", "", ""},
        {port, u"https://pages.example/n", u"//evil/p", "", ""},
        {port, u"javascript:x", u"http://evil/p", "", ""},
        {port, u"http://", u"..\\x", "", ""},
        {port, u"http://a\nb", u"p:80/x", "", ""},
        {port, u"", u"", "", ""},
        // Appended to an address that ends with its host or port, a path must start one of its own.
        {port, u"", u"rank/top.html", "", ""},
        {port, u"", u"80/x", "", ""},
        {port, u"", u"?page=rank", "", "?page=rank"},
        {u"http://game.example", u"", u".evil.example/p", "", ""},
        {u"http://game.example", u"", u"/p", "", "/p"},
        {u"http://game.example/pages/", u"", u"rank/top.html", "", "rank/top.html"},
    };
    for (const Case& c : cases) {
        // Set before the message is sent, because the path is checked against the current server
        // address. The cases share one lobby, so an empty result after a kept one also shows that
        // a refused value clears the old one.
        rig.app.serverUrl = c.server;
        Msg m;
        m.S(c.notice).S(c.path);
        rig.Send(PagesInfo, m);
        EXPECT_EQ(c.keptNotice, U8(rig.app.noticePageUrl)) << U8(TOVString(c.notice));
        EXPECT_EQ(c.keptPath, U8(rig.app.serverPagePath))
            << U8(TOVString(c.server)) << " + " << U8(TOVString(c.path));
    }
}

TEST_F(Room, RankRowsAreClampedAndKeptEscapedForThePage) {
    Msg m;
    for (int i = 0; i < 15; ++i)
        m.I(9).S(i == 0 ? u"<a href=x>y</a>" : u"Ann & Bo").I(i == 0 ? 1234567 : i == 1 ? -1000000 : i * 10);
    rig.Send(RankList, m);
    EXPECT_EQ("&lt;a href=x&gt;y&lt;/a&gt;", U8(rig.lobby->GetRankRow(0).name));
    EXPECT_EQ("Ann &amp; Bo", U8(rig.lobby->GetRankRow(14).name));
    EXPECT_EQ("999999", U8(rig.lobby->GetRankRow(0).score));
    EXPECT_EQ("-999999", U8(rig.lobby->GetRankRow(1).score));
    EXPECT_EQ("140", U8(rig.lobby->GetRankRow(14).score));

    // A list cut in its third row changes the first two rows only.
    Msg cut;
    // Two whole rows and then only the first int of a third. A row is replaced when all of it
    // could be read, so row 2 keeps its name from the full list.
    cut.I(0).S(u"New").I(1).I(0).S(u"Newer").I(2).I(0);
    rig.Send(RankList, cut);
    EXPECT_EQ("New", U8(rig.lobby->GetRankRow(0).name));
    EXPECT_EQ("Newer", U8(rig.lobby->GetRankRow(1).name));
    EXPECT_EQ("Ann &amp; Bo", U8(rig.lobby->GetRankRow(2).name));
}

TEST_F(Room, AnExchangeResultCarriesValuesOnlyForZeroAndOne) {
    // An open exchange form whose submit key went off when it sent the request.
    DUVUCNode* form = DUVUCNode::Create(rig.lobby->GetUiEngine());
    DUVUCNode* submit = DUVUCNode::Create(rig.lobby->GetUiEngine());
    ASSERT_TRUE(form && submit);
    form->id = LobbyUI::kExchangeFormType;
    submit->id = LobbyUI::kExchangeSubmitNode;
    form->AddChild(submit);
    // The form has to hang below the root node, since the lobby finds the form and its submit key
    // by their ids when a result arrives.
    ASSERT_EQ(1, rig.lobby->GetUiEngine()->GetRootNode()->AddChild(form));
    submit->SetEnabled(0);

    rig.app.balance = 50;
    rig.lobby->GetOwnUser()->chips = 60;
    Msg other;
    other.I(2).I(111).I(222); // k 2: the two ints are not part of it
    rig.Send(ExchangeResult, other);
    EXPECT_EQ(50, rig.app.balance);
    EXPECT_EQ(60, rig.lobby->GetOwnUser()->chips);
    EXPECT_EQ(1, submit->IsEnabled()) << "whatever the result, the form may send again";
    // Switched off again so that the second result has to switch it on by itself; otherwise the
    // last check would pass on the effect of the first.
    submit->SetEnabled(0);
    Msg done;
    // After the result come the new balance and then the new chips. Both replace the old values of
    // 50 and 60 and are not added to them.
    done.I(1).I(300).I(400);
    rig.Send(ExchangeResult, done);
    EXPECT_EQ(300, rig.app.balance);
    EXPECT_EQ(400, rig.lobby->GetOwnUser()->chips);
    EXPECT_EQ(1, submit->IsEnabled());
}
