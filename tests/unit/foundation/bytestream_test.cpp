#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "bytestream.h"
#include "tovhandles.h"
#include "tovmem.h"

namespace {

typedef unsigned short Unit;

std::vector<unsigned char> Bytes(const ByteStream& b) {
    return std::vector<unsigned char>(b.GetData(), b.GetData() + b.GetLength());
}

std::vector<unsigned char> LittleEndian(int v) {
    unsigned u = (unsigned)v;
    return {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16), (unsigned char)(u >> 24)};
}

// A string of n units 'a', 'b', ...
TOVString Letters(int n) {
    TOVString s;
    for (int i = 0; i < n; ++i) {
        const char16_t unit[2] = {(char16_t)(u'a' + i % 26), 0};
        s += unit;
    }
    return s;
}

class ByteStreamTest : public ::testing::Test {
protected:
    void TearDown() override { TOVMem::FailAfter(-1); }
};

TEST_F(ByteStreamTest, StartsEmptyWith256Bytes) {
    ByteStream b;
    EXPECT_EQ(256, b.GetCapacity());
    EXPECT_EQ(0, b.GetLength());
    EXPECT_EQ(0, b.GetOffset());
    EXPECT_EQ(0, b.IsFailed());
    EXPECT_EQ(0, b.IsOverrun());
}

TEST_F(ByteStreamTest, IntsAreLittleEndian) {
    ByteStream b;
    b.WriteInt(0x11223344);
    b.WriteInt(-2);
    std::vector<unsigned char> want = {0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(want, Bytes(b));
}

TEST_F(ByteStreamTest, StringCountsAndPadding) {
    struct Case {
        int units;
        int bytes; // count, units and padding
    };
    const Case cases[] = {{0, 4}, {1, 8}, {2, 8}, {3, 12}, {4, 12}, {5, 16}};
    for (const Case& c : cases) {
        ByteStream b;
        b.WriteString(Letters(c.units));
        ASSERT_EQ(c.bytes, b.GetLength()) << c.units << " units";
        EXPECT_EQ(c.bytes - 4, ByteStream::PaddedUnits(c.units));
        std::vector<unsigned char> bytes = Bytes(b);
        EXPECT_EQ(LittleEndian(c.units), std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4));
        for (int i = 0; i < c.units; ++i) {
            EXPECT_EQ('a' + i, bytes[4 + 2 * i]);
            EXPECT_EQ(0, bytes[5 + 2 * i]);
        }
        b.WriteInt(7); // the next item starts right after the padding
        EXPECT_EQ(7, b.GetData()[c.bytes]);

        b.Rewind();
        TOVString back;
        b.ReadString(back);
        EXPECT_EQ(c.bytes, b.GetOffset());
        EXPECT_EQ(c.units + 1, back.GetSize()); // count n + 1, also for n = 0
        EXPECT_EQ(c.units + 1, back.capacity);  // and no room to grow: a room keeps thousands of names
        EXPECT_TRUE(back == Letters(c.units));
        EXPECT_EQ(7, b.ReadInt());
        EXPECT_EQ(0, b.IsOverrun());

        // The same bytes read without a lone terminator: only an empty string differs, it has no storage.
        b.Rewind();
        TOVString none(u"old");
        b.ReadStringOrNone(none);
        EXPECT_EQ(c.bytes, b.GetOffset());
        EXPECT_EQ(c.units ? c.units + 1 : 0, none.GetSize());
        EXPECT_TRUE(none == Letters(c.units));
        EXPECT_EQ(7, b.ReadInt());
        EXPECT_EQ(0, b.IsOverrun());
    }
}

TEST_F(ByteStreamTest, OneUnitStringAt250BytesDoublesTheCapacity) {
    ByteStream b;
    std::vector<unsigned char> filler(250, 0x5A);
    b.Append(filler.data(), 250, 0);
    ASSERT_EQ(250, b.GetLength());
    ASSERT_EQ(256, b.GetCapacity());
    b.WriteString(TOVString(u"x"));
    EXPECT_EQ(512, b.GetCapacity());
    EXPECT_EQ(258, b.GetLength());
    EXPECT_EQ(0x5A, b.GetData()[249]); // the old bytes moved with the storage
    EXPECT_EQ(1, b.GetData()[250]);
    EXPECT_EQ('x', b.GetData()[254]);
}

