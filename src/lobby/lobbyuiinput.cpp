// The lobby's input side: the lists' keys and pointer presses, their notifications (a choice on a table sits
// down or leaves, a selection asks for the information of the users in view), seating and leaving, chat,
// the commands of the lobby's forms, the forms the lobby builds from its package, and the menu modes.
#include "lobbyui.h"

#include "appdata.h"
#include "bytestream.h"
#include "chipsnoticeform.h"
#include "duvucform.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "duvuwsframe.h"
#include "friendsstore.h"
#include "lobbychatinputform.h"
#include "lobbydisconnectedform.h"
#include "lobbyinfopopup.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "lobbymenuform.h"
#include "quitconfirmform.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "scenebase.h"
#include "seatselectform.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace {

// Frames of the lobby's package by index, with the show time of each.
enum {
    // BuildForm passes these numbers to engine->GetFrame and then compares the frame's type id, so
    // an index that no longer matches the package opens no form at all.
    kMainFrame = 0,
    kMenuFrame = 1,
    kQuitFrame = 2,
    kChipsFrame = 8,
    kDisconnectedFrame = 9,
    kSeatSelectFrame = 10,
    kChatInputFrame = 11
};
enum {
    kMainFormShowMs = 300,
    kMenuShowMs = 200,
    kQuitShowMs = 200,
    kChipsShowMs = 200,
    kDisconnectedShowMs = 350,
    kSeatShowMs = 10
};
enum { kChatInputShowMs = 350 };

// Command ids of the lobby's forms.
enum {
    // OnCommand tests the friend range before these ids, so a new id must stay out of 0x10100 to
    // 0x101FF. The preset ids come in runs of three whose offset gives the preset number.
    kCmdMenu = 1002,
    kCmdQuitAsk = 1003,
    kCmdUsersUp = 1006,
    kCmdUsersDown = 1007,
    kCmdTablesUp = 1008,
    kCmdTablesDown = 1009,
    kCmdUserPage = 2001,
    kCmdAddFriend = 2002,
    kCmdBlock = 2004,
    kCmdUnblock = 2005,
    kCmdSettings = 2006,
    kCmdRankPage = 2007,
    kCmdInvite = 2009,
    kCmdSitDown = 2010,
    kCmdLeave = 2011,
    kCmdGoToTable = 2012,
    kCmdChatKind1 = 2015,
    kCmdPresetKind1 = 2016, // 2016..2018
    kCmdChatKind3 = 2019,
    kCmdPresetKind3 = 2020, // 2020..2022
    kCmdChatKind2 = 2023,
    kCmdPresetKind2 = 2024, // 2024..2026
    kCmdQuitMenu = 2032,
    kCmdNoticePage = 2033,
    kCmdAbout = 2035,
    kCmdSeatSelect = 2036,
    kCmdExchangeBuy = 2040,
    kCmdExchangeSell = 2041,
    kCmdHelpPage = 2042,
    kCmdServerPage = 2043,
    kCmdQuit = 3001,
    kCmdExchangeNotice = 11002
};
// Keys that end the use of a lobby form: only the soft keys come back.
const int kFormEndKeys[] = {2027, 2028, 2037, 3002, 4002, 4003, 5002, 5003,
                            6002, 6003, 7002, 7003, 8004, 8005, 11003};
// A friend command carries the index into friendKeys in its low byte: 0x10103 & 0xFFF00 is
// 0x10100, which marks it, and 0x10103 & 0xFF is 3, the fourth key.
enum { kFriendCommandMask = 0xFFF00, kFriendCommand = 0x10100, kFriendIndexMask = 0xFF };

// Menu modes (MenuMode).
enum {
    // In modes 2 to 5 the own user's state comes first and the selected user's second; whoever is
    // not idle counts as seated.
    kModeOwnUser = 1,
    kModeIdleIdle = 2,
    kModeIdleSeated = 3,
    kModeSeatedIdle = 4,
    kModeSeatedSeated = 5,
    kModeTableOpen = 6,
    kModeOwnTable = 7,
    kModeTableFull = 8,
    kModeOtherTable = 9
};

