// The seat snapshot: the own user at display seat 0 wherever the server seats it, a snapshot without the own
// key, cut and hostile snapshots, and what the table accepts, defers and drops meanwhile.
#include <gtest/gtest.h>

#include "tablerig.h"
#include "tableuser.h"

using namespace tablerig;

namespace {

const UserKey kDan(4004, 7);

struct SeatRow {
    int ownServerSeat; // -1: the snapshot does not hold the own key
    const char* shown; // names by display seat 0..3, '-' for an empty seat
};

std::ostream& operator<<(std::ostream& o, const SeatRow& r) {
    return o << "own server seat " << r.ownServerSeat;
}

class SnapshotRotation : public ::testing::TestWithParam<SeatRow> {};

// Server seats hold A, B, C and the own user (or Dan) at ownServerSeat; seat 2 is empty when the own user
// sits elsewhere, to show that empty seats rotate too.
TEST_P(SnapshotRotation, TheOwnSeatIsDisplaySeatZero) {
    const SeatRow& row = GetParam();
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    std::vector<SeatSpec> seats = {{TableRig::kAnn, u"A", 1, u"a.img"},
                                   {TableRig::kBob, u"B", 2, u""},
                                   {UserKey(), u"", 0, u""},
                                   {TableRig::kCara, u"C", 3, u""}};
    if (row.ownServerSeat >= 0)
        seats[row.ownServerSeat] = {TableRig::kOwn, u"Me", 4, u""};
    else
        seats[2] = {kDan, u"D", 5, u""};
    rig.Seats(seats);
    std::string shown;
    for (int d = 0; d < 4; ++d) {
        TableUser* u = rig.Seat(d);
        shown += u->key.word0 ? scenerig::U8(u->name) : std::string("-");
        EXPECT_EQ(u->key.word0 ? TableUser::kSeatedFromSnapshot : 0, u->seated) << d;
    }
    EXPECT_EQ(row.shown, shown);
    rig.Tick();
    EXPECT_EQ(std::vector<int>{SceneGoOn}, rig.owner.reports) << "on the Update after the one that applied it";
}

INSTANTIATE_TEST_SUITE_P(
    EveryServerSeat, SnapshotRotation,
    ::testing::Values(SeatRow{0, "MeB-C"}, SeatRow{1, "Me-CA"}, SeatRow{2, "MeCAB"}, SeatRow{3, "MeAB-"},
                      // without the own key the server's seat 0 is shown at the bottom
                      SeatRow{-1, "ABDC"}));

TEST(Snapshot, OwnKeyTwiceTakesTheLastSeatAndNamesAreWhatTheServerSent) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.Seats({{TableRig::kOwn, u"Me", 4, u""},
               {TableRig::kAnn, u"Ann", 0, u""},
               {TableRig::kOwn, u"Me again", 9, u""},
               {TableRig::kBob, u"Bob", 25, u"bob.img"}});
    EXPECT_EQ("Me again", scenerig::U8(rig.Seat(0)->name));
    EXPECT_EQ("bob.img", scenerig::U8(rig.Seat(1)->avatarPath));
    // Levels from the thresholds 0, 10, 20, ...: 25 hands is level 3, 0 hands level 1.
    EXPECT_EQ(3, rig.Seat(1)->level);
    EXPECT_EQ(1, rig.Seat(3)->level);
}

TEST(Snapshot, ChipsCardsAndStatesStayWhenSeatsChange) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.FullTable();
    TableUser* ann = rig.Seat(1);
    ann->chips = 777;
    ann->SetState(TableUser::kStateReady);
    rig.Seats({{TableRig::kOwn, u"Me", 0, u""}, {UserKey(), u"", 0, u""}, {TableRig::kBob, u"Bob", 0, u""},
               {TableRig::kCara, u"Cara", 0, u""}});
    EXPECT_EQ(0, ann->key.word0);
    EXPECT_EQ(0, ann->seated);
    EXPECT_EQ(0, ann->handsPlayed);
    EXPECT_EQ(777, ann->chips);
    EXPECT_EQ(TableUser::kStateReady, ann->state);
    EXPECT_EQ(-1, rig.table->FindSeat(TableRig::kAnn));
}

