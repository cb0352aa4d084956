// The lobby's room listener: every server message of the room channel applied to the records, the grids,
// the application data, the information log and the connection.
//
// Everything here is outside input. Each message is read whole before anything of it is applied; of a
// message cut short only the list entries that were read whole take effect, and nothing that needs the
// whole message (the hand-over, the room becoming ready). Names and keys are looked up, never trusted.
#include "lobbyui.h"

#include <climits>
#include <utility>

#include "appdata.h"
#include "bytestream.h"
#include "duvucnode.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "kwltext.h"
#include "lobbylayout.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovcanvas.h"
#include "userlistgrid.h"

namespace {

enum {
    kUserEnteredText = 24,
    kUserLeftText = 25,
    kJoinRefusedText = 26,
    kInvitedOwnText = 27,
    kInvitedOtherText = 28,
    kInvitedOtherTableText = 29,
    kPrivatePresetBase = 38, // 38..40
    kKind2PresetBase = 43,   // 43..45
    kKind3PresetBase = 48,   // 48..50
    kPrivateToText = 119,
    kPrivateToTailText = 120
};
enum { kChatPrivate = 1, kChatInvite = 4 };
enum { kRankScoreLimit = 999999 };

// At most 9 units as they are, else the first 7 and "...".
TOVString ShortNoticeName(const TOVString& name) {
    if (name.GetLength() <= 9) return name;
    return name.Left(7) + u"...";
}

// "[name]" and the ui text (the name shortened as ShortNoticeName does), made in the storage of a line the
// log dropped when it is large enough, else in one allocation: a busy room makes one of these per user.
TOVString NoticeLine(TOVString line, const TOVString& name, const TOVString* text) {
    const int shortened = name.GetLength() > 9;
    const int nameUnits = shortened ? 7 : name.GetLength();
    const int textUnits = text ? text->GetLength() : 0;
    const int n = 1 + nameUnits + (shortened ? 3 : 0) + 1 + textUnits;
    line.count = 0; // the storage stays
    if (line.AddSpace(n + 1, 2) < 0) return TOVString();
    unsigned short* out = line.GetAt(0);
    *out++ = '[';
    TOVMem::Copy(out, name.Text(), nameUnits * 2);
    out += nameUnits;
    for (int i = 0; shortened && i < 3; ++i)
        *out++ = '.';
    *out++ = ']';
    if (textUnits > 0) TOVMem::Copy(out, text->Text(), textUnits * 2);
    out[textUnits] = 0;
    return line;
}

int HasPrefixIgnoringCase(const TOVString& text, const char* prefix) {
    const unsigned short* u = text.Text();
    int i = 0;
    for (; prefix[i]; ++i) {
        unsigned short c = u[i];
        if (c >= 'A' && c <= 'Z') c = (unsigned short)(c - 'A' + 'a');
        if (c != (unsigned char)prefix[i]) return 0;
    }
    return 1;
}

// No control characters, no backslash: nothing that a loader could read as another place or a new line.
int IsPlainText(const TOVString& text) {
    const unsigned short* u = text.Text();
    for (int i = 0; i < text.GetLength(); ++i)
        if (u[i] < 0x20 || u[i] == 0x7F || u[i] == '\\') return 0;
    return 1;
}

// 1 when the address goes on after its host and port (a path, a query or a fragment), so that whatever is
// appended to it stays there.
int HasPathAfterHost(const TOVString& address) {
    const unsigned short* u = address.Text();
    const int n = address.GetLength();
    int from = 0;
    for (int i = 0; i + 2 < n; ++i)
        if (u[i] == ':' && u[i + 1] == '/' && u[i + 2] == '/') {
            from = i + 3;
            break;
        }
    for (int i = from; i < n; ++i)
        if (u[i] == '/' || u[i] == '?' || u[i] == '#') return 1;
    return 0;
}

} // namespace

int LobbyUI::IsSafePageAddress(const TOVString& address) {
    return address.GetLength() > 7 && HasPrefixIgnoringCase(address, "http://") && IsPlainText(address);
}