TEST_F(ByteStreamTest, CapacityDoublesUntilTheNeedFits) {
    struct Case {
        int need;
        int capacity;
    };
    const Case cases[] = {{100, 256}, {300, 512}, {512, 512}, {513, 1024}, {5000, 8192}};
    for (const Case& c : cases) {
        ByteStream b;
        EXPECT_EQ(1, b.Reserve(c.need));
        EXPECT_EQ(c.capacity, b.GetCapacity()) << c.need;
    }
}

TEST_F(ByteStreamTest, ResetKeepsTheCapacityReached) {
    ByteStream b;
    for (int i = 0; i < 300; ++i)
        b.WriteInt(i);
    ASSERT_EQ(2048, b.GetCapacity());
    b.Reset();
    EXPECT_EQ(0, b.GetLength());
    EXPECT_EQ(0, b.GetOffset());
    EXPECT_EQ(2048, b.GetCapacity());
    b.WriteInt(9);
    EXPECT_EQ(LittleEndian(9), Bytes(b));
}

TEST_F(ByteStreamTest, AppendAlignedAndNot) {
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        int n, align, advance;
    };
    const Case cases[] = {{6, 1, 8}, {6, 0, 6}, {8, 1, 8}, {0, 1, 0}, {1, 1, 4}};
    for (const Case& c : cases) {
        ByteStream b;
        b.Append(bytes, c.n, c.align);
        EXPECT_EQ(c.advance, b.GetLength()) << c.n << ", " << c.align;
        EXPECT_EQ(c.advance, b.GetOffset());
        EXPECT_EQ(0, std::memcmp(bytes, b.GetData(), c.n));
        for (int i = c.n; i < c.advance; ++i)
            EXPECT_EQ(0, b.GetData()[i]); // the pad bytes written are zero
    }
}

TEST_F(ByteStreamTest, AppendOfNothingOrNegativeDoesNothing) {
    ByteStream b;
    b.WriteInt(1);
    b.Append(nullptr, 4, 1);
    b.Append("abcd", -1, 1);
    b.Append("abcd", -5, 0);
    EXPECT_EQ(4, b.GetLength());
    EXPECT_EQ(0, b.IsFailed());
}

TEST_F(ByteStreamTest, GrowthThatCannotReachTheNeedFails) {
    ByteStream b;
    b.WriteInt(1);
    static const char big = 0;
    b.Append(&big, 0x7FFFFFFC, 1); // never read: the need is refused before any copy
    EXPECT_EQ(1, b.IsFailed());
    EXPECT_EQ(4, b.GetLength());
    EXPECT_EQ(256, b.GetCapacity());
    EXPECT_EQ(0, b.Reserve(0x7FFFFFFF));
    EXPECT_EQ(0, b.Reserve(-1));
}

TEST_F(ByteStreamTest, FailedReallocKeepsTheStorageAndMarksTheStream) {
    ByteStream b;
    b.WriteInt(0x01020304);
    TOVString chat = Letters(200); // 404 bytes: needs more than 256
    ASSERT_EQ(200, chat.GetLength());
    TOVMem::FailAfter(0);
    b.WriteString(chat);
    b.WriteInt(5);
    EXPECT_EQ(1, b.IsFailed());
    EXPECT_EQ(4, b.GetLength()); // neither the count nor the units of the refused string
    EXPECT_EQ(256, b.GetCapacity());
    EXPECT_EQ(LittleEndian(0x01020304), Bytes(b)); // the old storage is still there
    b.Rewind();
    EXPECT_EQ(0, b.ReadInt()); // a failed stream reads as empty
    EXPECT_EQ(1, b.IsOverrun());

    TOVMem::FailAfter(-1);
    b.Reset(); // a new message may succeed
    EXPECT_EQ(0, b.IsFailed());
    b.WriteString(chat);
    EXPECT_EQ(404, b.GetLength());
}

TEST_F(ByteStreamTest, FailedConstructionGivesAFailedEmptyStream) {
    TOVMem::FailAfter(0);
    ByteStream b;
    b.WriteInt(1);
    b.Reset();
    b.WriteString(TOVString());
    TOVMem::FailAfter(-1);
    EXPECT_EQ(1, b.IsFailed());
    EXPECT_EQ(0, b.GetLength());
    b.Rewind();
    TOVString s(u"x");
    b.ReadString(s);
    EXPECT_EQ(0, s.GetSize());
}

