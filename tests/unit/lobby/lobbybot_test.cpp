// The room auto-pilot of bot mode: which table it opens or joins, when, and what it never picks.
#include <gtest/gtest.h>

#include <set>

#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

// A bot lobby, active and logged in, with the settings changed as given; the room is the test's.
struct BotRig {
    LobbyRig rig;
    // Bot mode and the settings are in place before the lobby is activated, and the seed before
    // the login, so the draws behind later choices can be repeated from run to run.
    explicit BotRig(std::initializer_list<std::pair<int, int>> settings = {}) {
        rig.app.botMode = 1;
        for (auto& s : settings)
            rig.app.botSettings[s.first] = s.second;
        rig.Activate();
        rig.lobby->SetBotSeed(1234);
        rig.Login();
    }
    // The selected row shows what the bot clicked; it is 0 as long as nothing was clicked.
    int Selected() { return rig.lobby->GetTablesGrid()->GetItemIndex(); }
};

// Bob waits alone at table 1, Cara alone at table 5; Dan and Ivy idle; table 3 full and playing.
std::vector<Person> TwoLoneRoom() {
    // After the name come status, table and seat. Someone idle has -1 for both table and seat.
    return {{kBob, u"Bob", 1, 1, 0},  {kCara, u"Cara", 1, 5, 0}, {kDan, u"Dan", 0, -1, -1},
            {kIvy, u"Ivy", 0, -1, -1}, {kEve, u"Eve", 2, 3, 0},  {kFinn, u"Finn", 2, 3, 1},
            {kGus, u"Gus", 2, 3, 2},   {kHal, u"Hal", 2, 3, 3}};
}

} // namespace

TEST(LobbyBot, PickBotTableChoosesAmongTheFirstMatchingRowsOnly) {
    // The huge minimum pauses keep the bot's own decisions out of the way while the test calls
    // PickBotTable directly.
    BotRig b({{AppData::kBotRoomMinStayWhenIdle, 100000}, {AppData::kBotRoomMinStayOnTable, 100000}});
    // Tables 1, 4, 6 and 9 hold one user each and table 2 holds two, so the first empty rows are
    // 0, 3 and 5.
    b.rig.Room({{kBob, u"Bob", 1, 1, 0}, {kCara, u"Cara", 1, 4, 0}, {kDan, u"Dan", 1, 6, 0},
                {kIvy, u"Ivy", 1, 9, 0}, {kEve, u"Eve", 1, 2, 0}, {kFinn, u"Finn", 1, 2, 1}});
    struct Case {
        int users, range;
        std::set<int> allowed;
    } cases[] = {
        {1, 0, {1, 4, 6}},    // range 0 counts as 2: three candidates
        {1, 3, {1, 4, 6, 9}}, // every lone table
        {2, 5, {2}},
        {0, 2, {0, 3, 5}}, // the first three empty rows
        {3, 10, {-2}},     // nothing fits
    };
    // The range is the last candidate's index, not a count: range 2 allows three rows and range 3
    // allows four. -2 is the answer when no table has the wanted number of users.
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most four candidates, 200 draws are ample to meet each of them, so the set must
        // match exactly and not just stay within the allowed rows.
        for (int i = 0; i < 200; ++i)
            seen.insert(b.rig.lobby->PickBotTable(c.users, c.range));
        EXPECT_EQ(c.allowed, seen) << c.users << " users, range " << c.range;
    }
}

TEST(LobbyBot, FewIdleUsersAndNoWaitingTableChooseNothingAndTakeTheIdlePause) {
    BotRig b;
    b.rig.Room({{kDan, u"Dan", 0, -1, -1}}); // two idle users with the own one
    const int countdown = b.rig.lobby->GetBotCountdown();
    EXPECT_GE(countdown, 90);
    EXPECT_LT(countdown, 190);
    EXPECT_EQ(0, b.Selected()) << "nothing clicked";
    // The countdown reaches 0 without a decision; the tick after that decides and sets a new
    // pause.
    b.rig.Tick(countdown);
    EXPECT_EQ(0, b.rig.lobby->GetBotCountdown()) << "the next decision comes on the following tick";
    b.rig.Tick();
    EXPECT_GE(b.rig.lobby->GetBotCountdown(), 90);
    EXPECT_TRUE(b.rig.Take(JoinTableRequest).empty());
}

TEST(LobbyBot, JoinsTheLoneTableWithTheSecondClickOfTheNextDecision) {
    // One table waits (between the bounds), four idle users: the idle-users step joins (create chance 0).
    BotRig b({{AppData::kBotRoomMaxIdlePercentCreate, 0}});
    // The fourth idle user is the bot itself.
    b.rig.Room({{kBob, u"Bob", 1, 1, 0}, {kDan, u"Dan", 0, -1, -1}, {kIvy, u"Ivy", 0, -1, -1},
                {kEve, u"Eve", 0, -1, -1}});
    EXPECT_EQ(1, b.Selected()) << "the first click selects Bob's table";
    const int countdown = b.rig.lobby->GetBotCountdown();
    EXPECT_GE(countdown, 90);
    EXPECT_LT(countdown, 190) << "the stay-on-table pause";
    // Running the pause down to 0 must not send anything yet. The join goes out one tick later,
    // when the bot clicks the table it had already selected.
    b.rig.Tick(countdown);
    EXPECT_TRUE(b.rig.Take(JoinTableRequest).empty());
    b.rig.Tick();
    std::vector<Sent> joins = b.rig.Take(JoinTableRequest);
    ASSERT_EQ(1u, joins.size());
    // The first int of the request is the table number.
    EXPECT_EQ(1, joins[0].Int(0));
}