int LobbyUI::IsSafeServerPagePath(const TOVString& path, const TOVString& serverUrl) {
    if (path.GetLength() == 0 || !IsPlainText(path)) return 0;
    const unsigned short* u = path.Text();
    if (path.GetLength() >= 2 && u[0] == '/' && u[1] == '/') return 0; // another host
    for (int i = 0; i < path.GetLength(); ++i)
        if (u[i] == ':' || u[i] == '@') return 0; // a scheme, a port or a user part moves the address away
    // Appended to an address that ends with its host or port, the path has to start a path of its own:
    // "x.other.example/p" after "http://host" names another host, "80/p" after ":80" another port.
    if (!HasPathAfterHost(serverUrl) && u[0] != '/' && u[0] != '?' && u[0] != '#') return 0;
    return 1;
}

int LobbyUI::OnConnectionMessage(int code, const void* data, int length) {
    // While fading the message stays with the connection and comes again.
    if (state == kFadingIn || state == kFadingOut) return 1;
    const unsigned int c = (unsigned int)code;
    if ((c >> 28) != kRoomChannel) return 0; // table messages are not the lobby's
    // Read where the connection holds it, without a copy.
    ByteStream s(data, length);
    ApplyRoomMessage(c, s, data, length);
    return 0;
}

void LobbyUI::ApplyRoomMessage(unsigned int code, ByteStream& s, const void* data, int length) {
    // A lobby whose parts could not all be made applies nothing to them.
    if (!appData || !usersGrid || !tablesGrid || !ownUser || !layout) return;
    switch (code) {
    case RoomLoginReply:
        OnLoginReply(s);
        break;
    case JoinTableReply:
        OnJoinTableReply(s);
        break;
    case TablesSnapshot:
        OnTablesSnapshot(s);
        break;
    case UsersList:
        OnUsersList(s);
        break;
    case UserInfoList:
        OnUserInfoList(s);
        break;
    case UserInfo:
        OnUserInfo(s);
        break;
    case RankList:
        OnRankList(s);
        break;
    case ChatMessage:
        OnChatMessage(s);
        break;
    case BalanceUpdate:
        OnBalanceUpdate(s);
        break;
    case ExchangeResult:
        OnExchangeResult(s);
        break;
    case BlockedBy:
        OnBlockedBy(s);
        break;
    case UnblockedBy:
        OnUnblockedBy(s);
        break;
    case OwnRankValue:
        OnOwnRankValue(s);
        break;
    case PagesInfo:
        OnPagesInfo(s);
        break;
    case UserEntered:
        OnUserEntered(s);
        break;
    case UserLeft:
        OnUserLeft(s);
        break;
    case UserSat:
        OnUserSat(s);
        break;
    case UserStood:
        OnUserStood(s);
        break;
    case GameStart:
        OnGameStart(s);
        break;
    case TablePlaying:
        OnTableKeys(s, 1);
        break;
    case TableWaiting:
        OnTableKeys(s, 0);
        break;
    case ChipsUpdate:
        OnChipsUpdate(s);
        break;
    case Ping:
        OnPing(data, length);
        break;
    case Pong:
        OnServerPong(s);
        break;
    case PingNotice: {
        PingNoticeMsg m;
        ReadPingNotice(s, m); // read and dropped
        break;
    }
    case UserPage:
        OnUserPage(s);
        break;
    default:
        break; // other codes are not the lobby's
    }
}

// ---- login, balance, pages

void LobbyUI::OnLoginReply(ByteStream& s) {
    RoomLoginReplyMsg m;
    if (ReadRoomLoginReply(s, m) < 0) return;
    roomUserCount = 0; // for every reply, accepted or not
    if (!m.accepted) {
        if (state != kActive) return; // only an active lobby can be left
        GameConnection* c = appData->connection;
        if (c) {
            c->Unregister(kRoomChannel);
            c->Unregister(kTableChannel);
        }
        StartFadeOut(SceneFinished);
        return;
    }
    ownUser->SetStats(m.own);
    appData->chipsRequired = m.chipsRequired;
    appData->exchangeRate1 = m.exchangeRate1;
    appData->exchangeRate2 = m.exchangeRate2;
    appData->tableFee = m.tableFee;
    for (int i = 0; i < AppData::kLevelCount; ++i)
        appData->levelThresholds[i] = m.levelThresholds[i];
    ownUser->UpdateLevel(appData->levelThresholds);
    ownUser->infoNeeded = 0;
    SendEmpty(UsersRequest);
    SendEmpty(TablesRequest);
    SendEmpty(RankRequest);
}