TEST_F(ByteStreamTest, KeysTravelInTheMessagesOrder) {
    ByteStream b;
    b.WriteKey(UserKey(1, 2));
    b.WriteKeyWord0First(UserKey(3, 4));
    std::vector<unsigned char> want;
    for (int v : {2, 1, 3, 4}) {
        std::vector<unsigned char> w = LittleEndian(v);
        want.insert(want.end(), w.begin(), w.end());
    }
    EXPECT_EQ(want, Bytes(b));
    b.Rewind();
    EXPECT_TRUE(b.ReadKey() == UserKey(1, 2));
    EXPECT_TRUE(b.ReadKeyWord0First() == UserKey(3, 4));
}

TEST_F(ByteStreamTest, ReadPtrResolvesTheHostsHandle) {
    int connection = 0;
    unsigned int handle = TOVHandles::Register(&connection);
    ASSERT_NE(0u, handle);
    ByteStream b;
    b.WriteInt((int)handle);
    b.WriteInt(0x12345678); // a number that was never handed out
    b.Rewind();
    EXPECT_EQ(&connection, b.ReadPtr());
    EXPECT_EQ(nullptr, b.ReadPtr());
    EXPECT_EQ(0, b.IsOverrun());
    EXPECT_EQ(nullptr, b.ReadPtr()); // past the end
    EXPECT_EQ(1, b.IsOverrun());
    TOVHandles::Unregister(handle);
    b.Rewind();
    EXPECT_EQ(nullptr, b.ReadPtr());
}

// A received message: its bytes after a buffer that was filled with a pattern and reset, so that a read that
// looked past the length would meet the pattern instead of zeros.
class ReceivedMessage {
public:
    ReceivedMessage(const std::vector<unsigned char>& bytes, int cut) {
        std::vector<unsigned char> pattern(600, 0xA5);
        stream.Append(pattern.data(), (int)pattern.size(), 1);
        stream.Reset();
        // The listener's copy: exactly cut bytes on the heap, so the sanitizer sees a read past them.
        std::vector<unsigned char> data(bytes.begin(), bytes.begin() + cut);
        stream.Append(data.data(), cut, 1);
        stream.Rewind();
    }
    ByteStream stream;
};

TEST_F(ByteStreamTest, MessagesCutAtEveryBoundaryReadOnlyWhatIsThere) {
    ByteStream full;
    full.WriteInt(11);
    full.WriteString(TOVString(u"abc"));
    full.WriteInt(-22);
    full.WriteString(TOVString());
    full.WriteString(TOVString(u"xy"));
    full.WriteInt(33);
    const std::vector<unsigned char> bytes = Bytes(full);
    ASSERT_EQ(36, (int)bytes.size());
    // The offset at which each field ends.
    const int ends[] = {4, 16, 20, 24, 32, 36};

    // Each cut is read from the listener's copy and where it lies (exactly cut bytes on the heap, so the
    // sanitizer sees a read past them).
    for (int cut = 0; cut <= (int)bytes.size(); cut += 4) {
        ReceivedMessage m(bytes, cut);
        const std::vector<unsigned char> lying(bytes.begin(), bytes.begin() + cut);
        ByteStream borrowed(lying.data(), cut);
        for (ByteStream* read : {&m.stream, &borrowed}) {
            ByteStream& b = *read;
            int i1 = b.ReadInt();
            TOVString s1(u"stale");
            b.ReadString(s1);
            int i2 = b.ReadInt();
            TOVString s2(u"stale");
            b.ReadString(s2);
            TOVString s3(u"stale");
            b.ReadString(s3);
            int i3 = b.ReadInt();

            EXPECT_EQ(cut >= ends[0] ? 11 : 0, i1) << "cut " << cut;
            EXPECT_TRUE(s1 == (cut >= ends[1] ? u"abc" : u"")) << "cut " << cut;
            EXPECT_EQ(cut >= ends[2] ? -22 : 0, i2) << "cut " << cut;
            EXPECT_TRUE(s2 == u"") << "cut " << cut;
            EXPECT_TRUE(s3 == (cut >= ends[4] ? u"xy" : u"")) << "cut " << cut;
            EXPECT_EQ(cut >= ends[5] ? 33 : 0, i3) << "cut " << cut;
            EXPECT_EQ(cut < 36, b.IsOverrun()) << "cut " << cut;
            EXPECT_LE(b.GetOffset(), cut);
            EXPECT_GE(b.GetOffset(), 0);
        }
    }
}

