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
    rig.FourInAHand();
    rig.table->actor = TableRig::kBob;
    Compare(rig, "four_in_a_hand");
}

TEST(TablePictures, TheOwnTurnWithTheCountdownRunning) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.FourInAHand();
    rig.OfferActions(4);
    rig.table->actionRamp.StartUp(10);
    rig.Wait(40);
    Compare(rig, "countdown");
}

TEST(TablePictures, PushToTalkTalkingWithAMarkerAndABubble) {
    TableRig rig;
    rig.engine.hasPoc = true;
    ASSERT_EQ(0, rig.Start());
    rig.FourInAHand();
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