void LobbyUI::OnBalanceUpdate(ByteStream& s) {
    BalanceUpdateMsg m;
    if (ReadBalanceUpdate(s, m) == 0) appData->balance = m.balance;
}

void LobbyUI::OnExchangeResult(ByteStream& s) {
    ExchangeResultMsg m;
    if (ReadExchangeResult(s, m) < 0) return;
    if (m.hasValues) {
        appData->balance = m.balance;
        ownUser->chips = m.chips;
    }
    ShowExchangeResult(m.k);
    // Whatever the result, the open exchange form may send again.
    DUVUCNode* root = engine ? engine->GetRootNode() : nullptr;
    DUVUCNode* form = root ? root->FindNode(kExchangeFormType) : nullptr;
    DUVUCNode* submit = form ? form->FindNode(kExchangeSubmitNode) : nullptr;
    if (submit) submit->SetEnabled(1);
}

void LobbyUI::OnOwnRankValue(ByteStream& s) {
    OwnRankValueMsg m;
    if (ReadOwnRankValue(s, m) == 0) ownUser->totalRank = m.totalRank;
}

void LobbyUI::OnPagesInfo(ByteStream& s) {
    PagesInfoMsg m;
    if (ReadPagesInfo(s, m) < 0) return;
    // A refused address counts as none: its page is not offered.
    appData->noticePageUrl = IsSafePageAddress(m.noticePageUrl) ? m.noticePageUrl : TOVString();
    appData->serverPagePath =
        IsSafeServerPagePath(m.serverPagePath, appData->serverUrl) ? m.serverPagePath : TOVString();
}

void LobbyUI::OnRankList(ByteStream& s) {
    RankListMsg m;
    ReadRankList(s, m); // the rows read whole are kept, a cut list leaves the rest as they were
    for (int i = 0; i < m.rowCount && i < kRankRows; ++i) {
        int score = m.rows[i].score;
        if (score > kRankScoreLimit) score = kRankScoreLimit;
        if (score < -kRankScoreLimit) score = -kRankScoreLimit;
        rankRows[i].name = KWLText::Escape(m.rows[i].name);
        rankRows[i].score = TOVString(score, 1);
    }
    if (auto* page = static_cast<LobbyRankHelpPageForm*>(FindOpenForm(LobbyRankHelpPageForm::kTypeId)))
        page->ReloadPage(); // the help page (mode 7) ignores it
}

void LobbyUI::OnPing(const void* data, int length) {
    GameConnection* c = appData->connection;
    if (!c) return;
    ByteStream s;
    WritePong(s, data, length); // byte for byte, odd lengths included
    SendRoomMessage(c, Pong, s);
}

void LobbyUI::OnServerPong(ByteStream& s) {
    ServerPongMsg m;
    if (ReadServerPong(s, m) < 0) return;
    RoomUser* u = GetListedUser(m.key);
    if (u) u->popupValue = m.popupValue;
}

// ---- users

void LobbyUI::UpdateUsersBar(int position) {
    DUVUCScrollBar* bar = GetBar(kUsersBarNode);
    if (!bar) return;
    bar->SetMax(roomUserCount - 1);
    // An empty room has no visible share to give.
    if (roomUserCount > 0) {
        const long long body = ((long long)layout->UserRowsShown() << 16) / roomUserCount;
        bar->SetBodySize(body < INT_MAX ? (int)body : INT_MAX);
    }
    bar->SetPosition(position);
}

void LobbyUI::SortUsers() {
    usersGrid->SortUsers(appData);
}

TOVString LobbyUI::FittedListLabel(const TOVString& name) {
    const int limit = layout->userList.rectX > INT_MIN + 18 ? layout->userList.rectX - 18 : INT_MIN;
    TOVFont* font = appData->fonts[1];
    if (!canvas || !font) return TOVString(u"    ") + name;
    canvas->SetFont(font);
    if (canvas->GetTextExtent(name).x <= limit) return TOVString(u"    ") + name;
    const int len = name.GetLength();
    int k = 1;
    while (k <= len && canvas->GetTextExtent(name.Left(k)).x < limit)
        ++k;
    if (k < 2) k = 2;
    return TOVString(u"    ") + name.Left(k - 2) + u"...";
}

