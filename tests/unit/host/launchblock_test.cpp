/*
 * Writes launch blocks from a set of fields and reads them back item by item in a fixed order. The
 * connection travels as a handle from TOVHandles and comes back as a pointer, so it must be
 * registered before the read. Whether a server address was given shows only in whether bytes
 * remain after the name.
 */
#include <gtest/gtest.h>

#include "bytestream.h"
#include "launchblock.h"
#include "tovhandles.h"

namespace {
struct Read {
    void* connection;
    int w0, w1;
    TOVString name;
    int hasItem7;
    TOVString url;
};

// The block as the module sees it: an object of its own message buffer class.
ByteStream& AsModule(LaunchBlock& block) {
    // The cast is unchecked and holds only as long as Get points to a ByteStream.
    return *static_cast<ByteStream*>(block.Get());
}

// The reads the module makes, in its order.
Read ReadAsTheModule(ByteStream& b) {
    Read r;
    // Reading starts from the front, so the same block can be read repeatedly. The two integers
    // whose values are dropped must still be read, or later items would be taken from the wrong
    // place.
    b.Rewind();
    b.ReadInt();
    r.connection = b.ReadPtr();
    r.w0 = b.ReadInt();
    r.w1 = b.ReadInt();
    b.ReadInt();
    b.ReadString(r.name);
    r.hasItem7 = b.GetOffset() < b.GetLength();
    if (r.hasItem7) b.ReadString(r.url);
    return r;
}

std::string Utf8(const TOVString& s) {
    char buf[256];
    s.ToUtf8(buf, sizeof buf);
    return buf;
}
} // namespace

TEST(LaunchBlock, CarriesTheConnectionKeyAndNameAndEndsWithoutAnAddress) {
    int connection = 0;
    LaunchBlockFields f;
    f.connectionHandle = TOVHandles::Register(&connection);
    ASSERT_NE(0u, f.connectionHandle);
    f.keyWord0 = 7;
    f.keyWord1 = -1;
    f.name = TOVString::FromUtf8("J\xC3\xB6rn"); // odd unit count: the string is padded
    LaunchBlock block;
    ASSERT_EQ(1, block.Write(f));
    ByteStream& b = AsModule(block);
    // Five items of 4 bytes, the handle among them, come before the name, which takes 12 bytes: 32
    // in all.
    EXPECT_EQ(5 * 4 + 4 + 8, b.GetLength());
    Read r = ReadAsTheModule(b);
    EXPECT_EQ(&connection, r.connection);
    EXPECT_EQ(7, r.w0);
    EXPECT_EQ(-1, r.w1);
    EXPECT_EQ("J\xC3\xB6rn", Utf8(r.name));
    EXPECT_EQ(0, r.hasItem7);
    EXPECT_EQ(0, b.IsOverrun());
    // The handle refers to a local variable, so it is given up before that goes out of scope.
    TOVHandles::Unregister(f.connectionHandle);
}

TEST(LaunchBlock, AGivenAddressIsItemSevenEvenWhenEmpty) {
    // An empty address still takes up bytes in the block, which is how it differs from no address
    // at all.
    const char* urls[] = {"http://127.0.0.1:8080/", ""};
    for (const char* url : urls) {
        LaunchBlockFields f;
        f.hasServerUrl = 1;
        f.serverUrl = TOVString::FromUtf8(url);
        LaunchBlock block;
        ASSERT_EQ(1, block.Write(f));
        ByteStream& b = AsModule(block);
        Read r = ReadAsTheModule(b);
        EXPECT_EQ(nullptr, r.connection); // handle 0: no connection
        EXPECT_EQ(1, r.hasItem7) << url;
        EXPECT_EQ(url, Utf8(r.url));
        EXPECT_EQ(b.GetLength(), b.GetOffset());
        EXPECT_EQ(0, b.IsOverrun());
    }
}

TEST(LaunchBlock, WritingAgainReplacesTheOldBlock) {
    LaunchBlockFields f;
    f.hasServerUrl = 1;
    f.serverUrl = TOVString::FromUtf8("x");
    LaunchBlock block;
    block.Write(f);
    // The address text stays set and only the flag is cleared, so the flag alone decides. Bytes
    // left over from the longer first block would be read as item 7.
    f.hasServerUrl = 0;
    block.Write(f);
    ByteStream& b = AsModule(block);
    EXPECT_EQ(0, ReadAsTheModule(b).hasItem7);
    // The read above has moved the offset, so a difference of 0 means that the whole block was
    // used.
    EXPECT_EQ(0, b.GetOffset() - b.GetLength());
}