// A stream over the caller's bytes never writes them: every write fails it, also after a Reset.
TEST_F(ByteStreamTest, BorrowedBytesAreNeverWritten) {
    const std::vector<unsigned char> original = {1, 0, 0, 0, 2, 0, 0, 0};
    const TOVString text(u"abc");
    const unsigned char more[] = {9, 9, 9, 9};
    const std::function<void(ByteStream&)> writes[] = {
        [](ByteStream& b) { b.WriteInt(7); },
        [&](ByteStream& b) { b.WriteString(text); },
        [&](ByteStream& b) { b.Append(more, 4, 1); },
        [](ByteStream& b) { b.WriteKey(UserKey(5, 6)); },
        [](ByteStream& b) {
            b.Reset();
            b.WriteInt(7);
        },
    };
    for (size_t i = 0; i < sizeof writes / sizeof writes[0]; ++i) {
        std::vector<unsigned char> bytes = original;
        ByteStream b(bytes.data(), (int)bytes.size());
        EXPECT_EQ(1, b.ReadInt()) << "write " << i;
        writes[i](b);
        EXPECT_EQ(1, b.IsFailed()) << "write " << i;
        EXPECT_EQ(original, bytes) << "write " << i;
        EXPECT_EQ(0, b.ReadInt()) << "write " << i; // a failed stream reads as empty
    }
    ByteStream none(nullptr, 12);
    EXPECT_EQ(0, none.GetLength());
    EXPECT_EQ(0, none.ReadInt());
    EXPECT_EQ(1, none.IsOverrun());
}

TEST_F(ByteStreamTest, OverrunStopsAllLaterReads) {
    const unsigned char bytes[] = {2, 0, 0, 0, 'a', 0}; // a count of 2 with one unit
    ByteStream b;
    b.Append(bytes, 6, 0);
    b.Rewind();
    TOVString s;
    b.ReadString(s);
    EXPECT_TRUE(s == u"");
    EXPECT_EQ(1, b.IsOverrun());
    EXPECT_EQ(6, b.GetOffset());
    EXPECT_EQ(0, b.ReadInt());
    b.Rewind(); // a reader may start again
    EXPECT_EQ(0, b.IsOverrun());
    EXPECT_EQ(2, b.ReadInt());
}

TEST_F(ByteStreamTest, HostileStringCounts) {
    const int counts[] = {-1, -5, 0x7FFFFFFF, INT_MIN, 0x40000000, 3};
    for (int count : counts) {
        ByteStream b;
        b.WriteInt(count);
        b.WriteInt(0x00620061); // "ab" as two units: too few for counts above 2
        b.Rewind();
        TOVString s(u"stale");
        b.ReadString(s);
        EXPECT_EQ(0, s.GetSize()) << count;
        EXPECT_EQ(1, b.IsOverrun()) << count;
        EXPECT_EQ(8, b.GetOffset()) << count; // at the end, never before the field
        EXPECT_EQ(0, b.ReadInt());
    }
}

TEST_F(ByteStreamTest, MissingPadBytesAreNoOverrun) {
    const unsigned char bytes[] = {1, 0, 0, 0, 'q', 0}; // the two pad bytes were cut off
    ByteStream b;
    b.Append(bytes, 6, 0);
    b.Rewind();
    TOVString s;
    b.ReadString(s);
    EXPECT_TRUE(s == u"q");
    EXPECT_EQ(0, b.IsOverrun());
    EXPECT_EQ(6, b.GetOffset());
}

TEST_F(ByteStreamTest, EmbeddedZerosAndWideUnitsAreKept) {
    const Unit units[] = {'a', 0, 0x4E2D};
    TOVString s;
    s.Assign(units, 3);
    ByteStream b;
    b.WriteString(s);
    b.Rewind();
    TOVString back;
    b.ReadString(back);
    ASSERT_EQ(4, back.GetSize());
    EXPECT_EQ(0x4E2D, *back.GetAt(2));
    EXPECT_EQ(0, *back.GetAt(3));
}

TEST_F(ByteStreamTest, FailedAllocationWhileReadingAStringGivesTheEmptyString) {
    ByteStream b;
    b.WriteString(TOVString(u"abc"));
    b.WriteInt(4);
    b.Rewind();
    TOVMem::FailAfter(0);
    TOVString s(u"stale");
    b.ReadString(s);
    TOVMem::FailAfter(-1);
    EXPECT_EQ(0, s.GetSize());
    EXPECT_EQ(1, b.IsOverrun());
    EXPECT_EQ(0, b.ReadInt());
}

} // namespace