void LobbyUI::SetUserLabel(RoomUser* user, const TOVString& label) {
    const int row = usersGrid->FindUserRow(user->key);
    if (row >= 0) usersGrid->SetItemText(row, label);
}

void LobbyUI::OnUsersList(ByteStream& s) {
    UsersListMsg m;
    ReadUsersList(s, m);
    const int n = m.users.GetSize(); // a cut list counts the users it holds
    roomUserCount = n;
    UpdateUsersBar(0);
    for (int i = 0; i < n; ++i) {
        const UsersListEntry& e = *m.users.GetAt(i);
        RoomUser* u = GetListedUser(e.key);
        if (!u) {
            u = usersGrid->GetRowUser(usersGrid->AddUser(e.key.word0, e.key.word1, TOVString()));
            if (!u) continue; // no room for another row
        }
        u->status = e.status;
        u->seat = e.seat;
        if (IsBlocked(e.key.word0, e.key.word1)) u->blocked = 1; // a mark already set stays
    }
    SortUsers();

    const int rows = usersGrid->GetItemCount();
    const int visible = usersGrid->GetLineNum();
    RequestRowsInfo(0, rows < visible ? rows : visible, 0);
    if (rows > visible) RequestRowsInfo(visible, rows, 0);
}

void LobbyUI::OnUserInfoList(ByteStream& s) {
    UserInfoListMsg m;
    ReadUserInfoList(s, m);
    for (int i = 0; i < m.users.GetSize(); ++i) {
        const UserInfoEntry& e = *m.users.GetAt(i);
        RoomUser* u = GetListedUser(e.key);
        if (!u) continue;
        u->name = e.name;
        u->picturePath = RoomUser::IsSafePicturePath(e.picturePath) ? e.picturePath : TOVString();
        u->kind = e.kind;
        u->extraValue = e.extraValue;
        u->popupValue = e.popupValue;
        u->tableId = e.tableId;
        u->status = e.status;
        u->SetStats(e.stats);
        u->UpdateLevel(appData->levelThresholds);
        u->infoNeeded = 0;
        SetUserLabel(u, FittedListLabel(u->name));
    }
    SortUsers();
}

void LobbyUI::OnUserInfo(ByteStream& s) {
    UserInfoMsg m;
    if (ReadUserInfo(s, m) < 0) return;
    RoomUser* u = GetListedUser(m.key);
    if (!u) return;
    u->name = m.name;
    u->kind = m.kind;
    u->extraValue = m.extraValue;
    u->popupValue = m.popupValue;
    u->tableId = m.tableId;
    u->status = m.status;
    u->infoNeeded = 0;
    SetUserLabel(u, TOVString(u"    ") + ShortNoticeName(u->name));
    if (appData->botMode) {
        // The auto-pilot's second click comes from here: the user's table is chosen again.
        tablesGrid->SetItemIndex(m.tableId);
        tablesGrid->ShowItem(m.tableId);
        HandleCtrlMsg(nullptr, kTablesGridId, 1);
    }
    SortUsers();
}

void LobbyUI::OnUserEntered(ByteStream& s) {
    UserEnteredMsg m;
    if (ReadUserEntered(s, m) < 0) return;
    if (!RoomUser::IsSafePicturePath(m.picturePath)) m.picturePath = TOVString();
    RoomUser* u = GetListedUser(m.key);
    if (!u) {
        u = usersGrid->GetRowUser(usersGrid->AddUser(m.key.word0, m.key.word1, std::move(m.name)));
        if (!u) return;
        u->picturePath = std::move(m.picturePath);
        if (IsBlocked(m.key.word0, m.key.word1)) u->blocked = 1;
        ++roomUserCount;
        UpdateUsersBar(usersGrid->GetItemIndex());
    } else {
        u->name = std::move(m.name);
        u->picturePath = std::move(m.picturePath);
        SetUserLabel(u, TOVString(u"    ") + u->name);
    }
    RequestUserInfo(&m.key, 1);
    AddInfoLine(InfoLine::kNotice, 0,
                NoticeLine(std::move(spareInfoText), u->name,
                           engine ? engine->FindString(kUserEnteredText) : nullptr));
}

