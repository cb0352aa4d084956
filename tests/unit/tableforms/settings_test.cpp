// The table's settings: the volume bar, the push-to-talk marks, what the service is told and what cancel
// puts back.
#include <string>
#include <vector>

#include "duvucscrollbar.h"
#include "referencepicture.h"
#include "tableformsfixture.h"

namespace {

// Drives the settings form by key and touch and compares what it shows, what it writes to the app
// data and what it tells the table. The form takes its starting state from the app data, so a test
// changes those values before calling OpenSettings. Volume and talk changes reach the app data as
// they are made; OK keeps them and cancel restores the earlier ones. The helpers read the form
// last opened, so OpenSettings must come before them.
class Settings : public TableFormTest {
protected:
    void SetUp() override {
        TableFormTest::SetUp();
        app.soundVol = 30;
        app.sound = 1;
        app.chipsRequired = 1;
        app.poc = 1;
    }
    TableSettingsForm* OpenSettings() { return form = static_cast<TableSettingsForm*>(Open(7)); }
    // The form's own nodes, also while it slides out.
    int Visible(int id) { return form->FindNode(id) && form->FindNode(id)->IsVisible(); }
    int Bar() { return static_cast<DUVUCScrollBar*>(form->FindNode(TableSettingsForm::kVolumeBar))->GetPosition(); }
    TableSettingsForm* form = nullptr;
    std::string Marks() { // on/off, then the focused row
        // Both marks and both rows are written out if visible, so a wrong mix such as "onoff
        // row12" fails the comparison as well. The normal start reads "on row1".
        return std::string(Visible(8008) ? "on" : "") + (Visible(8009) ? "off" : "") + " row" +
               (Visible(8005) ? "1" : "") + (Visible(8006) ? "2" : "");
    }
};

TEST_F(Settings, LeftAndRightMoveTheVolumeInStepsOfFiveWithACue) {
    ASSERT_NE(nullptr, OpenSettings());
    EXPECT_EQ(30, Bar());
    EXPECT_EQ("on row1", Marks());
    Key(7);
    EXPECT_EQ(35, Bar());
    EXPECT_EQ(35, app.soundVol);
    Key(6);
    Key(6);
    EXPECT_EQ(25, Bar());
    // One cue for each step: 30 to 35, then 30, then 25.
    EXPECT_EQ(3, table.Count("sound 7"));
    // Emptied so that only the next frame counts: it must pass 25 to the table without another
    // key.
    table.volumes.clear();
    Run(20);
    ASSERT_FALSE(table.volumes.empty());
    EXPECT_EQ(25, table.volumes.back());
}

TEST_F(Settings, TheBarKeepsItsRange) {
    app.soundVol = 98;
    OpenSettings();
    // 98 plus 5 would be 103 and is held at 100; further down, 2 minus 5 is held at 0.
    Key(7);
    EXPECT_EQ(100, Bar());
    EXPECT_EQ(100, app.soundVol);
    // Set while the first form is still open, so closing that form must leave the value alone for
    // the second one to start at 2.
    app.soundVol = 2;
    form->CloseForm(0);
    Run(100);
    OpenSettings();
    Key(6);
    EXPECT_EQ(0, Bar());
}

TEST_F(Settings, OnlyTheTableDecidesWhetherTheCueSounds) {
    // The table plays a sound only with sound on; the form asks the same way either way.
    app.sound = 0;
    OpenSettings();
    Key(7);
    EXPECT_EQ(1, table.Count("sound 7"));
    EXPECT_EQ(35, app.soundVol);
}

TEST_F(Settings, SelectInTheTalkRowSwitchesTheServiceAtOnceLeftAndRightOnlyOnOk) {
    OpenSettings();
    Key(5);
    EXPECT_EQ("on row2", Marks());
    Key(1);
    EXPECT_EQ("off row2", Marks());
    EXPECT_EQ(0, app.poc);
    EXPECT_EQ(1, table.Count("talk 0"));
    Key(7);
    EXPECT_EQ("on row2", Marks());
    EXPECT_EQ(1, app.poc);
    // Right changes the mark and the app data, but the service hears nothing until OK.
    EXPECT_EQ(0, table.Count("talk 1"));
    Key(6);
    EXPECT_EQ(0, app.poc);
    Key(2); // OK
    // One call came from select and the second from OK, which sends the state in force at that
    // moment.
    EXPECT_EQ(2, table.Count("talk 0"));
    EXPECT_EQ(std::vector<int>{8010}, table.commands);
    EXPECT_EQ(1, table.Count("slide in"));
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(8001));
}

