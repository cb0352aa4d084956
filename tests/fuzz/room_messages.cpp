// Reads arbitrary bytes as a server room message. Byte 0 picks the kind (modulo the number of readers), the
// rest is the payload, copied to an exactly sized buffer as the lobby's listener receives it.
//
// Checks: the result is 0 or -1; 0 means no read ran past the end; the cursor never leaves the payload; a
// list holds no more entries than the payload has room for; the announced counts are kept as sent.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bytestream.h"
#include "roomprotocol.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Entries take at least this many bytes each, so a payload of n bytes holds at most n / size of them.
void CheckBounded(int entries, int minEntryBytes, int payload) {
    Check(entries >= 0 && entries * minEntryBytes <= payload);
}

int ReadOne(int kind, ByteStream& s, int payload) {
    switch (kind) {
    case 0: {
        RoomLoginReplyMsg m;
        int r = ReadRoomLoginReply(s, m);
        if (r == 0) Check(m.accepted == (m.result != kLoginRefused));
        return r;
    }
    case 1: {
        JoinTableReplyMsg m;
        return ReadJoinTableReply(s, m);
    }
    case 2: {
        TablesSnapshotMsg m;
        int r = ReadTablesSnapshot(s, m);
        int keys = 0;
        for (int i = 0; i < m.playing.GetSize(); ++i) {
            Check(m.playing[i].keys.GetSize() == m.playing[i].keyCount); // kept entries are whole
            keys += m.playing[i].keys.GetSize();
        }
        for (int i = 0; i < m.waiting.GetSize(); ++i) {
            Check(m.waiting[i].keys.GetSize() == m.waiting[i].keyCount);
            keys += m.waiting[i].keys.GetSize();
        }
        CheckBounded(m.playing.GetSize() + m.waiting.GetSize(), 8, payload);
        Check(keys * 8 <= payload);
        if (r == 0) {
            Check(m.playing.GetSize() == m.playingCount && m.waiting.GetSize() == m.waitingCount);
        }
        return r;
    }
    case 3: {
        UsersListMsg m;
        int r = ReadUsersList(s, m);
        CheckBounded(m.users.GetSize(), 16, payload);
        if (r == 0) Check(m.users.GetSize() == m.count);
        return r;
    }
    case 4: {
        UserInfoListMsg m;
        int r = ReadUserInfoList(s, m);
        CheckBounded(m.users.GetSize(), 68, payload);
        if (r == 0) Check(m.users.GetSize() == m.count);
        for (int i = 0; i < m.users.GetSize(); ++i)
            Check(2 * (m.users[i].name.GetLength() + m.users[i].picturePath.GetLength()) <= payload);
        return r;
    }
    case 5: {
        UserInfoMsg m;
        return ReadUserInfo(s, m);
    }
    case 6: {
        RankListMsg m;
        int r = ReadRankList(s, m);
        Check(m.rowCount >= 0 && m.rowCount <= kRankRows && m.rowCount * 12 <= payload);
        if (r == 0) Check(m.rowCount == kRankRows);
        for (int i = m.rowCount; i < kRankRows; ++i)
            Check(m.rows[i].name.GetLength() == 0 && m.rows[i].score == 0);
        return r;
    }
    case 7: {
        ChatMessageMsg m;
        int r = ReadChatMessage(s, m);
        Check(2 * (m.text.GetLength() + m.senderName.GetLength()) <= payload);
        return r;
    }
    case 8: {
        BalanceUpdateMsg m;
        return ReadBalanceUpdate(s, m);
    }
    case 9: {
        ExchangeResultMsg m;
        int r = ReadExchangeResult(s, m);
        if (r == 0) Check(m.hasValues == (m.k == 0 || m.k == 1));
        return r;
    }
    case 10: {
        UserPageMsg m;
        return ReadUserPage(s, m);
    }
    case 11: {
        BlockedByMsg m;
        return ReadBlockedBy(s, m);
    }
    case 12: {
        UnblockedByMsg m;
        return ReadUnblockedBy(s, m);
    }
    case 13: {
        OwnRankValueMsg m;
        return ReadOwnRankValue(s, m);
    }
    case 14: {
        PagesInfoMsg m;
        return ReadPagesInfo(s, m);
    }
    case 15: {
        UserEnteredMsg m;
        return ReadUserEntered(s, m);
    }
    case 16: {
        UserLeftMsg m;
        return ReadUserLeft(s, m);
    }
    case 17: {
        UserSatMsg m;
        return ReadUserSat(s, m);
    }
    case 18: {
        UserStoodMsg m;
        return ReadUserStood(s, m);
    }
    case 19: {
        GameStartMsg m;
        int r = ReadGameStart(s, m);
        CheckBounded(m.players.GetSize(), 12, payload);
        if (r == 0) Check(m.players.GetSize() == m.count);
        return r;
    }
    case 20: {
        TablePlayingMsg m;
        int r = ReadTablePlaying(s, m);
        CheckBounded(m.keys.GetSize(), 8, payload);
        return r;
    }
    case 21: {
        TableWaitingMsg m;
        int r = ReadTableWaiting(s, m);
        CheckBounded(m.keys.GetSize(), 8, payload);
        return r;
    }
    case 22: {
        ChipsUpdateMsg m;
        return ReadChipsUpdate(s, m);
    }
    case 23: {
        ServerPongMsg m;
        return ReadServerPong(s, m);
    }
    default: {
        PingNoticeMsg m;
        return ReadPingNotice(s, m);
    }
    }
}

const int kKinds = 25;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int kind = data[0] % kKinds;
    std::vector<uint8_t> payload(data + 1, data + size);
    ByteStream s;
    LoadRoomPayload(s, payload.empty() ? nullptr : payload.data(), (int)payload.size());
    Check(s.GetLength() == (int)payload.size());

    int r = ReadOne(kind, s, (int)payload.size());
    Check(r == 0 || r == -1);
    if (s.IsOverrun()) Check(r == -1);
    Check(s.GetOffset() >= 0 && s.GetOffset() <= (int)payload.size());
    Check(!s.IsFailed());

    // The ping echo: the same bytes, the same length.
    ByteStream pong;
    WritePong(pong, payload.empty() ? nullptr : payload.data(), (int)payload.size());
    Check(pong.GetLength() == (int)payload.size());
    for (size_t i = 0; i < payload.size(); ++i)
        Check(pong.GetData()[i] == payload[i]);
    return 0;
}