void LobbyUI::OnUserLeft(ByteStream& s) {
    UserLeftMsg m;
    if (ReadUserLeft(s, m) < 0) return;
    RoomUser* u = GetListedUser(m.key);
    if (u) {
        u->name = m.name;
        AddInfoLine(InfoLine::kNotice, 0,
                    NoticeLine(std::move(spareInfoText), u->name,
                               engine ? engine->FindString(kUserLeftText) : nullptr));
        if (roomUserCount > 0) --roomUserCount;
        UpdateUsersBar(usersGrid->GetItemIndex());
    }
    // A table that still seats the user keeps its own reference until the user is unseated there.
    usersGrid->RemoveUser(m.key.word0, m.key.word1);
}

void LobbyUI::OnChipsUpdate(ByteStream& s) {
    ChipsUpdateMsg m;
    if (ReadChipsUpdate(s, m) < 0) return;
    RoomUser* u = GetListedUser(m.key);
    if (u) u->chips = m.chips;
}

void LobbyUI::OnBlockedBy(ByteStream& s) {
    BlockedByMsg m;
    if (ReadBlockedBy(s, m) < 0 || !GetListedUser(m.key)) return;
    const int at = appData->blockedBy.Add(1); // a key already there is added again
    if (at >= 0) *appData->blockedBy.GetAt(at) = m.key;
}

void LobbyUI::OnUnblockedBy(ByteStream& s) {
    UnblockedByMsg m;
    if (ReadUnblockedBy(s, m) < 0 || !GetListedUser(m.key)) return;
    appData->RemoveBlockedBy(m.key);
}

// ---- tables and seating

void LobbyUI::OnJoinTableReply(ByteStream& s) {
    JoinTableReplyMsg m;
    if (ReadJoinTableReply(s, m) < 0) return;
    if (m.result == 0) {
        ownUser->status = RoomUserSeated; // seat and table come with the seating notice
    } else if (m.result == kJoinRefused) {
        AddInfoLine(InfoLine::kNotice, 0, GetUiString(kJoinRefusedText));
    }
}

void LobbyUI::OnTablesSnapshot(ByteStream& s) {
    TablesSnapshotMsg m;
    const int whole = ReadTablesSnapshot(s, m) == 0;
    const struct {
        TOVFArray<SnapshotTable>* list;
        int state;
    } lists[] = {{&m.playing, RoomTablePlaying}, {&m.waiting, RoomTableWaiting}};
    for (const auto& l : lists) {
        for (int i = 0; i < l.list->GetSize(); ++i) {
            const SnapshotTable& e = *l.list->GetAt(i);
            RoomTable* t = GetTable(e.tableId);
            if (!t) continue; // read past, changes nothing
            t->RemoveAllUsers();
            for (int k = 0; k < e.keys.GetSize(); ++k) {
                RoomUser* u = GetListedUser(*e.keys.GetAt(k));
                if (u) t->AddUser(u);
            }
            if (e.keys.GetSize() > 0) t->state = l.state; // listed or not, a named seat counts
        }
    }
    SortUsers();
    if (whole) roomReady = 1;
}

void LobbyUI::OnUserSat(ByteStream& s) {
    UserSatMsg m;
    if (ReadUserSat(s, m) < 0) return;
    RoomUser* u = GetListedUser(m.key);
    if (!u) return;
    u->name = m.name;
    u->seat = m.seat;
    u->status = RoomUserSeated;
    SortUsers();
    RoomTable* t = GetTable(m.tableId);
    if (t) {
        t->AddUser(u);
        if (t->FindUser(ownUser->key)) PlaySound(kSoundSeat);
    }
    if (u->infoNeeded) RequestUserInfo(&m.key, 1);
}

