#include "roomprotocol.h"

#include "gameconnection.h"
#include "wirefields.h"

namespace {

int Result(const ByteStream& s) {
    return s.IsOverrun() ? -1 : 0;
}

int ReadKeyEntry(ByteStream& s, UserKey& key) {
    key = s.ReadKey();
    return Result(s);
}

void ReadStats(ByteStream& s, RoomStats& st) {
    st.weekCash = s.ReadInt();
    st.monthCash = s.ReadInt();
    st.totalCash = s.ReadInt();
    st.chips = s.ReadInt();
    st.weekRank = s.ReadInt();
    st.monthRank = s.ReadInt();
    st.totalRank = s.ReadInt();
    st.score = s.ReadInt();
}

int ReadSnapshotTable(ByteStream& s, SnapshotTable& t) {
    t.tableId = s.ReadInt();
    t.keyCount = s.ReadInt();
    return ReadWireList(s, t.keyCount, t.keys, ReadKeyEntry);
}

int ReadTableKeys(ByteStream& s, TableKeysMsg& m) {
    m.tableId = s.ReadInt();
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.keys, ReadKeyEntry);
}

} // namespace

RoomLoginReplyMsg::RoomLoginReplyMsg()
    : result(0), accepted(0), chipsRequired(0), exchangeRate1(0), exchangeRate2(0), tableFee(0) {
    for (int i = 0; i < 10; ++i)
        levelThresholds[i] = 0;
}

void LoadRoomPayload(ByteStream& s, const void* data, int length) {
    s.Reset();
    // Not padded: a payload cut inside an int must read as cut.
    if (data && length > 0) s.Append(data, length, 0);
    s.Rewind();
}

int ReadRoomLoginReply(ByteStream& s, RoomLoginReplyMsg& m) {
    m.result = s.ReadInt();
    m.accepted = 0;
    if (s.IsOverrun()) return -1;
    // A refused reply ends here; reading on would read past it.
    if (m.result == kLoginRefused) return 0;
    m.accepted = 1;
    ReadStats(s, m.own);
    m.chipsRequired = s.ReadInt();
    m.exchangeRate1 = s.ReadInt();
    m.exchangeRate2 = s.ReadInt();
    m.tableFee = s.ReadInt();
    for (int i = 0; i < 10; ++i)
        m.levelThresholds[i] = s.ReadInt();
    return Result(s);
}

int ReadJoinTableReply(ByteStream& s, JoinTableReplyMsg& m) {
    m.result = s.ReadInt();
    m.unused = s.ReadInt();
    return Result(s);
}

int ReadTablesSnapshot(ByteStream& s, TablesSnapshotMsg& m) {
    m.waiting.RemoveAll();
    m.waitingCount = 0;
    m.playingCount = s.ReadInt();
    if (ReadWireList(s, m.playingCount, m.playing, ReadSnapshotTable) < 0) return -1;
    m.waitingCount = s.ReadInt();
    return ReadWireList(s, m.waitingCount, m.waiting, ReadSnapshotTable);
}

int ReadUsersList(ByteStream& s, UsersListMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.users, [](ByteStream& b, UsersListEntry& e) {
        e.key = b.ReadKey();
        e.status = b.ReadInt();
        e.seat = b.ReadInt();
        return Result(b);
    });
}

int ReadUserInfoList(ByteStream& s, UserInfoListMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.users, [](ByteStream& b, UserInfoEntry& e) {
        e.key = b.ReadKey();
        b.ReadString(e.name);
        b.ReadString(e.picturePath);
        e.kind = b.ReadInt();
        e.extraValue = b.ReadInt();
        e.popupValue = b.ReadInt();
        e.tableId = b.ReadInt();
        e.status = b.ReadInt();
        ReadStats(b, e.stats);
        return Result(b);
    });
}