// Without the own key a stranger sits at the bottom, but stays a stranger.
TEST(Snapshot, AStrangerAtTheBottomIsNotTheOwnUser) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.Seats({{kDan, u"Dan", 0, u""}, {TableRig::kAnn, u"Ann", 0, u""}});
    ASSERT_EQ(0, rig.table->FindSeat(kDan));
    rig.table->actor = kDan;
    EXPECT_EQ(0, rig.table->IsOwnTurn());
    rig.table->actor = UserKey();
    rig.Seat(0)->key = UserKey();
    EXPECT_EQ(0, rig.table->IsOwnTurn()) << "nobody to act and nobody at the bottom is no own turn";
    rig.table->SendChat(u"hi");
    std::vector<Sent> sent = rig.Take(0x100au);
    ASSERT_EQ(1u, sent.size());
    int at = 0;
    EXPECT_EQ(0, sent[0].Int(0));
    EXPECT_EQ(u"hi", sent[0].Str(1, &at));
    EXPECT_EQ(u"Me", sent[0].Str(at, &at));
    EXPECT_EQ(TableRig::kOwn.word1, sent[0].Int(at));
    EXPECT_EQ(TableRig::kOwn.word0, sent[0].Int(at + 1));
}

TEST(Snapshot, ACutSnapshotChangesNothingAtAnyLength) {
    Msg whole;
    TableRig::SeatsMsg(whole, {{TableRig::kOwn, u"Me", 4, u"me.img"},
                               {TableRig::kAnn, u"Ann", 0, u""},
                               {TableRig::kBob, u"Bob", 1, u""},
                               {TableRig::kCara, u"Cara", 2, u"c.img"}});
    const std::vector<unsigned char> bytes = whole.Data();
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    for (size_t n = 0; n < bytes.size(); n += 3) {
        rig.server->Send(TableSeats, n ? bytes.data() : nullptr, (int)n);
        rig.Tick(2);
        EXPECT_EQ(-1, rig.table->FindSeat(TableRig::kOwn)) << n;
    }
    EXPECT_TRUE(rig.owner.reports.empty());
}

TEST(Snapshot, HostileCountsAndNamesStayInsideTheMessage) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    // A name count far beyond the bytes, a negative one, and a huge one.
    for (int count : {0x7FFFFFFF, -1, 1000000}) {
        Msg m;
        m.K(TableRig::kOwn).I(count).I(1).I(2).I(3);
        rig.Send(TableSeats, m);
    }
    rig.Tick(2);
    EXPECT_EQ(-1, rig.table->FindSeat(TableRig::kOwn));
    rig.FullTable();
    EXPECT_EQ(0, rig.table->FindSeat(TableRig::kOwn)) << "a whole snapshot after them still applies";
}

// ---- what the table accepts meanwhile

TEST(Accepting, OneTableMessagePerTickInArrivalOrder) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    Msg first, second;
    TableRig::SeatsMsg(first, {{TableRig::kOwn, u"First", 0, u""}});
    TableRig::SeatsMsg(second, {{TableRig::kOwn, u"Second", 0, u""}});
    EXPECT_EQ(0, rig.Deliver(TableSeats, first));
    EXPECT_EQ(1, rig.Deliver(TableSeats, second)) << "one is queued already";
    rig.server->Send(TableSeats, second.s.GetData(), second.s.GetLength());
    rig.Tick();
    EXPECT_EQ("First", scenerig::U8(rig.Seat(0)->name));
    rig.Tick();
    EXPECT_EQ("Second", scenerig::U8(rig.Seat(0)->name));
}

TEST(Accepting, DeferredWhileTheTopBarMovesOrAnAnimationRuns) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    Msg m;
    TableRig::SeatsMsg(m, {{TableRig::kOwn, u"Me", 0, u""}});
    int* busy[] = {&rig.table->topBarBusy, &rig.table->dealRunning, &rig.table->betsToPotRunning,
                   &rig.table->revealRunning};
    for (int* flag : busy) {
        *flag = 1;
        EXPECT_EQ(1, rig.Deliver(TableSeats, m));
        *flag = 0;
    }
    EXPECT_EQ(0, rig.Deliver(TableSeats, m));
}

TEST(Accepting, PingIsEchoedAndBlockNoticesChangeTheListsAtOnce) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    Msg ping;
    ping.I(11).I(22).I(33);
    rig.Send(0xe0101000u, ping);
    std::vector<Sent> pong = rig.Take(0xe0102000u);
    ASSERT_EQ(1u, pong.size());
    EXPECT_EQ(ping.Data(), pong[0].payload);

    Msg dan;
    dan.K0(kDan);
    rig.Send(0xe0002018u, dan);
    rig.Send(0xe0002018u, dan);
    EXPECT_EQ(2, rig.app.blockedBy.GetSize()) << "kept twice, as the lobby keeps it";
    rig.Send(0xe0002019u, dan);
    EXPECT_EQ(1, rig.app.blockedBy.GetSize());
    // Another room message is consumed and ignored, and so is the push-to-talk channel.
    rig.Send(0xe0003003u, dan);
    rig.Send(0xF0000001u, dan);
    EXPECT_TRUE(rig.Take().empty());
}

} // namespace
