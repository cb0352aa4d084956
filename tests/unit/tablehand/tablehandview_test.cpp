// Moments of a hand as the player sees them, compared with reference pictures (refresh with
// TOV_REFRESH_REFS=1 and look at them), and the drawing rules of the pot that a picture cannot show.
#include <gtest/gtest.h>

#include <string>

#include "card.h"
#include "referencepicture.h"
#include "tablecodes.h"
#include "tablerig.h"
#include "tableuser.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovimgmanager.h"

using namespace tablerig;

namespace {

// The chip pack of the game with every draw of its images counted.
struct CountingImage : TOVImage {
    int* draws = nullptr;
    void Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table) override {
        ++*draws;
        TOVImage::Draw(canvas, x, y, blend, table);
    }
};
struct CountingPack : TOVImgManager {
    int draws = 0;
    TOVObject* CreateItem(int, const unsigned char* data, int size) override {
        CountingImage* img = new CountingImage();
        img->draws = &draws;
        img->Decode(data, size);
        return img;
    }
};

const UserKey &kOwn = TableRig::kOwn, &kAnn = TableRig::kAnn, &kBob = TableRig::kBob, &kCara = TableRig::kCara;

class HandViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, rig.Start());
        t = rig.table;
        Settle();
        rig.FullTable();
        rig.Send(ChipCounts, Msg().I(4).K(kOwn).I(1200).K(kAnn).I(980).K(kBob).I(2350).K(kCara).I(415));
    }
    int Busy() const { return t->dealRunning || t->betsToPotRunning || t->revealRunning || t->topBarBusy; }
    void Settle() {
        for (int i = 0; i < 2000 && Busy(); ++i)
            rig.Tick();
        rig.Tick();
    }
    void StartHand() {
        rig.Send(HandStart, Msg().I(1).I(26).I(27).I(7).I(41).I(13).I(22));
    }
    void Compare(const std::string& name) {
        rig.Render();
        const std::string dir = std::string(TOV_SOURCE_DIR) + "/tests/unit/tablehand/ref/";
        const std::string got = std::string(TOV_BINARY_DIR) + "/shots/" + name + ".png";
        EXPECT_EQ("", MatchReference(&rig.engine.canvas, dir + name + ".png", got));
    }
    // The pixel at (x, y) after a fresh frame.
    unsigned short PixelAt(int x, int y) {
        rig.Render();
        return rig.engine.canvas.GetPixel(x, y);
    }

    TableRig rig;
    PlayUI* t = nullptr;
};

TEST_F(HandViewTest, TheDealInFlight) {
    StartHand();
    rig.Tick(30); // seat 1 and seat 0 have their first card, seat 3's is on its way
    ASSERT_TRUE(t->dealRunning);
    Compare("deal_in_flight");
}

TEST_F(HandViewTest, TheFlopRevealed) {
    StartHand();
    Settle();
    rig.Send(Blinds, Msg().K(kCara).K(kOwn).K(kAnn).K(kBob));
    rig.Send(PlayerAction, Msg().K(kBob).I(kActionCall).I(5));
    rig.Send(RoundClosed);
    Settle();
    rig.Send(NewStreet, Msg().I(2).I(20));
    Settle();
    rig.Send(PlayerAction, Msg().K(kAnn).I(kActionBet).I(20));
    ASSERT_EQ(3, t->boardShown);
    Compare("flop_revealed");
}

TEST_F(HandViewTest, TheShowdownMarksTheWinningCards) {
    StartHand();
    Settle();
    rig.Board({27, 7, 41, 13, 22}, 5);
    t->phase = 4;
    rig.Send(Showdown, Msg()
                           .I(5).I(110).I(3).I(2)
                           .K(kAnn).I(35).I(36)
                           .K(kOwn).I(1).I(26)
                           .K(kOwn).I(0).I(5) // the own ace and the board's king
                           .I(1));
    rig.Tick(16); // the pot half way to the winner
    Compare("showdown");
}

TEST_F(HandViewTest, TheWinBannerThenTheHandCategory) {
    StartHand();
    Settle();
    rig.Board({27, 7, 41, 13, 22}, 5);
    rig.Send(Showdown, Msg().I(5).I(110).I(3).I(1).K(kBob).I(20).I(21).K(kBob).I(0).I(1).I(1));
    for (int i = 0; i < 200 && !t->promptShown; ++i)
        rig.Tick();
    rig.Tick(25); // risen and standing
    ASSERT_EQ(1, t->promptStep);
    Compare("win_banner");
}

// A pot of two billion is drawn up to the top of the screen and no further.
TEST_F(HandViewTest, AHugePotStopsAtTheTopOfTheScreen) {
    CountingPack* pack = new CountingPack();
    ASSERT_EQ(0, pack->LoadFmFile(rig.app.dataFolder + u"Chip.RPK"));
    t->chipImages->Release();
    t->chipImages = pack;
    t->phase = 2;
    t->SplitChips(2000000000);
    EXPECT_EQ(20000000, t->potChips[0]);
    pack->draws = 0;
    t->DrawPotChips();
    EXPECT_GT(pack->draws, 30);  // the stack reaches the top
    EXPECT_LT(pack->draws, 200); // and ends there
}

// A winner nobody at the table holds: in the showdown the chips stay where the pot is.
TEST_F(HandViewTest, APotWithoutAWinnerSeatStaysAtRest) {
    t->phase = 5;
    t->SplitChips(100);
    t->winnerSeat = -1;
    t->potFlightSteps = 0;
    const unsigned short atRest = PixelAt(72, 108);
    t->winnerSeat = 0; // the same pot flown all the way to the own seat
    EXPECT_NE(atRest, PixelAt(72, 108));
}

} // namespace
