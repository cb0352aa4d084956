/*
 * Runs a settings form with a volume row and a push-to-talk row, one of which has the focus.
 * Changes apply while the form is open: ToggleTalk updates the marks and the app data and, if
 * asked, the service. Cancel goes back to the saved state, and OK brings the service in line with
 * the app data. Both then close the form and have the table slide its soft keys in.
 */
#include "tablesettingsform.h"

#include <new>

#include "appdata.h"
#include "duvucscrollbar.h"
#include "tovkeys.h"

TableSettingsForm* TableSettingsForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableSettingsForm(engine, frame);
}

TableSettingsForm::TableSettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : SoundSettingsForm(engine, frame), okKey(nullptr), cancelKey(nullptr), talkKey(nullptr),
      volumeRowKey(nullptr), talkRowKey(nullptr), table(nullptr) {}

// Just one of the two marks is visible at a time. ToggleTalk relies on this, since it reads the
// current state from the visibility of kTalkOn.
void TableSettingsForm::ShowTalk(int on) {
    SetNodeVisible(kTalkOn, on);
    SetNodeVisible(kTalkOff, !on);
}

void TableSettingsForm::FocusRow(int row) {
    SetNodeVisible(kVolumeMark, row == kVolumeRow);
    SetNodeVisible(kTalkMark, row == kTalkRow);
    focusedRow = row;
}

void TableSettingsForm::SwitchService(int on) {
    if (table) table->SwitchPushToTalk(on);
}

int TableSettingsForm::InitForm() {
    SetUpVolume(kVolumeBar);
    AppData* app = App();
    ShowTalk(savedTalk);
    // Without chipsRequired the mark that is showing is greyed, and the same flag keeps Up and
    // Down from moving the focus.
    if (app && !app->chipsRequired) {
        if (DUVUCNode* mark = Node(savedTalk ? kTalkOn : kTalkOff)) mark->SetColor(kGreyed);
    }
    okKey = Watch(kOkKey);
    cancelKey = Watch(kCancelKey);
    talkKey = Watch(kTalkKey);
    volumeRowKey = Watch(kVolumeRowKey);
    talkRowKey = Watch(kTalkRowKey);
    FocusRow(focusedRow);
    return 0;
}

// The new state is the opposite of what is shown, and a missing kTalkOn node counts as off. With
// withService 0 the service keeps its state until OK or Cancel settles it.
void TableSettingsForm::ToggleTalk(int withService) {
    DUVUCNode* on = Node(kTalkOn);
    const int now = !(on && on->IsVisible());
    ShowTalk(now);
    if (AppData* app = App()) app->poc = now;
    if (withService) SwitchService(now);
}

void TableSettingsForm::PlayVolumeCue() {
    if (table) table->PlaySound(kVolumeCue);
}

int TableSettingsForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (msg != KeyPress) return 0;
    AppData* app = App();
    const int rowsMove = app && app->chipsRequired;
    switch (wparam) {
    case KeySelect:
        if (focusedRow == kTalkRow) ToggleTalk(1);
        break;
    case KeyUp:
        if (rowsMove && focusedRow == kTalkRow) FocusRow(kVolumeRow);
        break;
    case KeyDown:
        if (rowsMove && focusedRow == kVolumeRow) FocusRow(kTalkRow);
        break;
    // Left and Right step the volume by -1 and 1, but in the push-to-talk row either key simply
    // toggles.
    case KeyLeft:
    case KeyRight:
        // In the push-to-talk row the service follows only on OK.
        if (focusedRow == kVolumeRow) StepVolume(wparam == KeyLeft ? -1 : 1);
        else if (focusedRow == kTalkRow) ToggleTalk(0);
        break;
    default:
        break;
    }
    return 0;
}

void TableSettingsForm::Restore() {
    ShowTalk(savedTalk);
    // The service is switched back as well, because ToggleTalk may already have changed it while
    // the form was open.
    SwitchService(savedTalk);
    RestoreSaved();
}

int TableSettingsForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    switch (nodeId) {
    case kCancelKey:
        Restore();
        if (table) table->SlideInSoftKeys();
        CloseForm(kCloseMs);
        break;
    case kOkKey: {
        AppData* app = App();
        // Left and Right may have changed poc without the service, so it catches up here. Only a
        // poc of 1 switches it on; any other value, or no app data, switches it off.
        SwitchService(app && app->poc == 1);
        CloseForm(kCloseMs);
        if (table) table->SlideInSoftKeys();
        break;
    }
    case kTalkKey:
        // The first press only moves the focus to this row; a press while it has the focus
        // toggles.
        if (focusedRow == kTalkRow) ToggleTalk(1);
        else FocusRow(kTalkRow);
        break;
    case kVolumeRowKey:
        if (focusedRow == kTalkRow) FocusRow(kVolumeRow);
        break;
    case kTalkRowKey:
        if (focusedRow == kVolumeRow) FocusRow(kTalkRow);
        break;
    default:
        break;
    }
    return 1;
}

// Scrolling the volume bar takes the focus to its row, so that Left and Right then act on the
// volume.
int TableSettingsForm::OnScroll(int nodeId, int, int) {
    if (nodeId == kVolumeBar && focusedRow == kTalkRow) FocusRow(kVolumeRow);
    return 0;
}
