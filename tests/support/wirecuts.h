#pragma once
// The cut and hostile-count suite that every reader of server messages passes: instantiate WireMessage with a
// list of samples (roomwire.h) in one file of a test binary. Payloads are read from exactly sized heap copies,
// so a read past one fails under the sanitizer.
#include <cctype>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "roomwire.h"

namespace lobbyproto {
namespace {

class WireMessage : public ::testing::TestWithParam<Sample> {};

int EntriesEndingBy(const Payload& p, int offset) {
    int n = 0;
    for (int end : p.entryEnds)
        n += end <= offset;
    return n;
}

TEST_P(WireMessage, WholeMessageReadsWithEveryEntry) {
    const Sample& s = GetParam();
    int entries = -1;
    EXPECT_EQ(0, ReadBytes(s.read, s.payload.bytes.data(), s.payload.bytes.size(), &entries));
    EXPECT_EQ((int)s.payload.entryEnds.size(), entries);
}

// Every field is needed, so every proper cut at a field boundary is reported, and a list keeps only the
// entries that ended before the cut.
TEST_P(WireMessage, CutAtEveryFourByteBoundaryIsReported) {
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
TEST_P(WireMessage, CutAtAnyByteKeepsOnlyWholeEntries) {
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

TEST_P(WireMessage, HugeListCountIsBoundedByTheBytesLeft) {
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

TEST_P(WireMessage, NegativeListCountReadsNoEntryOfThatList) {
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

TEST_P(WireMessage, HostileStringCountStopsTheRead) {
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
TEST_P(WireMessage, TrailingBytesAreLeftUnread) {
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

} // namespace
} // namespace lobbyproto