TEST(LobbyBot, OpensAnEmptyTableWhenTooFewWait) {
    BotRig b({{AppData::kBotRoomMin1Waiting, 1}, {AppData::kBotRoomMinWaitingPercentCreate, 100}});
    // Two users fill row 0, the row selected at the start. Without a click the selection would
    // stay there and the check for an empty table would fail.
    b.rig.Room({{kEve, u"Eve", 2, 0, 0}, {kFinn, u"Finn", 2, 0, 1}});
    const int row = b.Selected();
    ASSERT_NE(nullptr, b.rig.Table(row));
    EXPECT_EQ(0, b.rig.Table(row)->GetUserCount()) << "row " << row;
    // Table 0 is taken, so the first eleven empty tables are rows 1 to 11.
    EXPECT_LE(row, 11) << "among the first eleven empty tables";
}

TEST(LobbyBot, NeverSitsAtAFullOrBlockedTable) {
    // Many tables wait; the idle bot joins on every draw above 0 (or sits as seated bot below 100).
    BotRig b({{AppData::kBotRoomMaxWaitingPercentIdleJoin, -1}, {AppData::kBotRoomMinStayOnTable, 0},
              {AppData::kBotRoomMaxStayOnTable, 1}});
    UserKey bob = kBob;
    // Bob is blocked by the bot's user and Cara has blocked that user, so each of the two waiting
    // tables is refused for a different direction of blocking.
    int at = b.rig.app.blockedUsers.Add();
    *b.rig.app.blockedUsers.GetAt(at) = bob;
    at = b.rig.app.blockedBy.Add();
    *b.rig.app.blockedBy.GetAt(at) = kCara;
    b.rig.Room(TwoLoneRoom());
    // The pause on a table is cut to almost nothing, so 40 ticks hold many decisions, enough for
    // second clicks on a selected table.
    for (int i = 0; i < 40; ++i) {
        b.rig.Tick();
        EXPECT_TRUE(b.Selected() == 1 || b.Selected() == 5) << b.Selected();
    }
    EXPECT_TRUE(b.rig.Take(JoinTableRequest).empty());
    const std::vector<std::string> log = b.rig.LogTexts();
    // Each line equal to one of the two refusal texts adds 1. At least one must appear, or the
    // missing join requests would only show that the bot never tried.
    int refusals = 0;
    for (const std::string& line : log)
        refusals += line == b.rig.Ui(105) || line == b.rig.Ui(106);
    EXPECT_GT(refusals, 0);
}

TEST(LobbyBot, APlayingBotJoinsOnlyWhenManyTablesWait) {
    BotRig b({{AppData::kBotRoomMaxWaitingPercentNotIdleJoin, 100}, {AppData::kBotRoomMaxIdlePercentCreate, 100}});
    std::vector<Person> room = TwoLoneRoom();
    b.rig.Room(room);
    RoomUser* own = b.rig.lobby->GetOwnUser();
    // Set after Room, so the pause already running was chosen for an idle bot. The next decision,
    // one tick after the countdown ends, is the first one made while playing.
    own->status = RoomUserPlaying;
    b.rig.Tick(b.rig.lobby->GetBotCountdown() + 1);
    EXPECT_TRUE(b.Selected() == 1 || b.Selected() == 5) << "two waiting tables: joins, never opens";

    BotRig few({{AppData::kBotRoomMaxIdlePercentCreate, 100}});
    few.rig.Room({{kBob, u"Bob", 1, 1, 0}, {kDan, u"Dan", 0, -1, -1}, {kIvy, u"Ivy", 0, -1, -1}});
    few.rig.lobby->GetOwnUser()->status = RoomUserPlaying;
    // Read after Room, whose own decision may already have moved the selection; only what the
    // playing bot does from here on counts.
    const int before = few.Selected();
    few.rig.Tick(few.rig.lobby->GetBotCountdown() + 1);
    EXPECT_EQ(before, few.Selected()) << "no idle-users decision for a playing bot";
    EXPECT_GE(few.rig.lobby->GetBotCountdown(), 90);
}

TEST(LobbyBot, AnEmptyPauseRangeFallsBackToTwoHundredFortyTicks) {
    struct Case {
        int lo, hi;
    } cases[] = {{50, 50}, {50, 10}, {0x7FFFFF00, -0x7FFFFFFF}};
    // The ranges are empty, reversed, and so far reversed that hi - lo does not fit an int: in 32
    // bits it would wrap to 257 and look like a valid width. All of them must give lo plus a draw
    // below 240.
    for (const Case& c : cases) {
        BotRig b({{AppData::kBotRoomMinStayWhenIdle, c.lo}, {AppData::kBotRoomMaxStayWhenIdle, c.hi}});
        // Only the bot's own user is in the room, so the pause for idle users applies.
        b.rig.Room({});
        const long long countdown = b.rig.lobby->GetBotCountdown();
        EXPECT_GE(countdown, c.lo);
        EXPECT_LT(countdown, (long long)c.lo + 240);
    }
}

TEST(LobbyBot, NothingRunsWithoutBotMode) {
    LobbyRig rig;
    rig.Activate();
    rig.Login();
    rig.Room(TwoLoneRoom());
    // The default pauses seen above stay below 190 ticks, so 400 ticks would be enough for a
    // decision if the bot were running.
    rig.Tick(400);
    EXPECT_EQ(0, rig.lobby->GetBotCountdown());
    EXPECT_EQ(0, rig.lobby->GetTablesGrid()->GetItemIndex());
}
