// Every server message as outside input: cut short, with hostile list counts and with hostile string counts.
// The payload is read from an exactly sized heap copy, so a read past it fails under the sanitizer.
#include <climits>

#include <gtest/gtest.h>

#include "roomwire.h"

using namespace lobbyproto;

namespace {

class ServerMessage : public ::testing::TestWithParam<Sample> {};

int EntriesEndingBy(const Payload& p, int offset) {
    int n = 0;
    for (int end : p.entryEnds)
        n += end <= offset;
    return n;
}

TEST_P(ServerMessage, WholeMessageReadsWithEveryEntry) {
    const Sample& s = GetParam();
    int entries = -1;
    EXPECT_EQ(0, ReadBytes(s.read, s.payload.bytes.data(), s.payload.bytes.size(), &entries));
    EXPECT_EQ((int)s.payload.entryEnds.size(), entries);
}

// Every field is needed, so every proper cut at a field boundary is reported, and a list keeps only the
// entries that ended before the cut.
TEST_P(ServerMessage, CutAtEveryFourByteBoundaryIsReported) {
    const Sample& s = GetParam();
    const std::vector<uint8_t>& b = s.payload.bytes;
    for (size_t cut = 0; cut < b.size(); cut += 4) {
        int entries = -1;
        EXPECT_EQ(-1, ReadBytes(s.read, b.data(), cut, &entries)) << "cut at " << cut;
        EXPECT_EQ(EntriesEndingBy(s.payload, (int)cut), entries) << "cut at " << cut;
    }
}

// Cuts inside an int or a string: never more entries than ended before the cut (a string may lack only its
// pad bytes, which carry no meaning).
TEST_P(ServerMessage, CutAtAnyByteKeepsOnlyWholeEntries) {
    const Sample& s = GetParam();
    const std::vector<uint8_t>& b = s.payload.bytes;
    for (size_t cut = 0; cut < b.size(); ++cut) {
        int entries = -1;
        int r = ReadBytes(s.read, b.data(), cut, &entries);
        EXPECT_TRUE(r == 0 || r == -1) << "cut at " << cut;
        EXPECT_LE(entries, EntriesEndingBy(s.payload, (int)cut + 2)) << "cut at " << cut;
        if (cut % 4 == 0) {
            EXPECT_EQ(-1, r);
        }
    }
}

TEST_P(ServerMessage, HugeListCountIsBoundedByTheBytesLeft) {
    const Sample& s = GetParam();
    for (const Payload::CountField& c : s.payload.counts) {
        Payload p = s.payload;
        p.Patch(c.offset, 0x7FFFFFFF);
        int entries = -1;
        EXPECT_EQ(-1, ReadBytes(s.read, p.bytes.data(), p.bytes.size(), &entries)) << "count at " << c.offset;
        // The last list's entries are all still there and whole; other lists read on into what follows them.
        if (c.lastList) {
            EXPECT_EQ((int)p.entryEnds.size(), entries) << "count at " << c.offset;
        }
    }
}

TEST_P(ServerMessage, NegativeListCountReadsNoEntryOfThatList) {
    const Sample& s = GetParam();
    for (const Payload::CountField& c : s.payload.counts) {
        for (int bad : {-1, INT_MIN}) {
            Payload p = s.payload;
            p.Patch(c.offset, bad);
            int entries = -1;
            EXPECT_EQ(-1, ReadBytes(s.read, p.bytes.data(), p.bytes.size(), &entries))
                << "count " << bad << " at " << c.offset;
            EXPECT_EQ(EntriesEndingBy(p, c.offset), entries) << "count " << bad << " at " << c.offset;
        }
    }
}

TEST_P(ServerMessage, HostileStringCountStopsTheRead) {
    const Sample& s = GetParam();
    for (int at : s.payload.stringOffsets) {
        for (int bad : {0x7FFFFFFF, 0x40000000, -1, -5, INT_MIN}) {
            Payload p = s.payload;
            p.Patch(at, bad);
            int entries = -1;
            EXPECT_EQ(-1, ReadBytes(s.read, p.bytes.data(), p.bytes.size(), &entries))
                << "string count " << bad << " at " << at;
            EXPECT_EQ(EntriesEndingBy(p, at), entries) << "string count " << bad << " at " << at;
        }
    }
}

// Extra bytes after the fields are not the reader's concern: the lobby does not compare with the length.
TEST_P(ServerMessage, TrailingBytesAreLeftUnread) {
    const Sample& s = GetParam();
    Payload p = s.payload;
    p.Int(0x5A5A5A5A);
    int entries = -1;
    EXPECT_EQ(0, ReadBytes(s.read, p.bytes.data(), p.bytes.size(), &entries));
    EXPECT_EQ((int)p.entryEnds.size(), entries);
}

std::string SampleName(const ::testing::TestParamInfo<Sample>& info) {
    std::string n;
    for (const char* c = info.param.name; *c; ++c)
        if (isalnum((unsigned char)*c)) n += *c;
    return n;
}

INSTANTIATE_TEST_SUITE_P(Room, ServerMessage, ::testing::ValuesIn(ServerSamples()), SampleName);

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
