/*
 * Keeps the volume bar, the application data and the scene's audio volume in step, with Scale
 * converting between bar positions and stored volume. SetUpVolume comes first and notes the
 * opening values. While the form is shown, each Update copies the bar into the application data
 * and pushes the result to the owner; RestoreSaved puts the noted values back.
 */
#include "soundsettingsform.h"

#include "appdata.h"
#include "duvucscrollbar.h"

SoundSettingsForm::SoundSettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), volumeBar(nullptr), savedVolume(0), savedTalk(0), focusedRow(kVolumeRow) {}

AppData* SoundSettingsForm::App() {
    Owner* owner = SettingsOwner();
    return owner ? owner->GetAppData() : nullptr;
}

void SoundSettingsForm::PushVolume(int volume) {
    if (Owner* owner = SettingsOwner()) owner->SetVolume(volume);
}

int SoundSettingsForm::Scale() {
    AppData* app = App();
    return app && app->volumeScale > 0 ? app->volumeScale : 1; // a broken scale must not divide by zero
}

void SoundSettingsForm::SetUpVolume(int barId) {
    AppData* app = App();
    // Integer division: at a scale of 10, a stored 57 becomes position 5, and 5 is also what
    // savedVolume keeps.
    const int volume = app ? app->soundVol / Scale() : 0;
    if (DUVUCNode* bar = Node(barId)) bar->SetEnabled(1);
    volumeBar = WatchScrollBar(barId, this);
    if (volumeBar) {
        volumeBar->SetMax(kBarMax);
        volumeBar->SetBodySize(kBarBody);
        volumeBar->SetPosition(volume);
    }
    savedVolume = volume;
    savedTalk = app && app->poc == 1;
}

void SoundSettingsForm::StepVolume(int direction) {
    if (!volumeBar) return;
    volumeBar->SetSmallChange(kVolumeStep);
    volumeBar->SetPosition(volumeBar->GetPosition() + direction * volumeBar->GetSmallChange());
    // Read back from the bar rather than computed, so any limit the bar applies is what gets
    // stored. The owner hears of it at the next Update.
    if (AppData* app = App()) app->soundVol = volumeBar->GetPosition() * Scale();
    PlayVolumeCue();
}

void SoundSettingsForm::RestoreSaved() {
    AppData* app = App();
    if (app) app->poc = savedTalk;
    // The bar must go back too, or an Update while the form is shown would copy its position over
    // the restored volume.
    if (volumeBar) volumeBar->SetPosition(savedVolume);
    if (app) {
        app->soundVol = savedVolume * Scale();
        PushVolume(app->soundVol);
    }
}

int SoundSettingsForm::Update() {
    FormBase::Update();
    AppData* app = App();
    if (GetState() != StateShown || !app) return 0;
    ShowTalk(app->poc == 1);
    if (volumeBar) app->soundVol = volumeBar->GetPosition() * Scale();
    PushVolume(app->soundVol);
    return 0;
}
