// Reads arbitrary bytes as a server room message. Byte 0 picks the kind (modulo the number of readers), the
// rest is the payload, copied to an exactly sized buffer as the lobby's listener receives it.
//
// Checks: the result is 0 or -1; 0 means no read ran past the end; the cursor never leaves the payload; a
// list holds no more entries than the payload has room for; the announced counts are kept as sent.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bytestream.h"
#include "messagefuzz.h"
#include "roomprotocol.h"

using namespace fuzz;

namespace {

// Returns the reader's own result, which the caller hands to CheckRead together with the stream.
// Checks outside an "r == 0" test hold for failed reads too, so a cut message may leave a partly
// filled record but not an inconsistent one.
int ReadOne(int kind, ByteStream& s, int payload) {
    switch (kind) {
    case 0: {
        RoomLoginReplyMsg m;
        int r = ReadRoomLoginReply(s, m);
        if (r == 0) Check(m.accepted == (m.result != kLoginRefused));
        return r;
    }
    case 1:
        // Kinds passed to ReadPlain have no condition of their own in this switch, so only the
        // reader goes in and its result comes out.
        return ReadPlain(ReadJoinTableReply, s);
    case 2: {
        TablesSnapshotMsg m;
        int r = ReadTablesSnapshot(s, m);
        // Summed over both lists, because tables that each look small enough could together claim
        // more keys than were sent. At 8 bytes a key, a 40-byte payload allows 5 in all.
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
        // Only a complete read must match the announced counts; a cut one may hold fewer tables
        // than it announced.
        if (r == 0) {
            Check(m.playing.GetSize() == m.playingCount && m.waiting.GetSize() == m.waitingCount);
        }
        return r;
    }
    case 3: {
        UsersListMsg m;
        int r = ReadUsersList(s, m);
        CheckList(m.users, m.count, 16, payload, r);
        return r;
    }
    case 4: {
        UserInfoListMsg m;
        int r = ReadUserInfoList(s, m);
        CheckList(m.users, m.count, 68, payload, r);
        // Text takes two bytes a unit, so a name of 10 units and a path of 20 need at least 60
        // payload bytes.
        for (int i = 0; i < m.users.GetSize(); ++i)
            Check(2 * (m.users[i].name.GetLength() + m.users[i].picturePath.GetLength()) <= payload);
        return r;
    }
    case 5:
        return ReadPlain(ReadUserInfo, s);
    case 6: {
        RankListMsg m;
        int r = ReadRankList(s, m);
        // Holds for cut tables as well: 30 bytes at 12 a row allow at most two rows.
        Check(m.rowCount >= 0 && m.rowCount <= kRankRows && m.rowCount * 12 <= payload);
        if (r == 0) Check(m.rowCount == kRankRows);
        // The rows are a fixed array, so those past rowCount must be blank, or a cut message would
        // show leftovers as ranks.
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
    case 8:
        return ReadPlain(ReadBalanceUpdate, s);
    case 9: {
        ExchangeResultMsg m;
        int r = ReadExchangeResult(s, m);
        // Values come with k 0 or 1 only; a failed read may stop before that is settled, so it is
        // not tested.
        if (r == 0) Check(m.hasValues == (m.k == 0 || m.k == 1));
        return r;
    }
    case 10:
        return ReadPlain(ReadUserPage, s);
    case 11:
        return ReadPlain(ReadBlockedBy, s);
    case 12:
        return ReadPlain(ReadUnblockedBy, s);
    case 13:
        return ReadPlain(ReadOwnRankValue, s);
    case 14:
        return ReadPlain(ReadPagesInfo, s);
    case 15:
        return ReadPlain(ReadUserEntered, s);
    case 16:
        return ReadPlain(ReadUserLeft, s);
    case 17:
        return ReadPlain(ReadUserSat, s);
    case 18:
        return ReadPlain(ReadUserStood, s);
    case 19: {
        GameStartMsg m;
        int r = ReadGameStart(s, m);
        CheckList(m.players, m.count, 12, payload, r);
        return r;
    }
    case 20: {
        TablePlayingMsg m;
        int r = ReadTablePlaying(s, m);
        // No announced count is compared here, only the room the keys need.
        CheckBounded(m.keys.GetSize(), 8, payload);
        return r;
    }
    case 21: {
        TableWaitingMsg m;
        int r = ReadTableWaiting(s, m);
        CheckBounded(m.keys.GetSize(), 8, payload);
        return r;
    }
    case 22:
        return ReadPlain(ReadChipsUpdate, s);
    case 23:
        return ReadPlain(ReadServerPong, s);
    default:
        return ReadPlain(ReadPingNotice, s);
    }
}

// Cases 0 to 23 plus the default. It must grow with the switch, or a new case is never reached;
// changing it also remaps existing inputs, as byte 25 now wraps to kind 0.
const int kKinds = 25;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The kind byte must exist before it is read; the empty input may come with a null pointer.
    if (size < 1) return 0;
    int kind = data[0] % kKinds;
    std::vector<uint8_t> payload(data + 1, data + size);
    ByteStream s;
    LoadRoomPayload(s, payload.empty() ? nullptr : payload.data(), (int)payload.size());
    Check(s.GetLength() == (int)payload.size());

    int r = ReadOne(kind, s, (int)payload.size());
    // Judges the stream as ReadOne left it, so nothing may touch s in between.
    CheckRead(r, s, (int)payload.size());

    // The ping echo: the same bytes, the same length.
    ByteStream pong;
    // Built from the payload, not from s, whose cursor the reader has already moved.
    WritePong(pong, payload.empty() ? nullptr : payload.data(), (int)payload.size());
    // Compared first, since the loop below indexes the echo by the payload's size.
    Check(pong.GetLength() == (int)payload.size());
    for (size_t i = 0; i < payload.size(); ++i)
        Check(pong.GetData()[i] == payload[i]);
    return 0;
}