enum { kNoticeChips = 85, kNoticeBlocked = 105, kNoticeBlockedBy = 106, kInviteNotice = 28 };
enum { kChatInvite = 4, kQuitExitCode = 4 };

// A form just made (or NULL), told of the lobby it asks, or of the application's data it reads.
template <class Form> Form* WithLobby(Form* form, LobbyUI* lobby) {
    // A null form passes straight through, so the Create calls can be wrapped, even twice, without
    // a test between them.
    if (form) form->lobby = lobby;
    return form;
}
template <class Form> Form* WithAppData(Form* form, AppData* appData) {
    if (form) form->appData = appData;
    return form;
}

} // namespace

// ---- forms

DUVUCForm* LobbyUI::CreateForm(DUVUWSFrame* frame) {
    if (!frame || !engine) return nullptr;
    // Stays null when a Create call fails. The soft keys then stay in place, as there would be no
    // form whose closing command brings them back.
    DUVUCForm* made = nullptr;
    switch (frame->GetTypeId()) {
    case LobbyMainForm::kTypeId:
        return WithLobby(LobbyMainForm::Create(engine, frame), this); // the soft keys stay
    case LobbyMenuForm::kTypeId:
        if (LobbyMenuForm* form = WithLobby(LobbyMenuForm::Create(engine, frame), this)) {
            // The form gets a copy made at this moment, so UpdateMenuMode has to run before the
            // menu is opened; later changes of the lobby's mode do not reach it.
            form->menuMode = menuMode;
            made = form;
        }
        break;
    case QuitConfirmForm::kTypeId:
        made = QuitConfirmForm::Create(engine, frame);
        break;
    case ChipsNoticeForm::kTypeId:
        made = ChipsNoticeForm::Create(engine, frame);
        break;
    case LobbyDisconnectedForm::kTypeId:
        made = WithLobby(LobbyDisconnectedForm::Create(engine, frame), this);
        break;
    case SeatSelectForm::kTypeId:
        made = WithLobby(SeatSelectForm::Create(engine, frame), this);
        break;
    case LobbyChatInputForm::kTypeId:
        made = WithLobby(LobbyChatInputForm::Create(engine, frame), this);
        break;
    case LobbySettingsForm::kTypeId:
        made = WithLobby(LobbySettingsForm::Create(engine, frame), this);
        break;
    case ExchangeForm::kTypeId:
        made = WithLobby(ExchangeForm::Create(engine, frame), this);
        break;
    case ExchangeResultForm::kTypeId:
        made = WithLobby(ExchangeResultForm::Create(engine, frame), this);
        break;
    case AboutForm::kTypeId:
        made = WithAppData(WithLobby(AboutForm::Create(engine, frame), this), appData);
        break;
    case LobbyRankHelpPageForm::kTypeId:
        made = WithAppData(WithLobby(LobbyRankHelpPageForm::Create(engine, frame), this), appData);
        break;
    case ServerPageForm::kTypeId: {
        const int x = layout ? LobbyLayout::Place(layout->pageArea.x) : 0;
        const int y = layout ? LobbyLayout::Place(layout->pageArea.y) : 0;
        made = WithAppData(ServerPageForm::Create(engine, frame, x, y), appData);
        break;
    }
    default:
        return nullptr;
    }
    if (made) SlideOutSoftKeys();
    return made;
}

// Gives null without an engine, without a frame at that index, or on a type mismatch. The openers
// cast the result by the type id they asked for, and each of them releases it once it is set up.
DUVUCForm* LobbyUI::BuildForm(int frameIndex, int typeId) {
    DUVUWSFrame* frame = engine ? engine->GetFrame(frameIndex) : nullptr;
    // A frame of another type would give a form of another class than the opener sets up.
    if (!frame || frame->GetTypeId() != typeId) return nullptr;
    return engine->CreateNodeByFrame(frame, nullptr);
}

