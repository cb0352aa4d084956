// The lobby scene's life: what Init builds and sends, the fades, the reports to the owner, Free.
#include <gtest/gtest.h>

#include "duvucnode.h"
#include "duvuwsengine.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "userlistgrid.h"

using namespace lobbyrig;

namespace {

// An accepted login reply: own statistics, chips required, two rates, fee, ten level thresholds.
void AcceptedLogin(Msg& m, int chips, int score, int result = 0) {
    m.I(result).I(11).I(12).I(13).I(chips).I(21).I(22).I(23).I(score).I(1).I(100).I(200).I(5);
    for (int i = 0; i < 10; ++i)
        m.I(i * 1000);
}

} // namespace

TEST(LobbyScene, InitLogsInAndBuildsBothListsWithTheOwnUserSelected) {
    LobbyRig rig;
    rig.Start();
    LobbyUI* lobby = rig.lobby;

    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(RoomLogin, sent[0].code);
    ASSERT_EQ(5, sent[0].Ints());
    EXPECT_EQ(65538, sent[0].Int(0));
    EXPECT_EQ(1, sent[0].Int(1));
    EXPECT_EQ(0, sent[0].Int(2) | sent[0].Int(3) | sent[0].Int(4));
    EXPECT_EQ(PagesRequest, sent[1].code);
    EXPECT_TRUE(sent[1].payload.empty());
    EXPECT_EQ(BalanceRequest, sent[2].code);
    EXPECT_TRUE(sent[2].payload.empty());

    EXPECT_EQ(LobbyUI::kFadingIn, lobby->GetState());
    EXPECT_EQ(40, lobby->GetTablesGrid()->GetItemCount());
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(i, rig.Table(i)->id);
    EXPECT_EQ(0, lobby->GetTablesGrid()->GetItemIndex());
    EXPECT_EQ(1, lobby->GetTablesGrid()->IsFocused());
    ASSERT_EQ(1, lobby->GetUsersGrid()->GetItemCount());
    EXPECT_EQ(0, lobby->GetUsersGrid()->GetItemIndex());
    EXPECT_EQ(0, lobby->GetUsersGrid()->IsFocused());
    ASSERT_NE(nullptr, lobby->GetOwnUser());
    EXPECT_EQ(lobby->GetOwnUser(), lobby->GetUsersGrid()->GetRowUser(0));
    EXPECT_TRUE(lobby->GetOwnUser()->key == LobbyRig::kOwn);
    EXPECT_EQ(0, lobby->GetOwnUser()->ownMarker);
    EXPECT_EQ(2, lobby->GetOwnUser()->GetRefCount()) << "the row, the lobby";
    EXPECT_EQ("    ?", rig.RowLabel(0));
    EXPECT_NE(nullptr, lobby->GetMainForm());
    EXPECT_EQ(6, lobby->GetMenuMode());
    EXPECT_TRUE(lobby->GetTargetKey() == UserKey(-1, -1));
    EXPECT_EQ(1, rig.client->IsRegistered(14));
    EXPECT_EQ(1, rig.client->IsRegistered(0));
    EXPECT_EQ(static_cast<ConnectionStatusObserver*>(lobby), rig.client->GetStatusObserver());
    EXPECT_EQ(std::vector<int>{60}, rig.engine.audio.volumes);
    EXPECT_EQ(1, rig.engine.QueryCount(16255, 259));
    const LobbyLayout::InfoArea& a = lobby->GetLayout()->infoArea;
    EXPECT_EQ(a.x + a.rectX, lobby->GetInfoRect().right);
    EXPECT_EQ(a.y + a.rectY, lobby->GetInfoRect().bottom);
}

TEST(LobbyScene, GetsActiveOnTheTickAfterTheFadeIn) {
    LobbyRig rig;
    rig.Start();
    rig.engine.now = 1000;
    rig.lobby->Update(0);
    EXPECT_EQ(LobbyUI::kFadingIn, rig.lobby->GetState()) << "the fade reports its end one call later";
    rig.engine.now = 1020;
    rig.lobby->Update(0);
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
}

