/*
 * Tests the pack reader with a small pack class whose items are plain strings. Packs come from the
 * real writer or are put together byte by byte in Container, so that a mistake shared by reader
 * and writer would still show and damaged forms can be made. The tests cover reading by index,
 * items made on demand and owned by the pack, refusal of damaged or cut bytes, and loading from
 * files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "iotesting.h"
#include "packwriter.h"
#include "tovfmanager.h"

namespace {

// An item that remembers its bytes; "bad" items do not decode.
class Blob : public TOVObject {
public:
    explicit Blob(std::string b) : bytes(std::move(b)) {}
    void Free() override {}
    // CreateItem makes each Blob with new, so it deletes itself here and must never live on the
    // stack.
    void Releasei() override { delete this; }
    std::string bytes;
};

// Counts the calls to CreateItem, which lets a test tell a kept item from one decoded again.
class BlobPack : public TOVFManager {
public:
    static BlobPack* Create() { return new BlobPack(); }
    int decodes = 0;

protected:
    TOVObject* CreateItem(int, const unsigned char* data, int size) override {
        ++decodes;
        std::string b(reinterpret_cast<const char*>(data), (size_t)size);
        // Null is how an item says its bytes do not decode.
        return b == "bad" ? nullptr : new Blob(b);
    }
};

// Releases the pack at the end of the scope, so items got from it must not be used after that
// unless the test took its own reference.
struct Pack {
    Pack() : p(BlobPack::Create()) {}
    ~Pack() { p->Release(); }
    BlobPack* operator->() const { return p; }
    BlobPack* p;
};

// The marker keeps a missing item apart from one with empty text. The pointer is borrowed, so it
// is not released here.
std::string Item(BlobPack* pack, int i) {
    Blob* b = static_cast<Blob*>(pack->GetItemByIndexi(i));
    return b ? b->bytes : "<null>";
}

// Writes the lowest byte first by shifting, whatever the byte order of the host.
void U32(std::string* s, unsigned v) {
    for (int i = 0; i < 4; ++i)
        s->push_back((char)(v >> (8 * i)));
}

// Builds a pack by hand, so the reader is tested against the bytes and not only against the writer.
std::string Container(unsigned count, const std::vector<std::pair<unsigned, unsigned>>& index,
                      const std::string& payload, const char* magic = "TVPK", unsigned version = 1) {
    // The header is magic, version and count, 12 bytes in all, followed by 8 bytes of offset and
    // size for each item. Offsets count from the start of the pack, so with two items the payload
    // starts at 12 + 2 * 8 = 28.
    std::string s(magic, 4);
    U32(&s, version);
    // The count is written as given, not taken from the index, so that the two can disagree in the
    // damaged cases.
    U32(&s, count);
    for (auto& e : index) {
        U32(&s, e.first);
        U32(&s, e.second);
    }
    return s + payload;
}

int LoadBytes(BlobPack* pack, const std::string& bytes) {
    return pack->LoadFmBytes(bytes.data(), (int)bytes.size(), "test.RPK");
}

std::vector<unsigned char> V(const std::string& s) {
    return std::vector<unsigned char>(s.begin(), s.end());
}

TEST(FManagerTest, WrittenPackReadsBackByIndex) {
    std::vector<unsigned char> bytes;
    std::string error;
    // Index 1 is an empty item and index 3 holds bytes that CreateItem refuses. Both keep their
    // place, so the later items do not move up.
    ASSERT_TRUE(EncodePack({V("zero"), V(""), V("two!"), V("bad"), V("x")}, &bytes, &error)) << error;
    Pack pack;
    ASSERT_EQ(TOVIoObject::kOk, pack->LoadFmBytes(bytes.data(), (int)bytes.size(), "t"));
    EXPECT_EQ(5, pack->GetCount());
    EXPECT_EQ("zero", Item(pack.p, 0));
    EXPECT_EQ("<null>", Item(pack.p, 1)); // an empty index
    EXPECT_EQ("two!", Item(pack.p, 2));
    EXPECT_EQ("<null>", Item(pack.p, 3)); // does not decode
    EXPECT_EQ("x", Item(pack.p, 4));
    for (int i : {-1, 5, 31, INT_MAX, INT_MIN})
        EXPECT_EQ(nullptr, pack->GetItemByIndexi(i)) << i;

    int size = -1;
    const unsigned char* raw = pack->GetItemBytes(2, &size);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ("two!", std::string(reinterpret_cast<const char*>(raw), (size_t)size));
    // The call before left 4 in size, so the 0 checked next must have been written by this one,
    // although it returned null.
    EXPECT_EQ(nullptr, pack->GetItemBytes(1, &size));
    EXPECT_EQ(0, size);
    EXPECT_EQ(nullptr, pack->GetItemBytes(9, &size));
}

TEST(FManagerTest, ItemsAreMadeOnceAndBorrowed) {
    Pack pack;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(EncodePack({V("a"), V("bad")}, &bytes, nullptr));
    ASSERT_EQ(TOVIoObject::kOk, pack->LoadFmBytes(bytes.data(), (int)bytes.size(), "t"));
    TOVObject* first = pack->GetItemByIndexi(0);
    EXPECT_EQ(first, pack->GetItemByIndexi(0));
    EXPECT_EQ(nullptr, pack->GetItemByIndexi(1));
    EXPECT_EQ(nullptr, pack->GetItemByIndexi(1));
    // Four requests, two decodes: one for "a" and one for "bad". The failure is remembered just
    // like the item.
    EXPECT_EQ(2, pack->decodes); // a failed item is not decoded again
    // The single reference is the pack's own. Asking for an item adds none, so a caller must not
    // release it without an AddRef.
    EXPECT_EQ(1, first->GetRefCount());

    // The pack drops its reference on Free; a holder that took its own keeps the item.
    first->AddRef();
    pack->Free();
    EXPECT_EQ(0, pack->GetCount());
    EXPECT_EQ(1, first->GetRefCount());
    first->Release();
}

TEST(FManagerTest, DamagedPacksLoadEmptyWithATrace) {
    // Item 0 is bytes 28 to 30, "abc", and item 1 is bytes 31 and 32, "de", which makes 33 bytes
    // in all.
    const std::string good = Container(2, {{28, 3}, {31, 2}}, "abcde");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Most cases change one thing in the good pack. In the wrap case 0xFFFFFFF0 + 0x20 is 0x10 in
    // 32 bits, so comparing only the sum with the pack's size would let it through. A count of 3
    // needs an index up to byte 36, past the 33 there are.
    const Case cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 11)},
        {"index cut", good.substr(0, 20)},
        {"payload cut", good.substr(0, good.size() - 1)},
        {"wrong magic", Container(2, {{28, 3}, {31, 2}}, "abcde", "TVPX")},
        {"image bytes", std::string("\x89PNG\r\n\x1a\n0000000000000000", 24)},
        {"unknown version", Container(2, {{28, 3}, {31, 2}}, "abcde", "TVPK", 2)},
        {"offset past the end", Container(2, {{28, 3}, {40, 2}}, "abcde")},
        {"size past the end", Container(2, {{28, 3}, {31, 0xFFFFFFFF}}, "abcde")},
        {"offset and size wrap", Container(2, {{0xFFFFFFF0, 0x20}, {31, 2}}, "abcde")},
        {"offset inside the header", Container(2, {{4, 3}, {31, 2}}, "abcde")},
        {"huge count", Container(0xFFFFFFFF, {{28, 3}, {31, 2}}, "abcde")},
        {"count one past the index", Container(3, {{28, 3}, {31, 2}}, "abcde")},
        {"negative count", Container(0x80000000, {}, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pack pack;
        TraceSink sink;
        EXPECT_EQ(TOVIoObject::kDamaged, LoadBytes(pack.p, c.bytes));
        EXPECT_EQ(0, pack->GetCount());
        EXPECT_EQ(nullptr, pack->GetItemByIndexi(0));
        // The trace must carry the name given at load, so that a damaged file can be found from
        // the log.
        EXPECT_NE(std::string::npos, sink.Text().find("test.RPK")) << sink.Text();
    }
    // The unchanged pack loads, which shows that the cases above fail for their damage and not for
    // the way Container builds them.
    Pack pack;
    ASSERT_EQ(TOVIoObject::kOk, LoadBytes(pack.p, good));
    EXPECT_EQ("abc", Item(pack.p, 0));
    EXPECT_EQ("de", Item(pack.p, 1));
}

TEST(FManagerTest, EveryCutOfAPackIsRefused) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(EncodePack({V("first"), V(""), V("third item")}, &bytes, nullptr));
    TraceSink quiet;
    // Runs from no bytes at all to one byte short of the whole. At cut 0 the vector is empty and
    // its data pointer may be null.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Pack pack;
        // Exact-size copies, so the sanitizer catches a read past the cut.
        std::vector<unsigned char> part(bytes.begin(), bytes.begin() + (long)cut);
        EXPECT_EQ(TOVIoObject::kDamaged, pack->LoadFmBytes(part.data(), (int)part.size(), "cut")) << cut;
        EXPECT_EQ(0, pack->GetCount());
    }
}

TEST(FManagerTest, EmptyPackIsValid) {
    Pack pack;
    // A header with count 0 is a complete pack, unlike the empty input refused above.
    ASSERT_EQ(TOVIoObject::kOk, LoadBytes(pack.p, Container(0, {}, "")));
    EXPECT_EQ(0, pack->GetCount());
    EXPECT_EQ(nullptr, pack->GetItemByIndexi(0));
}

class FManagerFileTest : public ScratchDir {};

TEST_F(FManagerFileTest, LoadsFromFileAndReloadReplaces) {
    std::string error;
    ASSERT_TRUE(WritePack(Host("packs/One.RPK"), {V("one")}, &error)) << error;
    ASSERT_TRUE(WritePack(Host("packs/Two.RPK"), {V("a"), V("b")}, &error)) << error;
    Pack pack;
    // The pack was written with '/' in its path and is opened with '\\'; both must reach the same
    // file.
    ASSERT_EQ(TOVIoObject::kOk, pack->LoadFmFile(ModulePath("packs\\One.RPK")));
    EXPECT_EQ("one", Item(pack.p, 0));
    ASSERT_EQ(TOVIoObject::kOk, pack->LoadFmFile(ModulePath("packs\\Two.RPK")));
    // Two and not three: the second load drops the items of the first instead of adding to them.
    EXPECT_EQ(2, pack->GetCount());
    EXPECT_EQ("b", Item(pack.p, 1));
}

TEST_F(FManagerFileTest, MissingFileAndWrongCase) {
    std::string error;
    ASSERT_TRUE(WritePack(Host("Chip.RPK"), {V("c")}, &error)) << error;
    Pack pack;
    TraceSink sink;
    EXPECT_EQ(TOVIoObject::kMissing, pack->LoadFmFile(ModulePath("Nothing.RPK")));
    EXPECT_NE(std::string::npos, sink.Text().find("Nothing.RPK"));
    // Names are exact on this host: the data is written with the spellings the game asks for.
    EXPECT_EQ(TOVIoObject::kMissing, pack->LoadFmFile(ModulePath("chip.rpk")));
    EXPECT_EQ(0, pack->GetCount());
    // A folder is no pack.
    EXPECT_EQ(TOVIoObject::kDamaged, pack->LoadFmFile(ModulePath("")));
}

} // namespace
