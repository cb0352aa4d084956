/*
 * Drives the volume row and the push-to-talk row with one set of key rules. Clicks on the rows and
 * the talk key become the matching key presses in HandleFormMsg, so pointer and keyboard pass the
 * same focus and usability checks. Volume steps go through StepVolume, while the talk switch is
 * written straight to the application data. OK and cancel both close the form and bring the soft
 * keys back, but cancel restores the saved values first.
 */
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
    : SoundSettingsForm(engine, frame), lobby(nullptr) {}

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
    SetUpVolume(kVolumeBar);
    ShowTalk(savedTalk);
    // A simulated up key puts the focus on the volume row, so the marks and focusedRow agree from
    // the start.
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

void LobbySettingsForm::PlayVolumeCue() {
    if (lobby) lobby->PlayVolumeCue();
}

int LobbySettingsForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (msg != KeyPress) return 0;
    AppData* app = App();
    switch (wparam) {
    case KeySelect:
        // Usability is not tested here: the talk row gets the focus only through KeyDown, which
        // makes that test.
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
        // On the talk row left and right do the same: either one flips the switch, 0 to 1 or 1 to
        // 0.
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
    switch (nodeId) {
    case kOkKey:
        CloseForm(kCloseMs);
        if (lobby) lobby->SlideInSoftKeys();
        break;
    case kCancelKey:
        ShowTalk(savedTalk);
        RestoreSaved();
        CloseForm(kCloseMs);
        if (lobby) lobby->SlideInSoftKeys();
        break;
    case kTalkKey:
        if (TalkUsable()) {
            // The down key must come first, since select flips the switch only while the talk row
            // has the focus.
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