// Serves the forms that need nothing after they are shown. Returns 1 when the form opened and 0
// when it could not be built.
int LobbyUI::OpenSimpleForm(int frameIndex, int typeId, int showMs) {
    DUVUCForm* form = BuildForm(frameIndex, typeId);
    if (!form) return 0;
    form->ShowForm(showMs, nullptr);
    form->Release(); // the engine keeps it until it closes
    return 1;
}

int LobbyUI::OpenMainForm() {
    DUVUCForm* form = BuildForm(kMainFrame, kMainFormType);
    if (!form) return 0;
    form->ShowForm(kMainFormShowMs, nullptr);
    // A plain pointer with no reference of its own, used later to slide the soft keys. When the
    // build fails above, the member keeps its former value.
    mainForm = static_cast<LobbyMainForm*>(form); // kept after the release: the engine holds it
    form->Release();
    return 0;
}

int LobbyUI::OpenMenuForm() {
    OpenSimpleForm(kMenuFrame, LobbyMenuForm::kTypeId, kMenuShowMs);
    return 0;
}

int LobbyUI::OpenQuitConfirm() {
    OpenSimpleForm(kQuitFrame, QuitConfirmForm::kTypeId, kQuitShowMs);
    return 0;
}

int LobbyUI::OpenChipsNotice() {
    OpenSimpleForm(kChipsFrame, ChipsNoticeForm::kTypeId, kChipsShowMs);
    return 0;
}

int LobbyUI::OpenSeatSelect() {
    OpenSimpleForm(kSeatSelectFrame, SeatSelectForm::kTypeId, kSeatShowMs);
    return 0;
}

int LobbyUI::OpenDisconnected(int mode) {
    DUVUCForm* form = BuildForm(kDisconnectedFrame, LobbyDisconnectedForm::kTypeId);
    if (!form) return 0;
    form->ShowForm(kDisconnectedShowMs, nullptr);
    // The cast relies on BuildForm having compared the frame's type id with this class.
    static_cast<LobbyDisconnectedForm*>(form)->Open(mode);
    form->Release();
    return 0;
}

int LobbyUI::OpenChatInput(int kind) {
    DUVUCForm* form = BuildForm(kChatInputFrame, LobbyChatInputForm::kTypeId);
    if (!form) return 0;
    form->ShowForm(kChatInputShowMs, nullptr);
    static_cast<LobbyChatInputForm*>(form)->chatKind = kind;
    form->Release();
    return 0;
}

int LobbyUI::OnConnectionStatus(int status, int, int) {
    // Other statuses are ignored here; only a lost connection brings up the form.
    if (status == (int)kConnectionLost) OpenDisconnected(LobbyDisconnectedForm::kModeConnectionLost);
    return 0;
}

void LobbyUI::LeaveAfterConnectionLoss() {
    // Set even when there is no connection object, in which case nothing else happens. Unlike
    // LeaveRoom, no quit message is sent, since there is no working connection to carry it.
    exitCode = 0;
    GameConnection* c = appData ? appData->connection : nullptr;
    if (!c) return;
    StartFadeOut(kQuitExitCode);
    c->Unregister(kRoomChannel);
    c->Unregister(kTableChannel);
}

// Nothing when the main form went with the engine, or was never built.
void LobbyUI::SlideOutSoftKeys() {
    SlideSoftKeys(mainForm, 0);
}

void LobbyUI::SlideInSoftKeys() {
    SlideSoftKeys(mainForm, 1);
}

// ---- focus and the lists

void LobbyUI::SetListFocus(int tables) {
    // Gives the focus to one list and takes it from the other in the same call, so the two are not
    // focused together. It makes no sound and leaves the popup timer alone; FocusList adds both.
    if (usersGrid) usersGrid->SetFocused(tables ? 0 : 1);
    if (tablesGrid) tablesGrid->SetFocused(tables ? 1 : 0);
}

