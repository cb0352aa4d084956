// Bot play in a running table scene: its decisions reach the server and the forms as a user's would.
#include <gtest/gtest.h>

#include "qcbplayui.h"
#include "tablecodes.h"
#include "tablerig.h"

namespace {

using namespace tablerig;

// Runs the bot in a started scene with a full table. Bot mode is set before the start; each test
// then forces the table's phase, prompt or pause and looks at the messages sent or the form
// opened.
class BotScene : public ::testing::Test {
protected:
    void SetUp() override {
        rig.app.botMode = 1;
        ASSERT_EQ(0, rig.Start());
        rig.FullTable();
        // Drops what the setup sent, so later counts see only the test's own messages.
        rig.Take();
    }
    TableRig rig;
};

TEST_F(BotScene, ANewHandRestartsTheStayLimit) {
    rig.Wait(1000);
    rig.table->stayStart = 1;
    Msg start;
    for (int v : {1, 26, 27, 7, 41, 13, 22})
        start.I(v);
    rig.Send(0x10002u, start);
    rig.Tick(2);
    EXPECT_GT(rig.table->stayStart, 1000);
    EXPECT_LE(rig.table->stayStart, rig.engine.now);
}

TEST_F(BotScene, ItsOwnTurnSendsOneActionAfterItsPause) {
    rig.table->phase = 2;
    rig.OfferActions(13);
    rig.table->botCountdown = 3;
    rig.Tick(3);
    EXPECT_TRUE(rig.Take(0x1007u).empty());
    rig.Tick(1);
    EXPECT_EQ(1u, rig.Take(0x1007u).size());
    // Longer than the longest pause of 99 ticks, so a second action in the same turn would show.
    rig.Tick(120);
    EXPECT_TRUE(rig.Take(0x1007u).empty());
}

TEST_F(BotScene, InPhaseSixItsConfirmOpensTheMenu) {
    rig.table->phase = 6;
    rig.table->promptShown = 1;
    rig.table->readySent = 0;
    rig.table->botCountdown = 0;
    rig.Tick(1);
    EXPECT_NE(nullptr, rig.OpenForm(2001));
}

} // namespace