TEST_F(Settings, CancelPutsBackWhatWasInForceWhenItOpened) {
    OpenSettings();
    Key(7);
    Key(7);
    Key(5);
    Key(1);
    ASSERT_EQ(40, app.soundVol);
    ASSERT_EQ(0, app.poc);
    // Drops the calls made by the changes, so the lists below hold exactly what cancel itself
    // sends.
    table.calls.clear();
    table.volumes.clear();
    Key(3); // cancel
    EXPECT_EQ(30, app.soundVol);
    EXPECT_EQ(1, app.poc);
    EXPECT_EQ(30, Bar());
    // Cancel restores the values but not the focus, which stays in the talk row.
    EXPECT_EQ("on row2", Marks());
    EXPECT_EQ((std::vector<std::string>{"talk 1", "slide in"}), table.calls);
    EXPECT_EQ(std::vector<int>{30}, table.volumes);
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(8001));
}

TEST_F(Settings, WithoutTheChipsRuleTheMarkIsGreyAndOnlyTouchReachesTheTalkRow) {
    app.chipsRequired = 0;
    OpenSettings();
    // Down does not enter the talk row without the chips rule, and once touch has moved the focus
    // there, up does not leave it.
    Key(5);
    EXPECT_EQ("on row1", Marks());
    Press(Find(8004));
    EXPECT_EQ("on row2", Marks());
    Key(4);
    EXPECT_EQ("on row2", Marks());
    // With the talk row already focused, this touch toggles the mark; from row 1 the same touch
    // only moves the focus.
    Press(Find(8012));
    EXPECT_EQ("off row2", Marks());
    EXPECT_EQ(1, table.Count("talk 0"));
    Press(Find(8003));
    EXPECT_EQ("off row1", Marks());
    Press(Find(8012)); // from row 1 it only focuses row 2
    EXPECT_EQ("off row2", Marks());
    Render();
    // An empty result means the drawing matches the reference picture.
    EXPECT_EQ("", MatchReference(&host.canvas, TOV_SOURCE_DIR "/tests/unit/tableforms/ref/settings.png",
                                 TOV_BINARY_DIR "/tableforms/settings.png"));
}

TEST_F(Settings, ATalkValueOtherThanOneShowsOffAndTheFirstToggleTurnsItOn) {
    app.poc = 3;
    OpenSettings();
    EXPECT_EQ("off row1", Marks());
    Key(5);
    Key(1);
    EXPECT_EQ(1, app.poc);
    EXPECT_EQ("on row2", Marks());
    Key(3);
    // The value 3 counts as off when the form opens, so cancel writes 0 and not the original 3.
    EXPECT_EQ(0, app.poc); // the saved value is on or off
}

TEST_F(Settings, DraggingTheBarFocusesTheVolumeRowWithoutACue) {
    OpenSettings();
    Key(5);
    DUVUCNode* bar = Find(TableSettingsForm::kVolumeBar);
    TOVRect r = bar->GetScreenRect();
    // Two pixels inside the right edge at half height, which lands well above the starting volume
    // of 30.
    Press(r.right - 2, (r.top + r.bottom) / 2);
    EXPECT_EQ("on row1", Marks());
    EXPECT_EQ(0, table.Count("sound 7"));
    // The bar and the stored volume are compared only after a frame has run.
    Run(20);
    EXPECT_EQ(Bar(), app.soundVol);
    EXPECT_GT(app.soundVol, 30);
}

TEST_F(Settings, ABrokenVolumeScaleDividesNothingByZero) {
    app.volumeScale = 0;
    OpenSettings();
    Key(7);
    EXPECT_EQ(35, app.soundVol);
}

} // namespace