void LobbyUI::FocusList(int tables) {
    SetListFocus(tables);
    // 1 starts the count that TrackSelection carries on up to kPopupShown, so the info popup waits
    // anew after a change of list.
    popupTimer = 1;
    PlaySound(kSoundFocus);
}

int LobbyUI::TablesFocused() {
    return tablesGrid && tablesGrid->IsFocused();
}

int LobbyUI::UsersFocused() {
    return usersGrid && usersGrid->IsFocused();
}

// The order matters: a key that changes the list is used up, then the info popup may take the
// input, then a press may move the focus, and what is left goes to the controls. Nothing is
// handled outside the active state.
int LobbyUI::HandleInput(unsigned long msg, unsigned long param) {
    if (state != kActive) return 0;
    if (msg == KeyPress) {
        const int row = layout ? layout->tableList.row : 1;
        if (param == KeyLeft && UsersFocused()) {
            FocusList(1);
            return 0;
        }
        // Right leaves the tables only from the last cell of a line. With row 3, index 5 gives 5 %
        // 3 = 2 and moves to the users, while index 4 gives 1 and stays with the grid. The test
        // for 0 or more matters with row 1, where -1 % 1 is 0 and a list without a selection would
        // pass.
        if (param == KeyRight && TablesFocused() && tablesGrid->GetItemIndex() >= 0 &&
            tablesGrid->GetItemIndex() % row == row - 1) {
            FocusList(0);
            return 0;
        }
        // Any other key stops the popup count; it starts again when TrackSelection sees a new
        // selection or the focus changes list.
        popupTimer = 0;
    }
    // Asked before the lists, so a press that the popup takes does not also act on the table or
    // user beneath it.
    if (infoPopup && infoPopup->HitTest(msg, param)) {
        popupTimer = 0;
        return 0;
    }
    if (msg == PointerDown && layout) {
        // The position is packed in one value, x in the low 16 bits and y above them: 0x00500020
        // is x 32, y 80.
        const int x = (int)(param & 0xFFFF);
        const int y = (int)(param >> 16);
        const LobbyLayout::TableList& t = layout->tableList;
        const LobbyLayout::UserList& u = layout->userList;
        // In 64 bits: position plus size may pass int.
        auto inside = [x, y](long long left, long long top, long long w, long long h) {
            // The edges are left out on both sides: left 10 with width 100 accepts x from 11 to
            // 109.
            return x > left && x < left + w && y > top && y < top + h;
        };
        if (!TablesFocused() && inside(t.x, t.y, t.rectX, t.rectY)) {
            if (tablesGrid) tablesGrid->previousRow = -1; // this press is a first click
            FocusList(1);
        } else if (!UsersFocused() && inside(u.x, u.y, u.rectX, u.rectY)) {
            FocusList(0);
        }
    }
    // A press that has just moved the focus still gets here, so the newly focused list receives
    // that same press.
    if (controlChain) controlChain->HandleMsg(msg, param);
    return 0;
}

// Code 0 reports a changed selection and any other code a click or choice. For tables a choice may
// sit down or leave; for users either code only asks for information.
int LobbyUI::HandleCtrlMsg(TOVControl*, unsigned long gridId, unsigned long code) {
    if (gridId == kTablesGridId) {
        if (!roomReady || !tablesGrid) return 0;
        const int selected = tablesGrid->GetItemIndex();
        RoomTable* t = tablesGrid->GetTable(selected); // none for row -1
        if (code != 0) {
            // previousRow is the row TrackSelection saw last. With previousRow 2, a click that
            // selects row 4 only asks for that table's information; once TrackSelection has stored
            // 4, the next click on it makes the choice. With no selection both are -1 and
            // ChooseTable returns on the null table.
            if (selected == tablesGrid->previousRow) {
                ChooseTable(t, selected);
            } else if (t) {
                RequestTableInfo(t);
            }
            return 0;
        }
        const int column = layout ? layout->tableList.column : 1;
        if (DUVUCScrollBar* bar = GetBar(kTablesBarNode))
            bar->SetPosition(selected >= 0 ? selected / column : 0);
        if (t) RequestTableInfo(t);
        return 0;
    }
    if (gridId == kUsersGridId) {
        if (!usersGrid) return 0;
        // Asks for the rows in view rather than the selected one, so scrolling the list also fills
        // in the users that come into sight.
        const int top = usersGrid->GetTopIndex();
        RequestRowsInfo(top, top + usersGrid->GetLineNum(), 1);
        if (code == 0) {
            if (DUVUCScrollBar* bar = GetBar(kUsersBarNode)) bar->SetPosition(usersGrid->GetItemIndex());
        }
    }
    return 0;
}