void LobbyUI::OnUserStood(ByteStream& s) {
    UserStoodMsg m;
    if (ReadUserStood(s, m) < 0) return;
    RoomTable* t = GetTable(m.tableId);
    if (!t) return;
    if (t->FindUser(ownUser->key)) PlaySound(kSoundSeat); // also when the own user stands up
    RoomUser* u = GetListedUser(m.key);
    if (!u) return;
    t->RemoveUser(u);
    if (t->GetUserCount() == 0) t->state = RoomTableEmpty;
    u->seat = -1;
    u->status = RoomUserIdle;
    SortUsers();
}

void LobbyUI::OnGameStart(ByteStream& s) {
    GameStartMsg m;
    if (ReadGameStart(s, m) < 0) return; // a cut start hands nothing over
    if (m.count < 2) return;
    RoomTable* t = GetTable(m.tableId);
    if (!t) return;
    for (int i = 0; i < m.players.GetSize(); ++i) {
        const GameStartEntry& e = *m.players.GetAt(i);
        RoomUser* u = GetListedUser(e.key);
        if (!u) continue; // a player not listed yet does not stop the others' game
        u->status = RoomUserPlaying;
        u->name = e.name;
    }
    SortUsers();
    if (t->FindUser(ownUser->key) && state == kActive) {
        appData->tableId = m.tableId;
        appData->tableChips = ownUser->chips;
        StartFadeOut(SceneGoOn); // the registrations stay: the table replaces them while it loads
    }
    t->state = RoomTablePlaying;
}

void LobbyUI::OnTableKeys(ByteStream& s, int playing) {
    TablePlayingMsg playingMsg;
    TableWaitingMsg waitingMsg;
    TableKeysMsg& m = playing ? static_cast<TableKeysMsg&>(playingMsg) : waitingMsg;
    if (playing) {
        ReadTablePlaying(s, playingMsg);
    } else {
        ReadTableWaiting(s, waitingMsg);
    }
    RoomTable* t = GetTable(m.tableId);
    if (!t) return;
    for (int i = 0; i < m.keys.GetSize(); ++i) {
        RoomUser* u = GetListedUser(*m.keys.GetAt(i));
        if (u) u->status = playing ? RoomUserPlaying : RoomUserSeated;
    }
    if (m.keys.GetSize() > 0) t->state = playing ? RoomTablePlaying : RoomTableWaiting;
}

// ---- chat

void LobbyUI::OnChatMessage(ByteStream& s) {
    ChatMessageMsg m;
    if (ReadChatMessage(s, m) < 0) return;
    if (IsBlocked(m.senderKey.word0, m.senderKey.word1)) return;
    RoomUser* sender = GetListedUser(m.senderKey);
    RoomUser* target = GetListedUser(m.targetKey);
    // The name field is the sending client's claim; a listed sender is shown by the name the room knows.
    const TOVString senderName = sender ? sender->name : m.senderName;
    const TOVString head = TOVString(u"[") + senderName + u"]";

    if (m.kind == kChatInvite) {
        TOVString line = head;
        if (target) {
            TOVString table = sender ? TOVString(sender->tableId + 1, 1) : TOVString();
            if (target == ownUser) {
                line += GetUiString(kInvitedOwnText) + table;
            } else {
                line += GetUiString(kInvitedOtherText) + u"[" + target->name + u"]" +
                        GetUiString(kInvitedOtherTableText) + table;
            }
        }
        AddInfoLine(InfoLine::kNotice, 0, line);
        return;
    }

    int presetBase;
    switch (m.kind) {
    case kChatPrivate:
        presetBase = kPrivatePresetBase;
        break;
    case 2:
        presetBase = kKind2PresetBase;
        break;
    case 3:
        presetBase = kKind3PresetBase;
        break;
    default:
        return;
    }
    TOVString body;
    if (m.sub == 0) {
        body = m.text;
    } else if (m.sub >= 1 && m.sub <= 3) {
        body = GetUiString(presetBase + m.sub - 1);
    } else {
        return; // no line for any other sub-kind
    }
    TOVString header = head;
    if (m.kind == kChatPrivate && target && target != ownUser) {
        header = TOVString(u"[") + GetUiString(kPrivateToText) + u" " + target->name;
        if (appData->language == 2) header += TOVString(u" ") + GetUiString(kPrivateToTailText);
        header += u"]";
    }
    AddInfoLine(m.kind, 0, header + body);
}