// A message that comes while the lobby fades in waits with the connection and is applied once, later.
TEST(LobbyScene, MessagesDuringTheFadeInAreAppliedOnceWhenActive) {
    LobbyRig rig;
    rig.Start();
    Msg balance;
    balance.I(4321);
    EXPECT_EQ(1, rig.Deliver(BalanceUpdate, balance)) << "offered again later";
    EXPECT_EQ(0, rig.app.balance);
    Msg chat;
    chat.I(2).I(0).S(u"hello").S(u"Ann").K(UserKey(9, 9)).K(UserKey(-1, -1));
    rig.server->Send(BalanceUpdate, balance.s.GetData(), balance.s.GetLength());
    rig.server->Send(ChatMessage, chat.s.GetData(), chat.s.GetLength());
    rig.Tick(10);
    EXPECT_EQ(LobbyUI::kFadingIn, rig.lobby->GetState());
    EXPECT_EQ(0, rig.app.balance);
    EXPECT_EQ(0, rig.lobby->GetInfoLog().GetSize());
    EXPECT_EQ(2, rig.client->GetQueuedCount());
    rig.Tick(50);
    ASSERT_EQ(LobbyUI::kActive, rig.lobby->GetState());
    EXPECT_EQ(4321, rig.app.balance);
    EXPECT_EQ((std::vector<std::string>{"[Ann]hello"}), rig.LogTexts());
    rig.Tick(5);
    EXPECT_EQ(1, rig.lobby->GetInfoLog().GetSize());
    EXPECT_EQ(0, rig.client->GetQueuedCount());
}

TEST(LobbyScene, AnAcceptedLoginFillsTheOwnRecordAndAsksForTheLists) {
    LobbyRig rig;
    rig.Activate();
    rig.Take();
    Msg m;
    AcceptedLogin(m, 5000, 2500);
    rig.Send(RoomLoginReply, m);
    RoomUser* own = rig.lobby->GetOwnUser();
    EXPECT_EQ(11, own->weekCash);
    EXPECT_EQ(13, own->totalCash);
    EXPECT_EQ(5000, own->chips);
    EXPECT_EQ(23, own->totalRank);
    EXPECT_EQ(2500, own->score);
    EXPECT_EQ(3, own->level) << "thresholds 0, 1000, 2000, ...";
    EXPECT_EQ(0, own->infoNeeded);
    EXPECT_EQ(1, rig.app.chipsRequired);
    EXPECT_EQ(100, rig.app.exchangeRate1);
    EXPECT_EQ(200, rig.app.exchangeRate2);
    EXPECT_EQ(5, rig.app.tableFee);
    EXPECT_EQ(9000, rig.app.levelThresholds[9]);
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(UsersRequest, sent[0].code);
    EXPECT_EQ(TablesRequest, sent[1].code);
    EXPECT_EQ(RankRequest, sent[2].code);
    for (const Sent& s : sent)
        EXPECT_TRUE(s.payload.empty());
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
}

// Only -1 refuses; every reply, accepted or refused, starts the room's user count again from 0.
TEST(LobbyScene, EveryLoginResultButMinusOneIsAnAcceptance) {
    struct Case {
        int result;
        int accepted;
    } cases[] = {{0, 1}, {1, 1}, {-2, 1}, {0x7FFFFFFF, 1}, {-1, 0}};
    for (const Case& c : cases) {
        LobbyRig rig;
        rig.Activate();
        Msg users;
        users.I(2).K(LobbyRig::kOwn).I(0).I(0).K(UserKey(8, 8)).I(0).I(0);
        rig.Send(UsersList, users);
        ASSERT_EQ(2, rig.lobby->GetRoomUserCount());
        rig.Take();
        Msg m;
        if (c.accepted) {
            AcceptedLogin(m, 5000, 2500, c.result);
        } else {
            m.I(c.result);
        }
        rig.Send(RoomLoginReply, m);
        EXPECT_EQ(0, rig.lobby->GetRoomUserCount()) << c.result;
        EXPECT_EQ(c.accepted ? 3u : 0u, rig.Take().size())
            << c.result << ": users, tables and ranks asked for";
        EXPECT_EQ(c.accepted ? 5000 : 0, rig.lobby->GetOwnUser()->chips) << c.result;
        EXPECT_EQ(c.accepted ? LobbyUI::kActive : LobbyUI::kFadingOut, rig.lobby->GetState()) << c.result;
    }
}

