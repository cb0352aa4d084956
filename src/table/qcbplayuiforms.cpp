// The table's forms: building them for the UI engine and what they ask of the table.

#include "appdata.h"
#include "duvuwsframe.h"
#include "leavetableconfirmform.h"
#include "qcbplayui.h"
#include "tablehelppageform.h"
#include "tableuser.h"
#include "tovengine.h"
#include "tovgrid.h"

namespace {

// Passes a null form through, so a failed Create reaches the caller as nullptr. Returning the
// concrete type lets WithTable be wrapped around it.
template <class Form> Form* WithPage(Form* form, AppData* app) {
    if (form) form->appData = app;
    return form;
}

template <class Form, class Table> Form* WithTable(Form* form, Table* table) {
    if (form) form->table = table;
    return form;
}

} // namespace

DUVUCForm* PlayUI::CreateTableForm(DUVUWSFrame* frame) {
    // These type ids are the ones kOpeners hands to OpenForm, and an unknown one gives nullptr.
    // The rank page and the disconnected form have no entry there, so OpenFrame cannot open them.
    switch (frame->GetTypeId()) {
    case kMenuType:
        return TableMenuForm::Create(engine, frame, appData, this);
    case kLeaveConfirmType:
        return LeaveTableConfirmForm::Create(engine, frame);
    case kChatLogType:
        return WithTable(WithPage(ChatLogForm::Create(engine, frame), appData), this);
    case kPlayerInfoType:
        return WithTable(PlayerInfoForm::Create(engine, frame), this);
    case kRankPageType:
        return WithTable(WithPage(TableRankPageForm::Create(engine, frame), appData), this);
    case kPlayAgainType:
        return WithTable(WithPage(PlayAgainForm::Create(engine, frame), appData), this);
    case kSettingsType:
        return WithTable(TableSettingsForm::Create(engine, frame), this);
    case kHelpType:
        return WithPage(TableHelpPageForm::Create(engine, frame), appData);
    case kDisconnectedType:
        return TableDisconnectedForm::Create(engine, frame); // the opener gives it the table once shown
    case kChatInputType:
        return WithTable(TableChatInputForm::Create(engine, frame), this);
    default:
        return nullptr;
    }
}

int PlayUI::IsOwnTurn() {
    // The own user is the launch block's key: a stranger the snapshot put at the bottom never acts as us.
    return actor.word0 != 0 && IsOwnKey(actor);
}

const TOVString& PlayUI::GetChatLine(int i) {
    // The result is a reference, so an index out of range needs a lasting member to refer to; a
    // temporary would be gone on return.
    return i >= 0 && i < chatLog.GetSize() ? chatLog[i] : noChatLine;
}

int PlayUI::GetActionIndex() {
    // Without a grid this gives -1, whereas PerformSelected falls back to item 0.
    return grid ? grid->GetItemIndex() : -1;
}

int PlayUI::GetSeat(int displaySeat, TableSeatView* out) {
    // On 0 the view is left untouched, so the caller must check the result before reading it.
    if (displaySeat < 0 || displaySeat >= kSeats || !lpUsers[displaySeat]) return 0;
    const TableUser* u = lpUsers[displaySeat];
    out->key = u->key;
    out->name = u->name;
    out->level = u->level;
    out->chips = u->chips;
    out->avatarPath = u->avatarPath;
    return 1;
}

void PlayUI::SetVolume(int volume) {
    if (audioDevice) audioDevice->SetVolume(volume);
}

void PlayUI::SwitchPushToTalk(int on) {
    if (pocService) pocService->SetEnabled(on);
}

void PlayUI::EndTable(int code) {
    // LeaveTable sends its messages before coming here; the form closes first, then the fade
    // carries the code on.
    CloseMainForm();
    StartFadeOut(code);
}
