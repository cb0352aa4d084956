// Every server message as outside input: cut short, with hostile list counts and with hostile string counts.
// The payload is read from an exactly sized heap copy, so a read past it fails under the sanitizer.
#include <climits>

#include <gtest/gtest.h>

#include "wirecuts.h"

using namespace lobbyproto;

namespace {

INSTANTIATE_TEST_SUITE_P(Room, WireMessage, ::testing::ValuesIn(ServerSamples()), SampleName);

// The announced count stays beside the entries that were really there.
TEST(ListCount, AnnouncedBeyondThePayloadYieldsTheEntriesPresent) {
    Payload p;
    p.Int(0x7FFFFFFF);
    for (int i = 0; i < 3; ++i)
        p.Key(i, 10 + i).Int(0).Int(i);
    std::vector<uint8_t> copy = p.bytes;
    ByteStream s;
    LoadRoomPayload(s, copy.data(), (int)copy.size());
    UsersListMsg m;
    EXPECT_EQ(-1, ReadUsersList(s, m));
    EXPECT_EQ(0x7FFFFFFF, m.count);
    ASSERT_EQ(3, m.users.GetSize());
    EXPECT_TRUE(m.users[2].key == UserKey(2, 12));
    EXPECT_EQ(2, m.users[2].seat);
}

// An entry cut inside its nested key list is dropped whole; the tables before it stay.
TEST(ListCount, SnapshotTableCutInsideItsKeysIsDropped) {
    Payload p;
    p.Int(2).Int(1).Int(1).Key(3, 4).Int(2).Int(3).Key(5, 6);
    ByteStream s;
    LoadRoomPayload(s, p.bytes.data(), (int)p.bytes.size());
    TablesSnapshotMsg m;
    EXPECT_EQ(-1, ReadTablesSnapshot(s, m));
    ASSERT_EQ(1, m.playing.GetSize());
    EXPECT_EQ(1, m.playing[0].tableId);
    ASSERT_EQ(1, m.playing[0].keys.GetSize());
    EXPECT_TRUE(m.playing[0].keys[0] == UserKey(3, 4));
    EXPECT_EQ(0, m.waiting.GetSize());
}

// A payload cut inside an int is not padded up to a whole one.
TEST(LoadRoomPayload, CutInsideAnIntReadsAsCut) {
    const uint8_t bytes[6] = {7, 0, 0, 0, 9, 0};
    ByteStream s;
    LoadRoomPayload(s, bytes, 6);
    JoinTableReplyMsg m;
    EXPECT_EQ(-1, ReadJoinTableReply(s, m));
    EXPECT_EQ(7, m.result);
    EXPECT_EQ(0, m.unused);
}

TEST(LoadRoomPayload, NegativeLengthOrNoDataIsAnEmptyPayload) {
    const uint8_t bytes[4] = {1, 0, 0, 0};
    for (int length : {-1, -4, INT_MIN}) {
        ByteStream s;
        LoadRoomPayload(s, bytes, length);
        EXPECT_EQ(0, s.GetLength());
        BalanceUpdateMsg m;
        EXPECT_EQ(-1, ReadBalanceUpdate(s, m));
    }
    ByteStream s;
    LoadRoomPayload(s, nullptr, 4);
    EXPECT_EQ(0, s.GetLength());
}

// The same stream serves message after message, as the listener's buffer does.
TEST(LoadRoomPayload, ReplacesTheEarlierMessage) {
    ByteStream s;
    const uint8_t first[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    LoadRoomPayload(s, first, 8);
    s.ReadInt();
    s.ReadInt();
    s.ReadInt(); // overrun
    const uint8_t second[4] = {5, 0, 0, 0};
    LoadRoomPayload(s, second, 4);
    BalanceUpdateMsg m;
    EXPECT_EQ(0, ReadBalanceUpdate(s, m));
    EXPECT_EQ(5, m.balance);
    EXPECT_EQ(4, s.GetLength());
}

} // namespace