void LobbyUI::ChooseTable(RoomTable* t, int row) {
    if (!t || !ownUser || !appData) return;
    const int seatSelect = tablesGrid && tablesGrid->seatSelectMode;
    // Tested before the chips, so a user whose chips would bar sitting down can still leave the
    // table.
    if (t->FindUser(appData->ownKey)) {
        if (seatSelect)
            OpenSeatSelect();
        else
            LeaveTable(ownUser);
        return;
    }
    // Only a negative count is refused; 0 chips still lets the user sit, and nothing is checked
    // unless chips are required.
    if (appData->chipsRequired && ownUser->chips < 0) {
        OpenChipsNotice();
        AddInfoLine(InfoLine::kNotice, 0, GetUiString(kNoticeChips));
        return;
    }
    if (seatSelect)
        OpenSeatSelect();
    else
        JoinTable(ownUser, row, 0);
}

// ---- seating

int LobbyUI::JoinTable(RoomUser* user, int row, int seat) {
    (void)user; // always the own user
    if (!roomReady || !ownUser || !appData) return 0;
    RoomTable* t = GetTable(row);
    if (!t || t->GetUserCount() >= RoomTable::kSeats) return 0;
    // The old table is given up before the new one is asked for, and LeaveTable sets the own
    // status to idle.
    if (ownUser->status == RoomUserSeated) LeaveTable(ownUser);
    const int seatSelect = tablesGrid && tablesGrid->seatSelectMode;
    if (seatSelect && ownUser->seat == seat) return 0;
    // Results 1 and 2 differ only in the notice shown; either way no request is sent.
    switch (CheckTableBlocks(t)) {
    case 1:
        AddInfoLine(InfoLine::kNotice, 0, GetUiString(kNoticeBlocked));
        return 0;
    case 2:
        AddInfoLine(InfoLine::kNotice, 0, GetUiString(kNoticeBlockedBy));
        return 0;
    default:
        break;
    }
    // A table without a free seat ends the join in both modes, even when a certain seat was asked
    // for.
    const int free = t->FindFreeSeat();
    if (!appData->connection || free == -1) return 0;
    ByteStream s;
    // The seat argument counts only in seat select mode. With seat 0 asked and free seat 1, that
    // mode sends 0 and the plain mode sends 1. Nothing is seated locally: this only sends the
    // request.
    WriteJoinTableRequest(s, t->id, seatSelect ? seat : free);
    SendRoomMessage(appData->connection, JoinTableRequest, s);
    return 0;
}

int LobbyUI::LeaveTable(RoomUser* user) {
    RoomTable* t = tablesGrid && user ? tablesGrid->FindTableOfUser(user) : nullptr;
    if (!t) return 0;
    // The request goes out only when the user is alone at the table: a count of 1 sends it, a
    // count of 2 does not.
    if (t->GetUserCount() < 2 && appData && appData->connection) {
        ByteStream s;
        WriteLeaveTableRequest(s, t->id);
        SendRoomMessage(appData->connection, LeaveTableRequest, s);
    }
    // Idle whether or not the request went out: the server keeps a table of two or more without us.
    if (ownUser) ownUser->status = RoomUserIdle;
    return 0;
}

// ---- chat

