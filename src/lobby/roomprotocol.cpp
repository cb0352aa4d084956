/*
 * Turns received room payloads into message structs and requests into payloads. Incoming bytes go
 * through LoadRoomPayload into a stream and then to the one reader for their code; outgoing fields
 * go through a writer and then SendRoomMessage. The stream carries the error state for both
 * directions, so a reader may ignore an early result and let its last call report the overrun.
 * Field order in each call is the wire format itself.
 */
#include "roomprotocol.h"

#include "gameconnection.h"
#include "wirefields.h"

// The statistics block, in wire order; found by the field readers like the plain fields.
static void ReadField(ByteStream& s, RoomStats& st) {
    // All eight are ints, so a swapped pair would read without an error and only show up as wrong
    // figures.
    ReadFields(s, st.weekCash, st.monthCash, st.totalCash, st.chips, st.weekRank, st.monthRank, st.totalRank,
               st.score);
}

namespace {

// Gives ReadWireList its reader for lists of bare keys. These keys have the usual word order, not
// that of ReadBlockKey.
int ReadKeyEntry(ByteStream& s, UserKey& key) {
    return ReadFields(s, key);
}

// A list inside a list: when the keys run out, the -1 makes the outer list drop this table. A
// table that announces 3 keys with bytes for 2 is therefore not kept with 2.
int ReadSnapshotTable(ByteStream& s, SnapshotTable& t) {
    ReadFields(s, t.tableId, t.keyCount);
    return ReadWireList(s, t.keyCount, t.keys, ReadKeyEntry);
}

// Serves both messages through their common base, so a layout change here changes both.
int ReadTableKeys(ByteStream& s, TableKeysMsg& m) {
    ReadFields(s, m.tableId, m.count);
    return ReadWireList(s, m.count, m.keys, ReadKeyEntry);
}

// BlockedBy and UnblockedBy carry the key word0 first.
int ReadBlockKey(ByteStream& s, BlockKeyMsg& m) {
    m.key = s.ReadKeyWord0First();
    return WireResult(s);
}

// Messages may be reused, so a row must lose its old name as well as its numbers.
void ClearRankRow(RankRow& row) {
    row.unused = 0;
    row.name.FreeData();
    row.score = 0;
}

} // namespace

RoomLoginReplyMsg::RoomLoginReplyMsg()
    : result(0), accepted(0), chipsRequired(0), exchangeRate1(0), exchangeRate2(0), tableFee(0) {
    // With zero thresholds RoomUser::LevelForScore gives level 10 for any score from 0 up, so they
    // mean nothing until an accepted reply has filled them.
    for (int i = 0; i < 10; ++i)
        levelThresholds[i] = 0;
}

// With 6 bytes loaded, the first int reads whole and the second overruns; padding to 8 would have
// made a false value of it.
void LoadRoomPayload(ByteStream& s, const void* data, int length) {
    s.Reset();
    // Not padded: a payload cut inside an int must read as cut.
    if (data && length > 0) s.Append(data, length, 0);
    s.Rewind();
}

int ReadRoomLoginReply(ByteStream& s, RoomLoginReplyMsg& m) {
    m.result = s.ReadInt();
    m.accepted = 0;
    // Tested before the result is looked at: an int read past the end is 0, which would pass for
    // an accepted reply.
    if (s.IsOverrun()) return -1;
    // A refused reply ends here; reading on would read past it.
    if (m.result == kLoginRefused) return 0;
    // Tells which form the reply has, not that its fields arrived whole; for that the return value
    // must be 0 too. After a refusal the fields keep their earlier values.
    m.accepted = 1;
    return ReadFields(s, m.own, m.chipsRequired, m.exchangeRate1, m.exchangeRate2, m.tableFee,
                      m.levelThresholds);
}

int ReadJoinTableReply(ByteStream& s, JoinTableReplyMsg& m) {
    return ReadFields(s, m.result, m.unused);
}

int ReadTablesSnapshot(ByteStream& s, TablesSnapshotMsg& m) {
    // Cleared first because a cut in the playing list returns before the waiting list is read, and
    // a reused message would still show the old waiting tables.
    m.waiting.RemoveAll();
    m.waitingCount = 0;
    m.playingCount = s.ReadInt();
    if (ReadWireList(s, m.playingCount, m.playing, ReadSnapshotTable) < 0) return -1;
    m.waitingCount = s.ReadInt();
    return ReadWireList(s, m.waitingCount, m.waiting, ReadSnapshotTable);
}

// An entry takes 16 bytes. If 5 are announced and 40 bytes follow, users holds 2, count stays 5
// and the result is -1.
int ReadUsersList(ByteStream& s, UsersListMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.users, [](ByteStream& b, UsersListEntry& e) {
        return ReadFields(b, e.key, e.status, e.seat);
    });
}

int ReadUserInfoList(ByteStream& s, UserInfoListMsg& m) {
    m.count = s.ReadInt();
    // The statistics come last, so a cut inside them drops the whole entry, its name included.
    return ReadWireList(s, m.count, m.users, [](ByteStream& b, UserInfoEntry& e) {
        return ReadFields(b, e.key, e.name, e.picturePath, e.kind, e.extraValue, e.popupValue, e.tableId,
                          e.status, e.stats);
    });
}

// Shorter than an entry of UserInfoList: no picture path and no statistics.
int ReadUserInfo(ByteStream& s, UserInfoMsg& m) {
    return ReadFields(s, m.key, m.name, m.kind, m.extraValue, m.popupValue, m.tableId, m.status);
}

