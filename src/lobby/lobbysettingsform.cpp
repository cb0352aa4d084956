#include "lobbysettingsform.h"

#include <new>

#include "appdata.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "tovkeys.h"

LobbySettingsForm* LobbySettingsForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbySettingsForm(engine, frame);
}

LobbySettingsForm::LobbySettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), volumeBar(nullptr), savedVolume(0), savedTalk(0), focusedRow(kVolumeRow),
      lobby(nullptr) {}

AppData* LobbySettingsForm::App() {
    return lobby ? lobby->GetAppData() : nullptr;
}

int LobbySettingsForm::Scale() {
    AppData* app = App();
    return app && app->volumeScale > 0 ? app->volumeScale : 1; // a broken scale must not divide by zero
}

int LobbySettingsForm::TalkUsable() {
    AppData* app = App();
    return app && app->chipsRequired;
}

void LobbySettingsForm::ShowTalk(int on) {
    DUVUWSEngine* ui = GetEngine();
    SetNodeText(kTalkKey, ui ? ui->GetString(on ? kTalkOnText : kTalkOffText) : TOVString());
}

void LobbySettingsForm::FocusRow(int row) {
    SetNodeVisible(kVolumeMarkLeft, row == kVolumeRow);
    SetNodeVisible(kVolumeMarkRight, row == kVolumeRow);
    SetNodeVisible(kTalkMarkLeft, row == kTalkRow);
    SetNodeVisible(kTalkMarkRight, row == kTalkRow);
    focusedRow = row;
}

int LobbySettingsForm::InitForm() {
    for (int id : {kOkKey, kCancelKey, kTalkKey, kVolumeRowKey, kTalkRowKey})
        Watch(id);
    AppData* app = App();
    const int volume = app ? app->soundVol / Scale() : 0;
    if (DUVUCNode* bar = Node(kVolumeBar)) bar->SetEnabled(1);
    volumeBar = WatchScrollBar(kVolumeBar, this);
    if (volumeBar) {
        volumeBar->SetMax(kBarMax);
        volumeBar->SetBodySize(kBarBody);
        volumeBar->SetPosition(volume);
    }
    savedVolume = volume;
    savedTalk = app && app->poc == 1;
    ShowTalk(savedTalk);
    HandleFormMsg(KeyPress, KeyUp, 0);
    if (!TalkUsable()) {
        if (DUVUCNode* label = Node(kTalkLabel)) label->SetTextColor(kGreyed);
        if (DUVUCNode* key = Node(kTalkKey)) {
            key->SetColor(kGreyed);
            key->SetEnabled(0);
        }
    }
    return 0;
}

void LobbySettingsForm::StepVolume(int direction) {
    if (!volumeBar) return;
    volumeBar->SetSmallChange(kVolumeStep);
    volumeBar->SetPosition(volumeBar->GetPosition() + direction * volumeBar->GetSmallChange());
    if (AppData* app = App()) app->soundVol = volumeBar->GetPosition() * Scale();
    if (lobby) lobby->PlayVolumeCue();
}

int LobbySettingsForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (msg != KeyPress) return 0;
    AppData* app = App();
    switch (wparam) {
    case KeySelect:
        if (focusedRow == kTalkRow && app) {
            app->poc = app->poc ? 0 : 1;
            ShowTalk(app->poc);
        }
        break;
    case KeyUp:
        FocusRow(kVolumeRow);
        break;
    case KeyDown:
        if (TalkUsable()) FocusRow(kTalkRow);
        break;
    case KeyLeft:
    case KeyRight:
        if (focusedRow == kVolumeRow) StepVolume(wparam == KeyLeft ? -1 : 1);
        else OnNodeEvent(kTalkKey, 1, 0);
        break;
    default:
        break;
    }
    return 0;
}

int LobbySettingsForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    AppData* app = App();
    switch (nodeId) {
    case kOkKey:
        CloseForm(kCloseMs);
        if (lobby) lobby->SlideInSoftKeys();
        break;
    case kCancelKey:
        ShowTalk(savedTalk);
        if (app) app->poc = savedTalk;
        if (volumeBar) volumeBar->SetPosition(savedVolume);
        if (app) app->soundVol = savedVolume * Scale();
        if (lobby && app) lobby->SetVolume(app->soundVol);
        CloseForm(kCloseMs);
        if (lobby) lobby->SlideInSoftKeys();
        break;
    case kTalkKey:
        if (TalkUsable()) {
            HandleFormMsg(KeyPress, KeyDown, 0);
            HandleFormMsg(KeyPress, KeySelect, 0);
        }
        break;
    case kVolumeRowKey:
        HandleFormMsg(KeyPress, KeyUp, 0);
        break;
    case kTalkRowKey:
        HandleFormMsg(KeyPress, KeyDown, 0);
        break;
    default:
        break;
    }
    return 1;
}

int LobbySettingsForm::OnScroll(int nodeId, int, int) {
    if (nodeId != kVolumeBar) return 0;
    if (lobby) lobby->PlayVolumeCue();
    HandleFormMsg(KeyPress, KeyUp, 0);
    return 0;
}

int LobbySettingsForm::Update() {
    FormBase::Update();
    AppData* app = App();
    if (GetState() != StateShown || !app) return 0;
    ShowTalk(app->poc == 1);
    if (volumeBar) app->soundVol = volumeBar->GetPosition() * Scale();
    if (lobby) lobby->SetVolume(app->soundVol);
    return 0;
}