void LobbyUI::SendChatLine(int kind, int sub, const TOVString& text) {
    if (!appData || !appData->connection) return;
    ByteStream s;
    // Longer text is cut to its first kChatTextMax units. targetKey goes along with every kind of
    // line and is the user UpdateMenuMode last stored, so it can date from an earlier menu.
    WriteChatSend(s, kind, sub, text.GetLength() > kChatTextMax ? text.Left(kChatTextMax) : text,
                  appData->ownName, appData->ownKey, targetKey);
    SendRoomMessage(appData->connection, ChatSend, s);
}

int LobbyUI::SendChat(int kind, const TOVString& text) {
    // Sub 0 marks typed text; the presets are numbered from 1.
    SendChatLine(kind, 0, text);
    return 0;
}

void LobbyUI::SendPreset(int kind, int sub) {
    SlideInSoftKeys();
    // The receivers show the preset's own text; the line itself carries one space.
    presetChatText = u" ";
    SendChatLine(kind, sub, presetChatText);
}

// ---- menu modes

int LobbyUI::UpdateMenuMode() {
    // Picks the mode from the focused list and its selected row. Each early return leaves menuMode
    // as it was, and the table branch leaves targetKey as it was.
    if (!ownUser) return 0;
    const int ownIdle = ownUser->status == RoomUserIdle;
    if (TablesFocused()) {
        RoomTable* t = tablesGrid->GetTable(tablesGrid->GetItemIndex());
        if (!t) return 0; // no table selected: the previous mode stands
        // Full is weighed after the own seat: a seated user who selects the own table gets
        // kModeOwnTable even when it is full. An idle user sees only full or open.
        const int full = t->GetUserCount() >= RoomTable::kSeats;
        if (ownIdle)
            menuMode = full ? kModeTableFull : kModeTableOpen;
        else if (t->FindUser(ownUser->key))
            menuMode = kModeOwnTable;
        else
            menuMode = full ? kModeTableFull : kModeOtherTable;
        return 0;
    }
    if (!UsersFocused()) return 0;
    RoomUser* u = usersGrid->GetRowUser(usersGrid->GetItemIndex());
    if (!u) return 0;
    // Stored by key, not by row, because the list can change while the menu is open; CommandUser
    // and the chat lines read it later.
    targetKey = u->key;
    const int targetIdle = u->status == RoomUserIdle;
    // Comes before the idle tests, so the own entry gets its own mode whatever the own status is.
    if (appData && targetKey == appData->ownKey)
        menuMode = kModeOwnUser;
    else if (ownIdle)
        menuMode = targetIdle ? kModeIdleIdle : kModeIdleSeated;
    else
        menuMode = targetIdle ? kModeSeatedIdle : kModeSeatedSeated;
    return 0;
}

// ---- commands

RoomUser* LobbyUI::CommandUser() {
    if (!usersGrid) return nullptr;
    RoomUser* selected = usersGrid->GetRowUser(usersGrid->GetItemIndex());
    // The user the menu was opened for, even when the list moved since; nobody once that user left.
    if (targetKey == UserKey(-1, -1)) return selected;
    // The common case, where the list has not moved. If the user chosen at row 3 now stands at row
    // 5, row 3 holds another key and the lookup by key below finds the right one.
    if (selected && selected->key == targetKey) return selected;
    return GetListedUser(targetKey);
}

void LobbyUI::ClickTable() {
    // Takes the same path as a real click, so it makes a choice only when the selected row equals
    // previousRow; otherwise it just asks for information.
    if (tablesGrid) HandleCtrlMsg(tablesGrid, kTablesGridId, 1);
}

void LobbyUI::AddFriend() {
    RoomUser* u = CommandUser();
    if (u && appData) appData->AddFriend(u->key.word0, u->key.word1);
    SlideInSoftKeys();
}