// A lobby started over is a new room: only the own user, an empty log, the main form alone, the login sent
// again; whatever the last room left (here a refused login that was leaving) is gone.
TEST(LobbyScene, ARestartedRoomIsANewRoomWithWhatWasLoadedKept) {
    LobbyRig rig;
    rig.Activate();
    Msg users;
    users.I(3).K(LobbyRig::kOwn).I(0).I(0).K(UserKey(8, 8)).I(1).I(0).K(UserKey(9, 9)).I(0).I(0);
    rig.Send(UsersList, users);
    rig.lobby->AddInfoLine(4, 0, u"old");
    Msg refused;
    refused.I(-1);
    rig.Send(RoomLoginReply, refused);
    ASSERT_EQ(LobbyUI::kFadingOut, rig.lobby->GetState());
    LobbyLayout* layout = rig.lobby->GetLayout();
    rig.Take();

    ASSERT_EQ(0, rig.lobby->RestartRoom());
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
    EXPECT_EQ(layout, rig.lobby->GetLayout()) << "nothing is read again";
    EXPECT_EQ(1, rig.lobby->GetUsersGrid()->GetItemCount());
    EXPECT_EQ(rig.lobby->GetOwnUser(), rig.lobby->GetUsersGrid()->GetRowUser(0));
    EXPECT_EQ(0, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(0, rig.lobby->GetInfoLog().GetSize());
    EXPECT_EQ(-1, rig.lobby->GetInfoLast());
    int forms = 0;
    for (DUVUCNode* n = rig.lobby->GetUiEngine()->GetRootNode()->GetFirstChild(); n; n = n->GetNext())
        ++forms;
    EXPECT_EQ(1, forms);
    EXPECT_NE(nullptr, rig.OpenForm(LobbyMainForm::kTypeId));
    rig.Tick();
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(RoomLogin, sent[0].code);

    rig.Send(UsersList, users);
    EXPECT_EQ(3, rig.lobby->GetUsersGrid()->GetItemCount());
}

// The screen one tick after the room was started over.
std::vector<unsigned short> RestartedScreen(LobbyRig& rig) {
    EXPECT_EQ(0, rig.lobby->RestartRoom());
    rig.Tick();
    rig.Render();
    TOVCanvas& c = rig.engine.canvas;
    return std::vector<unsigned short>(c.GetPixels(0, 0), c.GetPixels(0, 0) + c.GetWidth() * c.GetHeight());
}

// The tables of the last room do not come along: every table empty with nobody seated, the first row
// selected and shown with the focus, and the screen as a quiet room started over draws it.
TEST(LobbyScene, ARestartedRoomHasItsTablesEmptyAndTheFirstShown) {
    LobbyRig quiet;
    quiet.Activate();
    const std::vector<unsigned short> want = RestartedScreen(quiet);

    LobbyRig rig;
    rig.Activate();
    rig.Room(cast::StandardRoom());
    TableListGrid* tables = rig.lobby->GetTablesGrid();
    const int rows = tables->GetItemCount();
    for (int i = 0; i < rows; ++i)
        rig.Key(KeyDown);
    int x = 0, y = 0;
    rig.UserPoint(0, &x, &y);
    rig.Pointer(x, y);
    ASSERT_GT(tables->GetTopIndex(), 0);
    ASSERT_FALSE(tables->IsFocused());
    RoomUser* bob = rig.User(cast::kBob);
    ASSERT_NE(nullptr, bob);
    ASSERT_EQ(1, bob->tableId);
    bob->AddRef();

    EXPECT_EQ(want, RestartedScreen(rig));
    EXPECT_EQ(-1, bob->tableId) << "unseated as the room ended";
    bob->Release();
    tables = rig.lobby->GetTablesGrid();
    ASSERT_EQ(rows, tables->GetItemCount());
    for (int i = 0; i < rows; ++i) {
        RoomTable* t = tables->GetTable(i);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(i, t->id);
        EXPECT_EQ(RoomTableEmpty, t->state) << i;
        EXPECT_EQ(0, t->GetUserCount()) << i;
    }
    EXPECT_EQ(0, tables->GetItemIndex());
    EXPECT_EQ(0, tables->GetTopIndex());
    EXPECT_TRUE(tables->IsFocused());
    EXPECT_FALSE(rig.lobby->GetUsersGrid()->IsFocused());
}

TEST(LobbyScene, ARefusedLoginLeavesTheRoomAndReportsFourOnce) {
    LobbyRig rig;
    rig.Activate();
    rig.Take();
    Msg m;
    m.I(-1);
    rig.Send(RoomLoginReply, m);
    EXPECT_EQ(LobbyUI::kFadingOut, rig.lobby->GetState());
    EXPECT_EQ(4, rig.lobby->GetExitCode());
    EXPECT_EQ(0, rig.client->IsRegistered(14));
    EXPECT_EQ(0, rig.client->IsRegistered(0));
    EXPECT_TRUE(rig.Take().empty()) << "nothing more is sent";
    // While fading out nothing is polled: a ping now stays unanswered.
    Msg ping;
    ping.I(1);
    rig.Send(Ping, ping);
    rig.Tick(30);
    EXPECT_EQ(LobbyUI::kDone, rig.lobby->GetState());
    EXPECT_EQ(std::vector<int>{4}, rig.owner.reports);
    EXPECT_EQ(4, rig.lobby->GetFinishedCode());
    rig.Tick(30);
    EXPECT_EQ(std::vector<int>{4}, rig.owner.reports);
}

TEST(LobbyScene, InputReachesTheListsOnlyWhileActive) {
    LobbyRig rig;
    rig.Start();
    rig.lobby->HandleMsg(KeyPress, 5); // down: would move the tables selection by a row
    EXPECT_EQ(0, rig.lobby->GetTablesGrid()->GetItemIndex());
    rig.Tick(60);
    rig.lobby->HandleMsg(KeyPress, 5);
    EXPECT_EQ(2, rig.lobby->GetTablesGrid()->GetItemIndex());
}

TEST(LobbyScene, ASceneDoneGivenToTheLobbySetsItsExitCode) {
    LobbyRig rig;
    rig.Activate();
    rig.lobby->HandleMsg(SceneDone, 5);
    EXPECT_EQ(5, rig.lobby->GetExitCode());
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
}

// The own user's game starts: the lobby stores the table, fades out in 500 ms and reports 1; the
// registrations stay for the table to replace.
TEST(LobbyScene, TheOwnGameStartHandsOverToTheTable) {
    LobbyRig rig;
    rig.Activate();
    Msg users;
    users.I(2).K(LobbyRig::kOwn).I(1).I(0).K(UserKey(8, 8)).I(1).I(1);
    rig.Send(UsersList, users);
    Msg chips;
    chips.K(LobbyRig::kOwn).I(777);
    rig.Send(ChipsUpdate, chips);
    Msg snap;
    snap.I(0).I(1).I(6).I(2).K(LobbyRig::kOwn).K(UserKey(8, 8));
    rig.Send(TablesSnapshot, snap);
    Msg start;
    start.I(6).I(2).K(LobbyRig::kOwn).S(u"Me").K(UserKey(8, 8)).S(u"Bo");
    rig.Send(GameStart, start);
    EXPECT_EQ(LobbyUI::kFadingOut, rig.lobby->GetState());
    EXPECT_EQ(1, rig.lobby->GetExitCode());
    EXPECT_EQ(6, rig.app.tableId);
    EXPECT_EQ(777, rig.app.tableChips);
    EXPECT_EQ(1, rig.client->IsRegistered(14));
    // While fading out no input reaches the lists and the connection is not polled; once done it is again.
    const int selected = rig.lobby->GetTablesGrid()->GetItemIndex();
    rig.lobby->HandleMsg(KeyPress, 5);
    EXPECT_EQ(selected, rig.lobby->GetTablesGrid()->GetItemIndex());
    Msg ping;
    ping.I(9);
    rig.server->Send(Ping, ping.s.GetData(), ping.s.GetLength());
    rig.Take();
    rig.Tick(24);
    EXPECT_TRUE(rig.owner.reports.empty());
    EXPECT_TRUE(rig.Take(Pong).empty());
    rig.Tick(3);
    EXPECT_EQ(std::vector<int>{1}, rig.owner.reports);
    EXPECT_EQ(LobbyUI::kDone, rig.lobby->GetState());
    rig.Tick();
    EXPECT_EQ(1u, rig.Take(Pong).size()) << "the ping that waited is answered once the lobby is done";
    EXPECT_EQ(std::vector<int>{1}, rig.owner.reports) << "reported once";
}

TEST(LobbyScene, FreeDropsEveryRecordAndDetachesFromTheConnection) {
    LobbyRig rig;
    rig.Activate();
    Msg users;
    users.I(3).K(LobbyRig::kOwn).I(0).I(0).K(UserKey(1, 1)).I(1).I(0).K(UserKey(2, 2)).I(0).I(0);
    rig.Send(UsersList, users);
    Msg snap;
    snap.I(0).I(1).I(3).I(1).K(UserKey(1, 1));
    rig.Send(TablesSnapshot, snap);
    RoomUser* seated = rig.User(UserKey(1, 1));
    seated->AddRef(); // to see the lobby's references go
    EXPECT_EQ(3, seated->GetRefCount()) << "row, table, test";
    rig.lobby->Release();
    rig.lobby = nullptr;
    EXPECT_EQ(1, seated->GetRefCount());
    seated->Release();
    EXPECT_EQ(nullptr, rig.client->GetStatusObserver());
}

// A lobby with no package, no Lobby.ini and no fonts still starts, applies messages and draws.
TEST(LobbyScene, StartsAndDrawsWithoutItsFiles) {
    LobbyRig rig;
    rig.SetPackage("");
    std::filesystem::remove(rig.dir / "Lobby.ini");
    rig.engine.hasFonts = false;
    rig.Activate();
    EXPECT_EQ(nullptr, rig.lobby->GetMainForm());
    EXPECT_EQ(40, rig.lobby->GetTablesGrid()->GetItemCount());
    Msg users;
    users.I(2).K(LobbyRig::kOwn).I(0).I(0).K(UserKey(1, 1)).I(0).I(0);
    rig.Send(UsersList, users);
    Msg chat;
    chat.I(2)
        .I(0)
        .S(u"a line that is long enough to need wrapping anywhere")
        .S(u"x")
        .K(UserKey(1, 1))
        .K(UserKey(0, 0));
    rig.Send(ChatMessage, chat);
    rig.Tick(60);
    rig.Render();
    EXPECT_EQ(2, rig.lobby->GetUsersGrid()->GetItemCount());
    // The layout's defaults give the lists no divisor of 0: a right key and a selection change go through.
    rig.lobby->HandleInput(KeyPress, 7);
    rig.lobby->HandleCtrlMsg(nullptr, LobbyUI::kTablesGridId, 0);
    rig.Tick();
}

// The lists draw through the main form, the arrows by their keys at the layout's points.
TEST(LobbyScene, DrawsTheArrowsOfEachListByFocusAndScrolling) {
    LobbyRig rig;
    rig.Activate();
    rig.Tick(20); // the main form has slid in
    rig.Render();
    const LobbyLayout::TableList& tl = rig.lobby->GetLayout()->tableList;
    const LobbyLayout::UserList& ul = rig.lobby->GetLayout()->userList;
    auto colourOf = [&](unsigned int key) { return rig.lobby->GetImage(key)->GetPixels()[0]; };
    TOVCanvas& c = rig.engine.canvas;
    // 40 tables do not fit: the focused tables list can scroll down, not up; the users list neither.
    EXPECT_EQ(colourOf(0x61B59977), c.GetPixel(tl.arrows.upX + 1, tl.arrows.upY + 1));
    EXPECT_EQ(colourOf(0x2222FE87), c.GetPixel(tl.arrows.downX + 1, tl.arrows.downY + 1));
    EXPECT_EQ(colourOf(0x61B59977), c.GetPixel(ul.arrows.upX + 1, ul.arrows.upY + 1));
    EXPECT_EQ(colourOf(0xE7D06754), c.GetPixel(ul.arrows.downX + 1, ul.arrows.downY + 1));
    // The selected table's halo lies under its number.
    TOVRect cell = rig.lobby->GetTablesGrid()->GetViewRect(0);
    EXPECT_EQ(colourOf(0x0FFB08ED), c.GetPixel(tl.x + cell.left + tl.offsetHaloX + 1, tl.y + cell.top + 1));
}

TEST(LobbyScene, BotModeDrawsTheOwnKeysFirstWordOverTheLists) {
    LobbyRig rig;
    rig.app.botMode = 1;
    rig.Activate();
    rig.Tick(20);
    rig.Render();
    int lit = 0;
    for (int y = 10; y < 19; ++y)
        for (int x = 10; x < 16; ++x)
            lit += rig.engine.canvas.GetPixel(x, y) == 0xFFFF;
    EXPECT_GT(lit, 3) << "the digit 5 in white at (10, 10)";
}
