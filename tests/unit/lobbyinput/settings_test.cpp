// The lobby's settings: the volume row and the push-to-talk row, changes at once, OK keeps, cancel restores,
// the push-to-talk row greyed out without the chips rule.
#include <gtest/gtest.h>

#include "duvucscrollbar.h"
#include "lobbyrig.h"
#include "referencepicture.h"
#include "tovaudiomanager.h"
#include "tovkeys.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

// Base for the settings tests, with a fresh rig for each one. The tests call Open themselves
// because the chips rule is fixed at login and differs between them.
class Settings : public ::testing::Test {
protected:
    // Brings the lobby up from nothing to an open settings form with the volume at 60. It gives
    // null when activation fails, so callers assert on the result before using it.
    LobbySettingsForm* Open(int chipsRequired) {
        if (rig.Activate() != 0) return nullptr;
        rig.Login(chipsRequired);
        rig.Room(StandardRoom());
        rig.app.soundVol = 60;
        rig.Command(2006);
        rig.Wait(400);
        return static_cast<LobbySettingsForm*>(rig.OpenForm(LobbySettingsForm::kTypeId));
    }
    std::string TalkCaption(LobbySettingsForm* f) { return U8(f->FindNode(LobbySettingsForm::kTalkKey)->GetText()); }
    // Counts how often the seat cue has been played since the rig was made. Nothing here resets
    // the list, so expected counts add up over a test.
    int CuesHeard() {
        int n = 0;
        for (void* s : rig.engine.audio.sounds)
            n += s == rig.lobby->GetSounds()->GetSound(LobbyUI::kSoundSeat);
        return n;
    }
    LobbyRig rig{LobbyRig::kGamePackage};
};

} // namespace

TEST_F(Settings, VolumeStepsByFiveAndTheDeviceFollowsOnTheNextFrame) {
    LobbySettingsForm* f = Open(1);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, rig.SoftKeysOut());
    EXPECT_EQ(60, f->volumeBar->GetPosition());
    EXPECT_EQ(LobbySettingsForm::kVolumeRow, f->focusedRow);
    rig.Key(KeyRight);
    EXPECT_EQ(65, rig.app.soundVol);
    rig.Key(KeyLeft);
    rig.Key(KeyLeft);
    EXPECT_EQ(55, rig.app.soundVol);
    // The setting changes at the key press, but the device is only checked after a frame has run.
    rig.Tick();
    EXPECT_EQ(55, rig.engine.audio.volumes.back());
    // One cue per step: 60 to 65, 65 to 60, 60 to 55.
    EXPECT_EQ(3, CuesHeard());

    rig.app.sound = 0;
    rig.Key(KeyLeft);
    EXPECT_EQ(50, rig.app.soundVol) << "the volume changes without the cue";
    EXPECT_EQ(3, CuesHeard());
}

TEST_F(Settings, CancelRestoresBothValuesAndOkKeepsThem) {
    // Cancel runs first and opens the form through Open. The OK pass reuses the running lobby and
    // only sends the open command again, so it starts from the values that cancel restored.
    for (int ok : {0, 1}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        LobbySettingsForm* f = ok ? nullptr : Open(1);
        if (ok) {
            rig.Command(2006);
            rig.Wait(400);
            f = static_cast<LobbySettingsForm*>(rig.OpenForm(LobbySettingsForm::kTypeId));
        }
        ASSERT_NE(nullptr, f);
        rig.app.poc = 1;
        rig.Tick();
        // Taken before any key, this is 60 in both passes: cancel must come back to 60 and OK must
        // end at 65.
        const int volume = rig.app.soundVol;
        EXPECT_EQ(rig.Ui(88), TalkCaption(f));
        rig.Key(KeyRight);
        rig.Key(KeyDown);
        rig.Key(KeySelect);
        EXPECT_EQ(0, rig.app.poc);
        EXPECT_EQ(rig.Ui(89), TalkCaption(f));
        f->OnNodeEvent(ok ? LobbySettingsForm::kOkKey : LobbySettingsForm::kCancelKey, 1, 0);
        rig.Command(ok ? LobbySettingsForm::kOkKey : LobbySettingsForm::kCancelKey);
        rig.Wait(400);
        EXPECT_EQ(nullptr, rig.OpenForm(LobbySettingsForm::kTypeId));
        EXPECT_EQ(0, rig.SoftKeysOut());
        EXPECT_EQ(ok ? 0 : 1, rig.app.poc);
        EXPECT_EQ(ok ? volume + 5 : volume, rig.app.soundVol);
        if (!ok) {
            // Restoring the setting is not enough: the device had followed the change and must
            // return as well.
            EXPECT_EQ(volume, rig.engine.audio.volumes.back());
        }
    }
}

TEST_F(Settings, WithoutTheChipsRuleThePushToTalkRowIsGreyedAndNeverFocused) {
    LobbySettingsForm* f = Open(0);
    ASSERT_NE(nullptr, f);
    DUVUCNode* key = f->FindNode(LobbySettingsForm::kTalkKey);
    EXPECT_EQ(0, key->IsEnabled());
    // Three ways to reach the greyed row, by key, by its button and by the row itself; none may
    // move the focus.
    rig.Key(KeyDown);
    f->OnNodeEvent(LobbySettingsForm::kTalkKey, 1, 0);
    f->OnNodeEvent(LobbySettingsForm::kTalkRowKey, 1, 0);
    EXPECT_EQ(LobbySettingsForm::kVolumeRow, f->focusedRow);
    EXPECT_EQ(0, f->FindNode(LobbySettingsForm::kTalkMarkLeft)->IsVisible());
    // Right still steps the volume from 60 to 65, and the picture below is drawn in that state.
    rig.Key(KeyRight);
    EXPECT_EQ(65, rig.app.soundVol);
    rig.lobby->Render();
    EXPECT_EQ("", MatchReference(&rig.engine.canvas, TOV_SOURCE_DIR "/tests/unit/lobbyinput/ref/settings.png",
                                 TOV_BINARY_DIR "/shots/lobby-settings.png"));
}

TEST_F(Settings, APushToTalkValueOtherThanOneShowsOffAndTogglesToOff) {
    LobbySettingsForm* f = Open(1);
    ASSERT_NE(nullptr, f);
    // Only 1 counts as on. The value 7 shows the off caption, the first toggle makes it 0 and the
    // next one 1.
    rig.app.poc = 7;
    rig.Tick();
    EXPECT_EQ(rig.Ui(89), TalkCaption(f));
    f->OnNodeEvent(LobbySettingsForm::kTalkKey, 1, 0); // focuses the row and toggles
    EXPECT_EQ(LobbySettingsForm::kTalkRow, f->focusedRow);
    EXPECT_EQ(0, rig.app.poc);
    rig.Key(KeyLeft);
    EXPECT_EQ(1, rig.app.poc) << "left and right toggle in the push-to-talk row";
    rig.Tick();
    EXPECT_EQ(rig.Ui(88), TalkCaption(f));
}