int ReadUserInfo(ByteStream& s, UserInfoMsg& m) {
    m.key = s.ReadKey();
    s.ReadString(m.name);
    m.kind = s.ReadInt();
    m.extraValue = s.ReadInt();
    m.popupValue = s.ReadInt();
    m.tableId = s.ReadInt();
    m.status = s.ReadInt();
    return Result(s);
}

int ReadRankList(ByteStream& s, RankListMsg& m) {
    m.rowCount = 0;
    for (int i = 0; i < kRankRows; ++i) {
        m.rows[i].unused = 0;
        m.rows[i].name.FreeData();
        m.rows[i].score = 0;
    }
    for (int i = 0; i < kRankRows; ++i) {
        RankRow& row = m.rows[i];
        row.unused = s.ReadInt();
        s.ReadString(row.name);
        row.score = s.ReadInt();
        if (s.IsOverrun()) {
            row.unused = 0;
            row.name.FreeData();
            row.score = 0;
            return -1;
        }
        m.rowCount = i + 1;
    }
    return 0;
}

int ReadChatMessage(ByteStream& s, ChatMessageMsg& m) {
    m.kind = s.ReadInt();
    m.sub = s.ReadInt();
    s.ReadString(m.text);
    s.ReadString(m.senderName);
    m.senderKey = s.ReadKey();
    m.targetKey = s.ReadKey();
    return Result(s);
}

int ReadBalanceUpdate(ByteStream& s, BalanceUpdateMsg& m) {
    m.balance = s.ReadInt();
    return Result(s);
}

int ReadExchangeResult(ByteStream& s, ExchangeResultMsg& m) {
    m.k = s.ReadInt();
    m.hasValues = 0;
    m.balance = 0;
    m.chips = 0;
    if (s.IsOverrun()) return -1;
    // Only results 0 and 1 carry the two values.
    if (m.k != 0 && m.k != 1) return 0;
    m.balance = s.ReadInt();
    m.chips = s.ReadInt();
    if (s.IsOverrun()) return -1;
    m.hasValues = 1;
    return 0;
}

int ReadUserPage(ByteStream& s, UserPageMsg& m) {
    s.ReadString(m.address);
    return Result(s);
}

int ReadBlockedBy(ByteStream& s, BlockedByMsg& m) {
    m.key = s.ReadKeyWord0First();
    return Result(s);
}

int ReadUnblockedBy(ByteStream& s, UnblockedByMsg& m) {
    m.key = s.ReadKeyWord0First();
    return Result(s);
}

int ReadOwnRankValue(ByteStream& s, OwnRankValueMsg& m) {
    m.totalRank = s.ReadInt();
    return Result(s);
}

int ReadPagesInfo(ByteStream& s, PagesInfoMsg& m) {
    s.ReadString(m.noticePageUrl);
    s.ReadString(m.serverPagePath);
    return Result(s);
}

int ReadUserEntered(ByteStream& s, UserEnteredMsg& m) {
    m.key = s.ReadKey();
    s.ReadString(m.name);
    s.ReadString(m.picturePath);
    return Result(s);
}

int ReadUserLeft(ByteStream& s, UserLeftMsg& m) {
    m.key = s.ReadKey();
    s.ReadString(m.name);
    return Result(s);
}

int ReadUserSat(ByteStream& s, UserSatMsg& m) {
    m.tableId = s.ReadInt();
    m.key = s.ReadKey();
    s.ReadString(m.name);
    m.seat = s.ReadInt();
    return Result(s);
}

int ReadUserStood(ByteStream& s, UserStoodMsg& m) {
    m.tableId = s.ReadInt();
    m.key = s.ReadKey();
    return Result(s);
}

int ReadGameStart(ByteStream& s, GameStartMsg& m) {
    m.tableId = s.ReadInt();
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.players, [](ByteStream& b, GameStartEntry& e) {
        e.key = b.ReadKey();
        b.ReadString(e.name);
        return Result(b);
    });
}

int ReadTablePlaying(ByteStream& s, TablePlayingMsg& m) {
    return ReadTableKeys(s, m);
}

