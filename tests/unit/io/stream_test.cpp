/*
 * Checks the stream class over memory and over files. The memory tests write ints and read them
 * back, then ask for more than is there, where a read must stop at the last whole unit and mark
 * the stream as failed. The file tests show that written bytes reach the disk only when the stream
 * is released.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "iotesting.h"
#include "tovstream.h"

namespace {

// Calls Release at the end of the scope, also when an assertion leaves the test early. It accepts
// null, so a failed Create can be checked afterwards. Do not copy it: each copy would release the
// same stream.
struct Stream {
    explicit Stream(TOVStream* s) : p(s) {}
    ~Stream() {
        if (p) p->Release();
    }
    TOVStream* operator->() const { return p; }
    TOVStream* p;
};

TEST(StreamTest, IntsAreLittleEndianAndRoundTrip) {
    Stream w(TOVStream::CreateMemory(nullptr, 0));
    ASSERT_NE(nullptr, w.p);
    for (int v : {0, 1, -1, INT_MIN, INT_MAX, 0x12345678})
        EXPECT_EQ(0, w->WriteInt(v));
    ASSERT_EQ(24, w->GetSize());
    const unsigned char* b = w->GetBytes();
    // The sixth int starts at offset 5 * 4 = 20, and its lowest byte comes first.
    EXPECT_EQ(0x78, b[20]);
    EXPECT_EQ(0x12, b[23]);

    Stream r(TOVStream::CreateMemory(w->GetBytes(), w->GetSize()));
    for (int v : {0, 1, -1, INT_MIN, INT_MAX, 0x12345678})
        EXPECT_EQ(v, r->ReadInt());
    EXPECT_EQ(0, r->Failed());
    EXPECT_EQ(0, r->Remaining());
}

TEST(StreamTest, ReadsStopAtTheEnd) {
    const unsigned char bytes[7] = {1, 0, 2, 0, 3, 0, 9};
    Stream s(TOVStream::CreateMemory(bytes, sizeof bytes));
    unsigned short units[8];
    // The fill pattern makes an untouched unit read as 0xEEEE, so a write past the third unit
    // would be noticed.
    std::memset(units, 0xEE, sizeof units);
    // Four units asked, three whole ones there: three read, the odd byte stays, the stream is marked.
    EXPECT_EQ(3, s->Read(units, 2, 4));
    EXPECT_EQ(1, units[0]);
    EXPECT_EQ(3, units[2]);
    EXPECT_EQ(0xEEEE, units[3]);
    EXPECT_EQ(1, s->Failed());
    EXPECT_EQ(1, s->Remaining());
    // An int from one byte: nothing read, 0.
    EXPECT_EQ(0, s->ReadInt());
    EXPECT_EQ(1, s->Remaining());
}

TEST(StreamTest, HostileCountsReadNothingOutside) {
    const unsigned char bytes[4] = {1, 2, 3, 4};
    Stream s(TOVStream::CreateMemory(bytes, sizeof bytes));
    unsigned char buf[8] = {0};
    struct Case {
        int unit, n, got;
    };
    // 0x40000000 * 4 is 2^32, which wraps to 0 in 32 bits and would pass a size check made on the
    // product. INT_MAX units of one byte give the 4 that exist, while one unit of INT_MAX bytes is
    // not there whole and gives 0.
    const Case cases[] = {{1, INT_MAX, 4}, {INT_MAX, 1, 0}, {2, -5, 0},
                          {-2, 5, 0},      {0, 3, 0},       {0x40000000, 4, 0}};
    for (const Case& c : cases) {
        Stream t(TOVStream::CreateMemory(bytes, sizeof bytes));
        EXPECT_EQ(c.got, t->Read(buf, c.unit, c.n)) << c.unit << " x " << c.n;
        EXPECT_LE(t->Remaining(), 4);
        EXPECT_GE(t->Remaining(), 0);
    }
}

TEST(StreamTest, EmptyMemoryStream) {
    Stream s(TOVStream::CreateMemory(nullptr, 0));
    EXPECT_EQ(0, s->GetSize());
    EXPECT_EQ(0, s->ReadInt());
    EXPECT_EQ(1, s->Failed());
}

class StreamFileTest : public ScratchDir {};

TEST_F(StreamFileTest, FileStreamWritesOnFreeAndReadsBack) {
    {
        // The inner scope releases the writer, and so writes the file, before the reader opens it.
        Stream w(TOVStream::Create(ModulePath("out\\map.bin"), TOVStream::ModeWrite));
        ASSERT_NE(nullptr, w.p);
        EXPECT_EQ(0, w->WriteInt(2));
        EXPECT_EQ(0, w->WriteInt(-7));
        // Nothing is on disk before Free.
        EXPECT_FALSE(std::filesystem::exists(root / "out/map.bin"));
    }
    // The length is given because the bytes contain zeros, which would end a plain literal early.
    EXPECT_EQ(std::string("\x02\0\0\0\xf9\xff\xff\xff", 8), Get("out/map.bin"));
    Stream r(TOVStream::Create(ModulePath("out\\map.bin"), TOVStream::ModeRead));
    ASSERT_NE(nullptr, r.p);
    EXPECT_EQ(2, r->ReadInt());
    EXPECT_EQ(-7, r->ReadInt());
    // A stored 0 reads the same as a read past the end; only Failed tells them apart.
    EXPECT_EQ(0, r->ReadInt());
    EXPECT_EQ(1, r->Failed());
}

TEST_F(StreamFileTest, MissingFileGivesNull) {
    EXPECT_EQ(nullptr, TOVStream::Create(ModulePath("nothing.bin"), TOVStream::ModeRead));
}

} // namespace
