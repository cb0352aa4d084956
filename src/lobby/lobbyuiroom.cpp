// The block rules that seating and chat follow, and the user information requests of the lists.
#include "lobbyui.h"

#include "appdata.h"
#include "bytestream.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace {

int InList(const TOVFArray<UserKey>& list, const UserKey& key) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (*list.GetAt(i) == key) return 1;
    return 0;
}

} // namespace

int LobbyUI::IsBlocked(int word0, int word1) {
    return appData ? InList(appData->blockedUsers, UserKey(word0, word1)) : 0;
}

int LobbyUI::CheckTableBlocks(RoomTable* table) {
    if (!table || !appData) return 0;
    for (int i = 0; i < table->GetUserCount(); ++i) {
        RoomUser* u = table->GetUser(i);
        if (u && InList(appData->blockedUsers, u->key)) return 1;
    }
    for (int i = 0; i < table->GetUserCount(); ++i) {
        RoomUser* u = table->GetUser(i);
        if (u && InList(appData->blockedBy, u->key)) return 2;
    }
    return 0;
}

void LobbyUI::RequestUserInfo(const UserKey* keys, int n) {
    GameConnection* c = appData ? appData->connection : nullptr;
    if (!c) return;
    // A long list goes out as several requests, each of them a frame the connection takes.
    int sent = 0;
    do {
        const int part = n - sent < kMaxUserInfoKeys ? n - sent : kMaxUserInfoKeys;
        const UserKey* from = keys ? keys + sent : nullptr;
        WriteUserInfoRequest(infoRequest, from, part);
        if (infoRequest.GetCapacity() > 0) {
            SendRoomMessage(c, UserInfoRequest, infoRequest);
        } else {
            // The shared buffer never got its storage; a buffer of its own may.
            ByteStream own;
            WriteUserInfoRequest(own, from, part);
            SendRoomMessage(c, UserInfoRequest, own);
        }
        sent += part;
    } while (sent < n);
}

void LobbyUI::RequestRowsInfo(int first, int last, int onlyNeeded) {
    const int rows = usersGrid->GetItemCount();
    if (first < 0) first = 0;
    if (last > rows) last = rows; // a window near the end never reaches past the last row
    TOVFArray<UserKey> keys;
    for (int row = first; row < last; ++row) {
        RoomUser* u = usersGrid->GetRowUser(row);
        if (!u || (onlyNeeded && !u->infoNeeded)) continue;
        const int at = keys.Add(1);
        if (at < 0) break;
        *keys.GetAt(at) = u->key;
        u->infoNeeded = 0;
    }
    // The list's own requests go out also when empty; a notification's only when it names somebody.
    if (onlyNeeded && keys.GetSize() == 0) return;
    RequestUserInfo(keys.GetSize() ? keys.GetAt(0) : nullptr, keys.GetSize());
}

void LobbyUI::RequestTableInfo(RoomTable* table) {
    if (!table) return;
    TOVFArray<UserKey> keys;
    for (int i = 0; i < table->GetUserCount(); ++i) {
        RoomUser* u = table->GetUser(i);
        if (!u || !u->infoNeeded) continue;
        const int at = keys.Add(1);
        if (at < 0) break;
        *keys.GetAt(at) = u->key;
        u->infoNeeded = 0;
    }
    if (keys.GetSize() > 0) RequestUserInfo(keys.GetAt(0), keys.GetSize());
}