int ReadTableWaiting(ByteStream& s, TableWaitingMsg& m) {
    return ReadTableKeys(s, m);
}

int ReadChipsUpdate(ByteStream& s, ChipsUpdateMsg& m) {
    m.key = s.ReadKey();
    m.chips = s.ReadInt();
    return Result(s);
}

int ReadServerPong(ByteStream& s, ServerPongMsg& m) {
    m.key = s.ReadKey();
    m.popupValue = s.ReadInt();
    return Result(s);
}

int ReadPingNotice(ByteStream& s, PingNoticeMsg& m) {
    s.ReadString(m.text);
    return Result(s);
}

void WriteRoomLogin(ByteStream& s, int dataVersion, int language) {
    s.Reset();
    s.WriteInt(dataVersion);
    s.WriteInt(language);
    s.WriteInt(0);
    s.WriteInt(0);
    s.WriteInt(0);
}

// Empty requests go out with length 0.
void WritePagesRequest(ByteStream& s) {
    s.Reset();
}
void WriteBalanceRequest(ByteStream& s) {
    s.Reset();
}
void WriteUsersRequest(ByteStream& s) {
    s.Reset();
}
void WriteTablesRequest(ByteStream& s) {
    s.Reset();
}
void WriteRankRequest(ByteStream& s) {
    s.Reset();
}
void WriteOwnRankRequest(ByteStream& s) {
    s.Reset();
}
void WriteQuitRoom(ByteStream& s) {
    s.Reset();
}
void WriteTableReady(ByteStream& s) {
    s.Reset();
}
void WriteLeaveGame(ByteStream& s) {
    s.Reset();
}

void WriteUserInfoRequest(ByteStream& s, const UserKey* keys, int n) {
    s.Reset();
    if (n < 0 || !keys) n = 0;
    s.WriteInt(n);
    for (int i = 0; i < n; ++i)
        s.WriteKey(keys[i]);
}

void WriteJoinTableRequest(ByteStream& s, int tableId, int seat) {
    s.Reset();
    s.WriteInt(tableId);
    s.WriteInt(seat);
}

void WriteLeaveTableRequest(ByteStream& s, int tableId) {
    s.Reset();
    s.WriteInt(tableId);
}

void WriteChatSend(ByteStream& s, int kind, int sub, const TOVString& text, const TOVString& senderName,
                   const UserKey& ownKey, const UserKey& targetKey) {
    s.Reset();
    s.WriteInt(kind);
    s.WriteInt(sub);
    WriteCutString(s, text, kChatTextMax);
    s.WriteString(senderName);
    s.WriteKey(ownKey);
    s.WriteKey(targetKey);
}

void WriteUserPageRequest(ByteStream& s, const UserKey& key) {
    s.Reset();
    s.WriteKeyWord0First(key);
}

void WriteBlockUser(ByteStream& s, const UserKey& key) {
    s.Reset();
    s.WriteKeyWord0First(key);
}

void WriteUnblockUser(ByteStream& s, const UserKey& key) {
    s.Reset();
    s.WriteKeyWord0First(key);
}

void WriteFriendInvite(ByteStream& s, const TOVString& friendKeyText) {
    s.Reset();
    s.WriteString(friendKeyText);
}

void WriteExchangeRequest(ByteStream& s, int mode, int resultingBalance) {
    s.Reset();
    s.WriteInt(mode);
    s.WriteInt(resultingBalance);
}

void WritePong(ByteStream& s, const void* pingData, int length) {
    s.Reset();
    if (pingData && length > 0) s.Append(pingData, length, 0);
}

int SendRoomMessage(GameConnection* connection, unsigned int code, const ByteStream& s) {
    // A buffer that failed while being written holds a cut message.
    if (!connection || s.IsFailed()) return 0;
    connection->Send(code, s.GetData(), s.GetLength());
    return 1;
}