int ReadRankList(ByteStream& s, RankListMsg& m) {
    // rowCount rises only after a whole row. A payload cut in the eighth row gives rowCount 7,
    // blank rows from index 7 on and -1.
    m.rowCount = 0;
    for (int i = 0; i < kRankRows; ++i)
        ClearRankRow(m.rows[i]);
    for (int i = 0; i < kRankRows; ++i) {
        RankRow& row = m.rows[i];
        if (ReadFields(s, row.unused, row.name, row.score) < 0) {
            // Some fields of the cut row may already be filled; rows past rowCount must stay
            // blank.
            ClearRankRow(row);
            return -1;
        }
        m.rowCount = i + 1;
    }
    return 0;
}

// The same field order as WriteChatSend, with the sender's key before the target's.
int ReadChatMessage(ByteStream& s, ChatMessageMsg& m) {
    return ReadFields(s, m.kind, m.sub, m.text, m.senderName, m.senderKey, m.targetKey);
}

int ReadBalanceUpdate(ByteStream& s, BalanceUpdateMsg& m) {
    return ReadFields(s, m.balance);
}

int ReadExchangeResult(ByteStream& s, ExchangeResultMsg& m) {
    m.k = s.ReadInt();
    // Reset before any return, so a cut reply or one without values cannot show those of an
    // earlier exchange.
    m.hasValues = 0;
    m.balance = 0;
    m.chips = 0;
    if (s.IsOverrun()) return -1;
    // Only results 0 and 1 carry the two values.
    if (m.k != 0 && m.k != 1) return 0;
    if (ReadFields(s, m.balance, m.chips) < 0) return -1;
    // Set only once both values are read whole, so it can be trusted without the return value.
    m.hasValues = 1;
    return 0;
}

int ReadUserPage(ByteStream& s, UserPageMsg& m) {
    return ReadFields(s, m.address);
}

int ReadBlockedBy(ByteStream& s, BlockedByMsg& m) {
    return ReadBlockKey(s, m);
}

int ReadUnblockedBy(ByteStream& s, UnblockedByMsg& m) {
    return ReadBlockKey(s, m);
}

int ReadOwnRankValue(ByteStream& s, OwnRankValueMsg& m) {
    return ReadFields(s, m.totalRank);
}

int ReadPagesInfo(ByteStream& s, PagesInfoMsg& m) {
    return ReadFields(s, m.noticePageUrl, m.serverPagePath);
}

int ReadUserEntered(ByteStream& s, UserEnteredMsg& m) {
    // The result is left unused because WireResult below covers these fields as well.
    ReadFields(s, m.key, m.name);
    // Most users come without a picture; an empty path is dropped as unsafe at once, so it gets no storage.
    s.ReadStringOrNone(m.picturePath);
    return WireResult(s);
}

int ReadUserLeft(ByteStream& s, UserLeftMsg& m) {
    return ReadFields(s, m.key, m.name);
}

int ReadUserSat(ByteStream& s, UserSatMsg& m) {
    return ReadFields(s, m.tableId, m.key, m.name, m.seat);
}

int ReadUserStood(ByteStream& s, UserStoodMsg& m) {
    return ReadFields(s, m.tableId, m.key);
}

int ReadGameStart(ByteStream& s, GameStartMsg& m) {
    ReadFields(s, m.tableId, m.count);
    return ReadWireList(s, m.count, m.players,
                        [](ByteStream& b, GameStartEntry& e) { return ReadFields(b, e.key, e.name); });
}

int ReadTablePlaying(ByteStream& s, TablePlayingMsg& m) {
    return ReadTableKeys(s, m);
}

int ReadTableWaiting(ByteStream& s, TableWaitingMsg& m) {
    return ReadTableKeys(s, m);
}

int ReadChipsUpdate(ByteStream& s, ChipsUpdateMsg& m) {
    return ReadFields(s, m.key, m.chips);
}

int ReadServerPong(ByteStream& s, ServerPongMsg& m) {
    return ReadFields(s, m.key, m.popupValue);
}

int ReadPingNotice(ByteStream& s, PingNoticeMsg& m) {
    return ReadFields(s, m.text);
}

void WriteRoomLogin(ByteStream& s, int dataVersion, int language) {
    s.Reset();
    s.WriteInt(dataVersion);
    s.WriteInt(language);
    // Three zero ints complete the fixed form of five ints.
    s.WriteInt(0);
    s.WriteInt(0);
    s.WriteInt(0);
}

void WriteEmptyRequest(ByteStream& s) {
    // The reset is the whole job: a reused stream would otherwise send its previous payload again.
    s.Reset();
}

void WriteUserInfoRequest(ByteStream& s, const UserKey* keys, int n) {
    s.Reset();
    // Settled before the count is written, so the count matches the keys that follow. Three keys
    // make 4 + 3 * 8 = 28 bytes. Nothing is split here; LobbyUI::RequestUserInfo keeps each part
    // to kMaxUserInfoKeys, which is 8191.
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
    // Only the typed text is cut; the sender's name goes out at full length.
    WriteCutString(s, text, kChatTextMax);
    s.WriteString(senderName);
    s.WriteKey(ownKey);
    s.WriteKey(targetKey);
}

void WriteKeyRequest(ByteStream& s, const UserKey& key) {
    s.Reset();
    // Not WriteKey: with the words swapped the request would name a different user.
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
    // The last 0 turns padding off, so a 5-byte ping is echoed as 5 bytes.
    if (pingData && length > 0) s.Append(pingData, length, 0);
}

int SendRoomMessage(GameConnection* connection, unsigned int code, const ByteStream& s) {
    // A buffer that failed while being written holds a cut message.
    if (!connection || s.IsFailed()) return 0;
    // The 1 returned below means handed to the connection, not delivered.
    connection->Send(code, s.GetData(), s.GetLength());
    return 1;
}
