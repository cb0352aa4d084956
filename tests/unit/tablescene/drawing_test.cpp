// What the table shows, in its fixed drawing order: reference pictures of a table in a few states
// (tests/unit/tablescene/ref; refresh with TOV_REFRESH_REFS=1 after a change of the look, and look at them),
// and probes of the rules the pictures cannot tell apart.
#include <gtest/gtest.h>

#include <filesystem>

#include "card.h"
#include "hostpocservice.h"
#include "referencepicture.h"
#include "tablerig.h"
#include "tableuser.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovpng.h"

using namespace tablerig;

namespace {

void Compare(TableRig& rig, const std::string& name) {
    rig.Render();
    const std::string ref = std::string(TOV_SOURCE_DIR) + "/tests/unit/tablescene/ref/" + name + ".png";
    const std::string actual = std::string(TOV_BINARY_DIR) + "/shots/tablescene/" + name + ".png";
    EXPECT_EQ("", MatchReference(&rig.engine.canvas, ref, actual));
    // Three times larger beside it, as a person looks at the small screen.
    const TOVCanvas& c = rig.engine.canvas;
    const int k = 3, w = c.GetWidth(), h = c.GetHeight();
    std::vector<unsigned short> big((size_t)w * h * k * k);
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x)
            big[(size_t)y * w * k + x] = c.GetPixel(x / k, y / k);
    const std::string large = actual.substr(0, actual.size() - 4) + "_x3.png";
    TOVPng::Write565(big.data(), w * k, h * k, large.c_str());
}

// Four seats in a hand on the turn: cards, board of four, bets in front of three seats, the dealer.
void FourInAHand(TableRig& rig) {
    rig.FullTable();
    rig.Tick();
    const int chips[4] = {1450, 980, 2210, 35};
    for (int d = 0; d < 4; ++d) {
        rig.Seat(d)->chips = chips[d];
        rig.Deal(d, d ? 13 : 14, d ? 13 : 40); // the own ace of hearts and ace of diamonds; backs for the rest
    }
    rig.Board({13, 26, 31, 48, 2}, 4); // king of spades, king of hearts, five of clubs, nine of diamonds
    rig.Bet(1, 10, 2);
    rig.Bet(2, 5, 1);
    rig.Bet(3, 2, 3);
    rig.table->dealer = rig.Seat(2)->key;
    rig.table->phase = 3;
    rig.table->pot = 240;
    // During a hand the top bar with the pot stands in view.
    rig.table->topBarRamp.StartUp(10);
    rig.Wait(40);
}

TEST(TablePictures, EmptySeatsAroundTheOwnUser) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.Seats({{TableRig::kOwn, u"Me", 3, u""}});
    rig.Tick();
    Compare(rig, "empty_seats");
}

TEST(TablePictures, FourSeatsInAHand) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    FourInAHand(rig);
    rig.table->actor = TableRig::kBob;
    Compare(rig, "four_in_a_hand");
}

TEST(TablePictures, TheOwnTurnWithTheCountdownRunning) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    FourInAHand(rig);
    rig.OfferActions(4);
    rig.table->actionRamp.StartUp(10);
    rig.Wait(40);
    Compare(rig, "countdown");
}

TEST(TablePictures, PushToTalkTalkingWithAMarkerAndABubble) {
    TableRig rig;
    rig.engine.hasPoc = true;
    ASSERT_EQ(0, rig.Start());
    FourInAHand(rig);
    HostPocService* poc = rig.engine.lastPoc;
    ASSERT_NE(nullptr, poc);
    poc->Request(0, 0);
    rig.Tick(4);
    ASSERT_EQ(PocService::kStateTalking, poc->GetState());
    rig.table->OnPocEvent(PocService::kEventUserTalks, TableRig::kCara.word0);
    TableUser* ann = rig.Seat(1);
    ann->bubbleText = u"Nice hand, well played!";
    ann->bubbleTime = rig.engine.now;
    Compare(rig, "talking");
}

} // namespace
