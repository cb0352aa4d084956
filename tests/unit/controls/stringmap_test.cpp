/*
 * Checks a hash map of strings and the stream form it is saved in. ProbeMap opens the bucket
 * function, the entry count and the size to the tests, Names shows the order in which entries are
 * listed, and Writer and Reader build streams by hand and read them back. A map holds nothing
 * until SetHashSize or a load has given it a size. The expected orders follow from bucket numbers
 * worked out from the character codes of the keys, so changing a key or a size here also changes
 * the expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recorders.h"
#include "tovstream.h"
#include "tovstringmap.h"

namespace {

class ProbeMap : public TOVStringMap {
public:
    using TOVStringMap::HashCode;
    int Count() const { return count; }
    int Size() const { return hashSize; }
};

TOVString Str(const std::u16string& s) {
    return TOVString(s.c_str());
}

// Keeps the order GetNames gives, bucket by bucket and along each chain, so a comparison with the
// result checks where the entries lie and not only which ones exist.
std::vector<std::u16string> Names(TOVStringMap& m) {
    TOVStrings names;
    m.GetNames(names);
    std::vector<std::u16string> out;
    for (int i = 0; i < names.GetSize(); ++i)
        out.push_back(reinterpret_cast<const char16_t*>(names.GetAt(i)->Text()));
    return out;
}

// A stream to read back: written with the platform's own integer and string forms.
Ref<TOVStream> Reader(TOVStream* written) {
    return Ref<TOVStream>(TOVStream::CreateMemory(written->GetBytes(), written->GetSize()));
}

// Int and Text return the writer itself, so a stream can be written as one chain. Such a chain
// ends in an lvalue, and the Ref member makes a Writer move-only, which is why the load cases wrap
// their chains in std::move.
struct Writer {
    Writer() : s(TOVStream::CreateMemory(nullptr, 0)) {}
    Writer& Int(int v) {
        s->WriteInt(v);
        return *this;
    }
    Writer& Text(const char16_t* t) {
        TOVString(t).ToAsciiFile(s.get(), 1);
        return *this;
    }
    Ref<TOVStream> s;
};

// The expected numbers fit a table of n * n buckets: the sum of the units modulo n picks the row,
// their exclusive or modulo n the column. For "abc" with n = 8 the sum 294 gives row 6 and the
// exclusive or 96 gives column 0, so 6 * 8 + 0 = 48. A single unit has the same row and column,
// hence the factor n + 1 = 129 for the last case.
TEST(StringMapHash, BucketsOfTheLastUnits) {
    struct {
        int n;
        const char16_t* key;
        int bucket;
    } cases[] = {
        {4, u"a", 5}, {4, u"ab", 15}, {8, u"abc", 48}, {4, u"", -1}, {128, u"\u4e2d", (0x4e2d & 127) * 129}};
    for (const auto& c : cases) {
        ProbeMap m;
        ASSERT_EQ(0, m.SetHashSize(c.n));
        EXPECT_EQ(c.bucket, m.HashCode(c.key)) << c.n;
    }
    ProbeMap unsized;
    EXPECT_EQ(-1, unsized.HashCode(u"a"));
}

TEST(StringMapHash, OnlyTheLast32UnitsCount) {
    ProbeMap m;
    m.SetHashSize(64);
    const std::u16string tail = u"abcdefghijklmnopqrstuvwxyz012345"; // 32 units
    ASSERT_EQ(32u, tail.size());
    for (const std::u16string& head : {std::u16string(u"ZZZZZZZZ"), std::u16string(u"\u1234\u5678!!!!!!")}) {
        EXPECT_EQ(m.HashCode(Str(tail)), m.HashCode(Str(head + tail)));
    }
    // Changes the unit that is 32nd from the end, the oldest one that still counts, so a window of
    // 31 units would fail here.
    EXPECT_NE(m.HashCode(Str(tail)), m.HashCode(Str(u"Z" + tail.substr(1))));
}

TEST(StringMapSize, SetOnceToAPowerOfTwoFrom4To128) {
    // 1, 2 and 256 are powers of two as well, but lie outside the accepted range.
    for (int n : {0, 1, 2, 3, 5, 12, 256, -4}) {
        ProbeMap m;
        EXPECT_EQ(-1, m.SetHashSize(n)) << n;
        EXPECT_EQ(0, m.Size());
        EXPECT_EQ(-1, m.SetItem(u"k", u"v"));
    }
    for (int n : {4, 8, 16, 32, 64, 128}) {
        ProbeMap m;
        EXPECT_EQ(0, m.SetHashSize(n)) << n;
        EXPECT_EQ(-1, m.SetHashSize(n)) << "a second size is refused";
        EXPECT_EQ(n, m.Size());
    }
    ProbeMap m;
    EXPECT_EQ(-1, m.SetHashSize(5));
    EXPECT_EQ(0, m.SetHashSize(4)) << "a refused size leaves the map unsized";
}

TEST(StringMap, UnsizedMapFindsNothing) {
    ProbeMap m;
    EXPECT_EQ(-1, m.SetItem(u"k", u"v"));
    EXPECT_EQ(TOVString(u""), m.GetItem(u"k"));
    // An unsized map reports 0 for a removal, while a sized map reports -1 for a key it does not
    // hold.
    EXPECT_EQ(0, m.RemoveItem(u"k"));
    EXPECT_EQ(0, m.Empty());
    EXPECT_TRUE(Names(m).empty());
}

// "a", "e" and "i" share bucket 5 of a map sized 4.
TEST(StringMap, ChainKeepsTheFirstThenTheNewest) {
    // The codes 97, 101 and 105 all leave 1 modulo 4, which gives row 1 and column 1. A new node
    // goes in right behind the first one, so adding a, e, i makes the chain a, i, e.
    ProbeMap m;
    m.SetHashSize(4);
    ASSERT_EQ(m.HashCode(u"a"), m.HashCode(u"e"));
    ASSERT_EQ(m.HashCode(u"a"), m.HashCode(u"i"));
    m.SetItem(u"a", u"1");
    m.SetItem(u"e", u"2");
    m.SetItem(u"i", u"3");
    m.SetItem(u"d", u"4"); // bucket 0, listed first
    EXPECT_EQ((std::vector<std::u16string>{u"d", u"a", u"i", u"e"}), Names(m));
    EXPECT_EQ(4, m.Count());

    EXPECT_EQ(0, m.RemoveItem(u"i")) << "the second node of the chain";
    EXPECT_EQ((std::vector<std::u16string>{u"d", u"a", u"e"}), Names(m));
    EXPECT_EQ(-1, m.RemoveItem(u"i"));
    // "o" belongs to bucket 15, which is still empty, so this covers a missing chain where the
    // line before covers a searched one.
    EXPECT_EQ(-1, m.RemoveItem(u"o"));
    // Removing the head must move the next node up into the bucket, or "e" would be lost with it.
    EXPECT_EQ(0, m.RemoveItem(u"a")) << "the first node";
    EXPECT_EQ((std::vector<std::u16string>{u"d", u"e"}), Names(m));
    EXPECT_EQ(TOVString(u"2"), m.GetItem(u"e"));
    EXPECT_EQ(2, m.Count());
    m.SetItem(u"o", u"5");
    EXPECT_EQ((std::vector<std::u16string>{u"d", u"e", u"o"}), Names(m));
}

TEST(StringMap, ValuesReplaceAndEmptyValuesRemove) {
    ProbeMap m;
    m.SetHashSize(4);
    m.SetItem(u"name", u"first");
    EXPECT_EQ(0, m.SetItem(u"name", u"second"));
    EXPECT_EQ(1, m.Count());
    EXPECT_EQ(TOVString(u"second"), m.GetItem(u"name"));
    EXPECT_EQ(TOVString(u""), m.GetItem(u"Name")) << "keys are case-sensitive";
    EXPECT_EQ(-1, m.SetItem(u"", u"v")) << "an empty key has no bucket";
    EXPECT_EQ(0, m.SetItem(u"name", u""));
    EXPECT_EQ(0, m.Count());
    EXPECT_TRUE(Names(m).empty());
    EXPECT_EQ(0, m.SetItem(u"absent", u"")) << "removing through an empty value reports 0 even when absent";

    m.SetItem(u"x", u"1");
    m.SetItem(u"y", u"2");
    EXPECT_EQ(0, m.Empty());
    EXPECT_EQ(0, m.Count());
    EXPECT_EQ(4, m.Size()) << "Empty keeps the size";
    EXPECT_EQ(0, m.SetItem(u"x", u"3"));
    EXPECT_EQ(TOVString(u"3"), m.GetItem(u"x"));
}

TEST(StringMapStream, EmptyMapWritesOnlyItsHeader) {
    ProbeMap m;
    m.SetHashSize(4);
    Writer w;
    EXPECT_EQ(0, m.SaveToFile(w.s.get()));
    // Two 4-byte integers, the hash size and then the number of entries.
    ASSERT_EQ(8, w.s->GetSize());
    Ref<TOVStream> r = Reader(w.s.get());
    EXPECT_EQ(4, r->ReadInt());
    EXPECT_EQ(0, r->ReadInt());
}

TEST(StringMapStream, RoundTripKeepsEntries) {
    ProbeMap m;
    m.SetHashSize(4);
    // The last two keys share bucket 2 at size 4. A chain of two nodes keeps its order through a
    // reload, while the chain of three in bucket 5 does not.
    const char16_t* keys[] = {u"a", u"e", u"i", u"longer key", u"\u4e2d\u6587"};
    for (const char16_t* k : keys)
        m.SetItem(k, TOVString(k) + u" value");
    Writer w;
    ASSERT_EQ(0, m.SaveToFile(w.s.get()));

    Ref<TOVStream> r = Reader(w.s.get());
    ProbeMap back;
    EXPECT_EQ(0, back.LoadFmFile(r.get()));
    EXPECT_EQ(4, back.Size()) << "an unsized map takes the stream's size";
    // Buckets come back in order; a chain's later nodes are re-added after its first, so they turn round.
    EXPECT_EQ((std::vector<std::u16string>{u"longer key", u"\u4e2d\u6587", u"a", u"i", u"e"}), Names(m));
    EXPECT_EQ((std::vector<std::u16string>{u"longer key", u"\u4e2d\u6587", u"a", u"e", u"i"}), Names(back));
    for (const char16_t* k : keys)
        EXPECT_EQ(TOVString(k) + u" value", back.GetItem(k));
    // Nothing may be left over, so data that follows the map in the same stream would start at the
    // right place.
    EXPECT_EQ(0, r->Remaining());
}

// The stream says size 4, but a map that already has a size keeps it, and each key is placed anew
// by the larger table's hash.
TEST(StringMapStream, LoadIntoALargerMapRehashes) {
    ProbeMap small;
    small.SetHashSize(4);
    small.SetItem(u"abc", u"1");
    small.SetItem(u"def", u"2");
    Writer w;
    small.SaveToFile(w.s.get());

    ProbeMap big;
    big.SetHashSize(8);
    big.SetItem(u"kept", u"0");
    Ref<TOVStream> r = Reader(w.s.get());
    EXPECT_EQ(0, big.LoadFmFile(r.get()));
    EXPECT_EQ(8, big.Size());
    EXPECT_EQ(3, big.Count()) << "loading adds to what the map holds";
    EXPECT_EQ(TOVString(u"1"), big.GetItem(u"abc"));
    EXPECT_EQ(TOVString(u"2"), big.GetItem(u"def"));
    EXPECT_EQ(48, big.HashCode(u"abc"));
    // Buckets 34, 48 and 63 of the larger table.
    EXPECT_EQ((std::vector<std::u16string>{u"kept", u"abc", u"def"}), Names(big));
}

// Holds a move-only Writer, so the cases are added by push_back of temporaries; a braced list of
// cases would have to copy them.
struct LoadCase {
    const char* name;
    Writer stream;
    int presize; // the map's size before loading, 0 = unsized
    int result, size, count;
};

TEST(StringMapStream, DamagedStreamsStopAtTheirEnd) {
    std::vector<LoadCase> cases;
    // The load has to stop when the stream runs out instead of trusting the count. The two
    // complete pairs stay in the map although the result is -1.
    cases.push_back({"huge count, two pairs",
                     std::move(Writer().Int(4).Int(1000000000).Text(u"a").Text(u"1").Text(u"b").Text(u"2")),
                     0, -1, 4, 2});
    cases.push_back({"negative count", std::move(Writer().Int(4).Int(-5).Text(u"a").Text(u"1")), 0, 0, 4, 0});
    cases.push_back({"invalid size", std::move(Writer().Int(5).Int(1).Text(u"a").Text(u"1")), 0, -1, 0, 0});
    // The size 5 that fails for an unsized map does no harm here, because the map keeps its own 8.
    cases.push_back({"invalid size into a sized map", std::move(Writer().Int(5).Int(1).Text(u"a").Text(u"1")),
                     8, 0, 8, 1});
    cases.push_back({"nothing at all", Writer(), 0, -1, 0, 0});
    cases.push_back({"size only: sized, but the count is missing", std::move(Writer().Int(4)), 0, -1, 4, 0});
    cases.push_back({"count but no entry", std::move(Writer().Int(4).Int(3)), 0, -1, 4, 0});
    cases.push_back({"no entries", std::move(Writer().Int(8).Int(0)), 0, 0, 8, 0});
    // The second key is whole but its value is not, so only the first pair is stored.
    cases.push_back({"value cut off",
                     std::move(Writer().Int(4).Int(2).Text(u"a").Text(u"1").Text(u"b").Int(99)), 0, -1, 4,
                     1});
    // The pair with the empty key is still read in full, or the next key would be taken from the
    // wrong place.
    cases.push_back({"empty key skipped",
                     std::move(Writer().Int(4).Int(2).Text(u"").Text(u"x").Text(u"k").Text(u"v")), 0, 0, 4,
                     1});
    for (LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMap m;
        if (c.presize) {
            ASSERT_EQ(0, m.SetHashSize(c.presize));
        }
        Ref<TOVStream> r = Reader(c.stream.s.get());
        EXPECT_EQ(c.result, m.LoadFmFile(r.get()));
        EXPECT_EQ(c.size, m.Size());
        EXPECT_EQ(c.count, m.Count());
    }
}

TEST(StringMapStream, NoStreamIsAFailure) {
    ProbeMap m;
    // With a size set, the missing stream is the only reason left for the two failures.
    m.SetHashSize(4);
    EXPECT_EQ(-1, m.SaveToFile(nullptr));
    EXPECT_EQ(-1, m.LoadFmFile(nullptr));
}

} // namespace
