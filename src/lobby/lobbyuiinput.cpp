// The lobby's input side: the lists' keys and pointer presses, their notifications (a choice on a table sits
// down or leaves, a selection asks for the information of the users in view), seating, and the forms the
// lobby builds from its package.
#include "lobbyui.h"

#include "appdata.h"
#include "bytestream.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "duvuwsframe.h"
#include "lobbyinfopopup.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace {

enum { kMainFormShowMs = 300 };
enum { kOwnChipsBelowZeroText = 85, kBlockedByMeText = 105, kBlocksMeText = 106 };

} // namespace

int LobbyUI::HandleInput(unsigned long msg, unsigned long param) {
    if (state != kActive || !tablesGrid || !usersGrid || !layout) return 0;
    const LobbyLayout::TableList& tl = layout->tableList;
    const LobbyLayout::UserList& ul = layout->userList;
    if (msg == KeyPress) {
        if (param == kKeyLeft && usersGrid->IsFocused()) {
            FocusList(1);
            return 0; // the key goes no further
        }
        if (param == kKeyRight && tablesGrid->IsFocused() && tablesGrid->GetItemIndex() % tl.row == tl.row - 1) {
            FocusList(0);
            return 0;
        }
        popupTimer = 0;
    }
    if (infoPopup && infoPopup->HitTest(msg, param)) {
        popupTimer = 0; // a press on the popup is consumed and hides it
        return 0;
    }
    if (msg == PointerDown) {
        const int x = (int)(param & 0xFFFF), y = (int)((param >> 16) & 0xFFFF);
        if (!tablesGrid->IsFocused() && x > tl.x && x < tl.x + tl.rectX && y > tl.y && y < tl.y + tl.rectY) {
            tablesGrid->previousRow = -1; // so that this press is a first click
            FocusList(1);
        } else if (!usersGrid->IsFocused() && x > ul.x && x < ul.x + ul.rectX && y > ul.y &&
                   y < ul.y + ul.rectY) {
            FocusList(0);
        }
    }
    if (controlChain) controlChain->HandleMsg(msg, param);
    return 0;
}

void LobbyUI::FocusList(int tables) {
    usersGrid->SetFocused(tables ? 0 : 1);
    tablesGrid->SetFocused(tables ? 1 : 0);
    popupTimer = 1;
    PlaySound(kSoundFocus);
}

int LobbyUI::HandleCtrlMsg(TOVControl* ctrl, unsigned long gridId, unsigned long code) {
    (void)ctrl;
    if (!tablesGrid || !usersGrid || !ownUser || !layout) return 0;
    if (gridId == kTablesGridId) {
        if (!roomReady) return 0;
        const int sel = tablesGrid->GetItemIndex();
        RoomTable* t = GetTable(sel);
        if (code != 0) {
            if (sel != tablesGrid->previousRow) {
                RequestTableInfo(t); // a first click only asks who sits there
            } else if (t) {
                if (t->FindUser(ownUser->key)) {
                    LeaveTable(ownUser);
                } else if (appData->chipsRequired && ownUser->chips < 0) {
                    // The chips notice form comes with the lobby's other forms; the log says it already.
                    AddInfoLine(InfoLine::kNotice, 0, GetUiString(kOwnChipsBelowZeroText));
                } else {
                    JoinTable(ownUser, sel, 0);
                }
            }
        } else {
            DUVUCScrollBar* bar = GetBar(kTablesBarNode);
            if (bar) bar->SetPosition(sel / layout->tableList.column);
            RequestTableInfo(t);
        }
        return 0;
    }
    if (gridId == kUsersGridId) {
        const int top = usersGrid->GetTopIndex();
        RequestRowsInfo(top, top + usersGrid->GetLineNum(), 1);
        if (code == 0) {
            DUVUCScrollBar* bar = GetBar(kUsersBarNode);
            if (bar) bar->SetPosition(usersGrid->GetItemIndex());
        }
    }
    return 0;
}

int LobbyUI::JoinTable(RoomUser* user, int row, int seat) {
    (void)user; // always the own user
    (void)seat; // a seat of one's own choice needs the seat form, which the lobby never switches on
    if (!roomReady || !ownUser || !tablesGrid) return 0;
    RoomTable* t = GetTable(row);
    if (!t || t->GetUserCount() >= RoomTable::kSeats) return 0;
    if (ownUser->status == RoomUserSeated) LeaveTable(ownUser);
    switch (CheckTableBlocks(t)) {
    case 1:
        AddInfoLine(InfoLine::kNotice, 0, GetUiString(kBlockedByMeText));
        return 0;
    case 2:
        AddInfoLine(InfoLine::kNotice, 0, GetUiString(kBlocksMeText));
        return 0;
    default:
        break;
    }
    const int free = t->FindFreeSeat();
    GameConnection* c = appData->connection;
    if (c && free != -1) {
        ByteStream s;
        WriteJoinTableRequest(s, t->id, free);
        SendRoomMessage(c, JoinTableRequest, s);
    }
    return 0;
}

int LobbyUI::LeaveTable(RoomUser* user) {
    if (!user || !tablesGrid || !ownUser) return 0;
    RoomTable* t = tablesGrid->FindTableOfUser(user);
    if (!t) return 0;
    GameConnection* c = appData->connection;
    if (t->GetUserCount() < 2 && c) {
        ByteStream s;
        WriteLeaveTableRequest(s, t->id);
        SendRoomMessage(c, LeaveTableRequest, s);
    }
    ownUser->status = RoomUserIdle; // whether or not the request went out
    return 0;
}

int LobbyUI::OpenMainForm() {
    DUVUWSFrame* frame = engine ? engine->GetFrame(0) : nullptr;
    // Only the main form's type makes a LobbyMainForm; a package whose first frame is another gives none.
    if (!frame || frame->GetTypeId() != kMainFormType) return 0;
    DUVUCForm* form = engine->CreateNodeByFrame(frame, nullptr);
    if (!form) return 0;
    form->ShowForm(kMainFormShowMs, nullptr);
    mainForm = static_cast<LobbyMainForm*>(form);
    form->Release(); // the engine keeps it while it is open
    return 0;
}

DUVUCForm* LobbyUI::CreateForm(DUVUWSFrame* frame) {
    if (!frame || !engine) return nullptr;
    if (frame->GetTypeId() == kMainFormType) {
        LobbyMainForm* form = LobbyMainForm::Create(engine, frame);
        if (form) form->lobby = this;
        return form;
    }
    return nullptr; // the other lobby forms are not built yet
}