void LobbyUI::SetUserBlocked(int block) {
    RoomUser* u = CommandUser();
    // The own user cannot be blocked, but unblocking has no such test. With nobody found, only the
    // soft keys come back.
    if (u && appData && (!block || u->key != appData->ownKey)) {
        ByteStream s;
        if (block) {
            // Add can give a negative index, so the key is written only into an entry that exists.
            int i = appData->blockedUsers.Add();
            if (i >= 0) appData->blockedUsers[i] = u->key;
            u->blocked = 1;
            WriteBlockUser(s, u->key);
            SendRoomMessage(appData->connection, ::BlockUser, s);
        } else {
            appData->RemoveBlockedUser(u->key);
            u->blocked = 0;
            WriteUnblockUser(s, u->key);
            SendRoomMessage(appData->connection, UnblockUser, s);
        }
    }
    SlideInSoftKeys();
}

void LobbyUI::InviteFriend(int n) {
    SlideInSoftKeys();
    // The index comes from a menu item of the package: one beyond the key list invites nobody.
    if (n < 0 || n >= friendKeys.GetSize()) return;
    ByteStream s;
    WriteFriendInvite(s, friendKeys[n]);
    SendRoomMessage(appData ? appData->connection : nullptr, FriendInvite, s);
    FriendEntryHead entry;
    FriendsStore* store = appData ? appData->friendsStore : nullptr;
    // Stays the shown name when there is no store or it has no entry for the key; the invitation
    // itself has already been sent by then.
    TOVString name = u"?";
    if (store && store->GetEntry(friendKeys[n], entry) != -1) name = entry.shownName;
    AddInfoLine(InfoLine::kNotice, 0, GetUiString(kInviteNotice) + u" " + name);
}

void LobbyUI::GoToTargetTable() {
    SlideInSoftKeys();
    if (TablesFocused()) {
        OnCommand(kCmdSitDown, 1, 0);
        return;
    }
    if (!UsersFocused() || !tablesGrid) return;
    RoomUser* u = CommandUser();
    // The table id is used directly as a row here and below, so this depends on every table
    // standing at the row equal to its id. A user at no table has a negative id and is turned
    // away.
    if (!u || u->tableId < 0 || !tablesGrid->GetTable(u->tableId)) return;
    tablesGrid->SetItemIndex(u->tableId);
    tablesGrid->previousRow = tablesGrid->GetItemIndex(); // so that the click is a second one
    ClickTable();
    tablesGrid->ShowItem(u->tableId);
}

void LobbyUI::LeaveRoom() {
    GameConnection* c = appData ? appData->connection : nullptr;
    // The quit message is written before the channels are unregistered. Without a connection the
    // fade-out still runs, so the user can always leave the screen.
    if (c) {
        ByteStream s;
        WriteQuitRoom(s);
        SendRoomMessage(c, ::QuitRoom, s);
        c->Unregister(kRoomChannel);
        c->Unregister(kTableChannel);
    }
    SlideInSoftKeys();
    StartFadeOut(kQuitExitCode);
    PlaySound(kSoundForm);
}

int LobbyUI::OnCommand(int commandId, int event, int) {
    // Friend commands are tested by mask before the switch and act on any event.
    if ((commandId & kFriendCommandMask) == kFriendCommand) {
        InviteFriend(commandId & kFriendIndexMask);
        return 0;
    }
    // Only some commands ask for event 1: the menu, both quit steps by soft key or form, the
    // arrows and the exchange notice. The others act on whatever event arrives.
    const int activated = event == 1;
    switch (commandId) {
    case kCmdMenu:
        if (!activated) break;
        // Must come before OpenMenuForm, because CreateForm copies the mode into the new form. It
        // also fixes the user that the menu's commands will act on.
        UpdateMenuMode();
        popupTimer = 0;
        OpenMenuForm();
        PlaySound(kSoundForm);
        break;
    case kCmdQuitAsk:
        if (!activated) break;
        popupTimer = 0;
        OpenQuitConfirm();
        PlaySound(kSoundForm);
        break;
    case kCmdUsersUp:
    case kCmdUsersDown:
    case kCmdTablesUp:
    case kCmdTablesDown:
        if (!activated) break;
        // The focus is set first because the made-up key below goes to the focused list. An arrow
        // button thus behaves like the key itself, without the sound of a focus change.
        SetListFocus(commandId == kCmdTablesUp || commandId == kCmdTablesDown);
        HandleInput(KeyPress, commandId == kCmdUsersUp || commandId == kCmdTablesUp ? KeyUp : KeyDown);
        break;
    case kCmdUserPage:
        popupTimer = 0;
        OpenUserPage();
        // The page opens even when no user is selected; only the request depends on one.
        if (RoomUser* u = usersGrid ? usersGrid->GetRowUser(usersGrid->GetItemIndex()) : nullptr) {
            ByteStream s;
            WriteUserPageRequest(s, u->key);
            SendRoomMessage(appData ? appData->connection : nullptr, UserPageRequest, s);
        }
        break;
    case kCmdSettings:
        popupTimer = 0;
        OpenSettings();
        break;
    case kCmdRankPage:
        popupTimer = 0;
        OpenRankPage();
        break;
    case kCmdNoticePage:
        popupTimer = 0;
        OpenNoticePage();
        break;
    case kCmdAbout:
        popupTimer = 0;
        OpenAbout();
        break;
    case kCmdExchangeBuy:
    case kCmdExchangeSell:
        popupTimer = 0;
        // Buying passes 1 and selling 0.
        OpenExchange(commandId == kCmdExchangeBuy);
        break;
    case kCmdHelpPage:
        popupTimer = 0;
        OpenHelpPage();
        break;
    case kCmdServerPage:
        popupTimer = 0;
        OpenServerPage();
        break;
    case kCmdAddFriend:
        AddFriend();
        break;
    case kCmdBlock:
        SetUserBlocked(1);
        break;
    case kCmdUnblock:
        SetUserBlocked(0);
        break;
    case kCmdInvite:
        SendPreset(kChatInvite, 1);
        break;
    case kCmdSitDown:
    case kCmdLeave:
    case kCmdSeatSelect:
        SlideInSoftKeys();
        // One path serves all three: ChooseTable decides between sitting, leaving and the seat
        // form from whether the own user is at the table and whether seat select mode is on.
        ClickTable();
        break;
    case kCmdGoToTable:
        GoToTargetTable();
        break;
    case kCmdChatKind1:
        OpenChatInput(1);
        break;
    case kCmdChatKind3:
        OpenChatInput(3);
        break;
    case kCmdChatKind2:
        OpenChatInput(2);
        break;
    case kCmdPresetKind1:
    case kCmdPresetKind1 + 1:
    case kCmdPresetKind1 + 2:
        // Turns the id into a preset number from 1 to 3: 2017 - 2016 + 1 is 2.
        SendPreset(1, commandId - kCmdPresetKind1 + 1);
        break;
    case kCmdPresetKind3:
    case kCmdPresetKind3 + 1:
    case kCmdPresetKind3 + 2:
        SendPreset(3, commandId - kCmdPresetKind3 + 1);
        break;
    case kCmdPresetKind2:
    case kCmdPresetKind2 + 1:
    case kCmdPresetKind2 + 2:
        SendPreset(2, commandId - kCmdPresetKind2 + 1);
        break;
    case kCmdQuitMenu:
        popupTimer = 0;
        OpenQuitConfirm();
        PlaySound(kSoundForm);
        break;
    case kCmdQuit:
        if (activated) LeaveRoom();
        break;
    case kCmdExchangeNotice:
        if (!activated) break;
        popupTimer = 0;
        OpenExchange(1);
        break;
    default:
        // Ids outside the list are ignored. A listed one brings the soft keys back on any event
        // but sounds only on event 1; the break inside ends the loop, not the switch.
        for (int id : kFormEndKeys) {
            if (id != commandId) continue;
            SlideInSoftKeys();
            if (activated) PlaySound(kSoundForm);
            break;
        }
        break;
    }
    return 0;
}
