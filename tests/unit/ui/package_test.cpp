/*
 * Checks how a UWP package is written and read, and what the engine does with good and damaged
 * ones. Most sources go through UwpCompiler to bytes and then through UWPPackage::Parse, after
 * which the tests look at frames, nodes, texts and images. Damage is made by overwriting four
 * bytes at offsets worked out from the layout, so a change to the order or size of a record's
 * fields moves those offsets too. The UiTest cases load through the engine, where a refused
 * package must leave no frames, strings, images or fonts behind.
 */
#include <cstdio>
#include <fstream>

#include "tovimage.h"
#include "uifixture.h"
#include "uwppackage.h"

namespace {

// EXPECT and not ASSERT, because ASSERT may only stand in a function that returns void. A failed
// compile is thus recorded with its message, and the caller goes on with the bytes it gets.
std::vector<unsigned char> Compile(const std::string& source) {
    UwpCompiler::Result r = UwpCompiler::Compile(source, "inline");
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
}

// Overwrites four bytes, lowest byte first, which is the order the package keeps its numbers in.
// Writing 0x31505758 at 0 gives 58 57 50 31, "XWP1" where "UWP1" belongs. The vector does not
// grow, so at + 4 must not pass its end.
void PutU32(std::vector<unsigned char>& b, size_t at, unsigned int v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (8 * i));
}

// One frame (type 1, a key 2 inside it) and nothing else: the form node starts at byte 24, the key at 104.
const char* kSmall = "package \"S.uwp\"\nframe 1 0 0 10 10\n  key 2 1 1 5 5\n";

// The size follows from the layout: 8 bytes of magic and section count, 8 of section tag and size,
// 8 of frame number and node count, then two nodes of 80 bytes, 184 in all. A node's parent is an
// index into the same frame, so the key's parent 0 is the form, and an index past the last node
// gives null.
TEST(UwpPackage, SmallPackageReadsBack) {
    std::vector<unsigned char> b = Compile(kSmall);
    ASSERT_EQ(184u, b.size());
    UWPPackage p;
    ASSERT_EQ(0, p.Parse(b.data(), (int)b.size()));
    ASSERT_EQ(1, p.GetFrameCount());
    DUVUWSFrame* f = p.GetFrame(0);
    EXPECT_EQ(1, f->GetTypeId());
    ASSERT_EQ(2, f->GetNodeCount());
    EXPECT_EQ(2, f->GetNode(1)->id);
    EXPECT_EQ(0, f->GetNode(1)->parent);
    EXPECT_EQ(nullptr, f->GetNode(2));
}

// Each case breaks one rule of a package that is otherwise good. Offsets below 24 hit the headers,
// 24 and 28 the form's kind and parent, and those from 104 on the key, whose fields are kind at
// +0, parent at +4, x at +12, width at +20 and caption at +76. A parent must come before its node:
// for the key, which is node 1, only 0 will do, so 1, 5 and -1 are refused.
TEST(UwpPackage, DamagedPackagesAreRefusedWhole) {
    struct Case {
        const char* what;
        size_t at;
        unsigned int value;
    } cases[] = {
        {"magic", 0, 0x31505758},
        {"section count beyond the file", 4, 0xFFFFFFFF},
        {"section size beyond the file", 12, 0x7FFFFFF0},
        {"node count beyond the section", 20, 100000},
        {"no nodes", 20, 0},
        {"form node of another kind", 24, 2},
        {"form node with a parent", 28, 0},
        {"parent after the node", 104 + 4, 5},
        {"parent of its own", 104 + 4, 1},
        {"negative parent", 104 + 4, 0xFFFFFFFF},
        {"unknown kind", 104, 99},
        {"a second form", 104, 1},
        {"an item outside a menu", 104, 8},
        {"negative width", 104 + 20, 0xFFFFFFFF},
        {"huge x", 104 + 12, 0x40000000},
        {"caption beyond the section", 104 + 76, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        // Compiled afresh for each case, so that one damage does not carry over and hide whether
        // the next is noticed by itself.
        std::vector<unsigned char> b = Compile(kSmall);
        PutU32(b, c.at, c.value);
        UWPPackage p;
        EXPECT_EQ(UWPPackage::kDamaged, p.Parse(b.data(), (int)b.size())) << c.what;
        // The form comes before the damaged key, so a reader that kept what it had read up to the
        // fault would show one frame here.
        EXPECT_EQ(0, p.GetFrameCount()) << c.what;
    }
}

// One package object takes the good bytes first and the damaged ones after, so the null lookups in
// the loop also show that a refused parse drops the texts held from an earlier one.
TEST(UwpPackage, TextsWithABadLanguageOrCountAreRefused) {
    std::vector<unsigned char> good =
        Compile("package \"T.uwp\"\nlanguage 3\ntext 7 \"seven\"\nframe 1 0 0 1 1\n");
    UWPPackage p;
    ASSERT_EQ(0, p.Parse(good.data(), (int)good.size()));
    ASSERT_NE(nullptr, p.FindText(3, 7));
    EXPECT_TRUE(*p.FindText(3, 7) == u"seven");
    EXPECT_EQ(nullptr, p.FindText(1, 7));
    EXPECT_EQ(nullptr, p.FindText(-1, 7));
    EXPECT_TRUE(p.HasLanguage(3));
    EXPECT_FALSE(p.HasLanguage(1));
    EXPECT_FALSE(p.HasLanguage(256));
    // The text section's body starts at byte 16: language, count, then number and text.
    struct {
        // Offset 16 is the language, where 256 and -1 lie outside the range, 20 the count of
        // texts, which asks for far more than the section holds, and 28 the first word after the
        // text's number.
        size_t at;
        unsigned int value;
    } cases[] = {{16, 256}, {16, 0xFFFFFFFF}, {20, 1000000}, {28, 0x40000000}};
    for (auto& c : cases) {
        std::vector<unsigned char> b = good;
        PutU32(b, c.at, c.value);
        EXPECT_EQ(UWPPackage::kDamaged, p.Parse(b.data(), (int)b.size())) << c.at;
        EXPECT_EQ(nullptr, p.FindText(3, 7));
        EXPECT_FALSE(p.HasLanguage(3)) << c.at;
    }
}

TEST(UwpPackage, UnknownSectionsAreSkippedAndTrailingBytesRefused) {
    std::vector<unsigned char> b = Compile(kSmall);
    // A whole section with a tag the reader does not know: four bytes of tag, a size of 4 and four
    // bytes of body. The size is what lets the reader step over it.
    std::vector<unsigned char> extra = {'Z', 'Z', 'Z', 'Z', 4, 0, 0, 0, 1, 2, 3, 4};
    std::vector<unsigned char> later = b;
    later.insert(later.end(), extra.begin(), extra.end());
    // The section count must rise to 2 along with the added bytes. Left at 1, the twelve bytes
    // would lie behind the last counted section and be refused, as the single zero byte below is.
    PutU32(later, 4, 2);
    UWPPackage p;
    EXPECT_EQ(0, p.Parse(later.data(), (int)later.size()));
    EXPECT_EQ(1, p.GetFrameCount());
    std::vector<unsigned char> trailing = b;
    trailing.push_back(0);
    EXPECT_EQ(UWPPackage::kDamaged, p.Parse(trailing.data(), (int)trailing.size()));
}

// Tries each length from 0 to one byte short of the whole, so that a cut inside a header, a record
// or a body is met wherever it falls. ASSERT stops at the first bad length, and the full length at
// the end proves that only the cuts were at fault.
TEST(UwpPackage, EveryCutOfTheTestPackageIsRefused) {
    std::vector<unsigned char> b = TestPackageBytes();
    UWPPackage p;
    for (size_t n = 0; n < b.size(); ++n) {
        ASSERT_EQ(UWPPackage::kDamaged, p.Parse(b.data(), (int)n)) << n;
        ASSERT_EQ(0, p.GetFrameCount());
    }
    EXPECT_EQ(0, p.Parse(b.data(), (int)b.size()));
    EXPECT_EQ(6, p.GetFrameCount());
}

TEST_F(UiTest, DamagedPackageLeavesAnEmptyEngine) {
    // Taken before the load and kept only to be handed back later. The test itself must not read
    // through it once the package has been replaced.
    DUVUWSFrame* old = engine->GetFrame(1);
    ASSERT_NE(nullptr, old);
    std::vector<unsigned char> b = TestPackageBytes();
    b[b.size() / 2] ^= 0xFF; // somewhere in a frame or an image
    // A flipped byte among an image's pixels can still make a well-formed package, so the end is
    // cut off as well to make it too short.
    b.resize(b.size() - 3);
    EXPECT_EQ(UWPPackage::kDamaged, engine->LoadPackageBytes(b.data(), (int)b.size(), host.folder));
    EXPECT_EQ(0, engine->GetFrameCount());
    EXPECT_EQ(nullptr, engine->GetFrame(0));
    EXPECT_EQ(0, engine->GetString(1).GetLength());
    EXPECT_EQ(nullptr, engine->GetImage(0x95209b9a));
    EXPECT_EQ(nullptr, engine->GetFont(0));
    // A frame of the package that was there before is not taken any more.
    EXPECT_EQ(nullptr, engine->CreateNodeByFrame(old, nullptr));
    EXPECT_EQ(nullptr, FormBase::Build(engine, 0));
    // No result is checked here: with no frames and no forms, a tick, a drawing and a key must
    // simply get through.
    engine->Update();
    engine->Render();
    Key(1);
}

// A frame whose nodes each sit in the one before: as deep as a package may go.
std::vector<unsigned char> DeepPackage(int depth) {
    // Builds the bytes by hand, without the compiler. The section size is 8 for frame number and
    // node count plus 80 for each node, so the u32 calls in the loop must stay at 20 per node.
    std::vector<unsigned char> b = {'U', 'W', 'P', '1'};
    auto u32 = [&b](unsigned int v) {
        for (int i = 0; i < 4; ++i)
            b.push_back((unsigned char)(v >> (8 * i)));
    };
    u32(1);
    b.insert(b.end(), {'F', 'R', 'A', 'M'});
    u32(8 + 80 * (unsigned int)depth);
    u32(7001);
    u32((unsigned int)depth);
    for (int i = 0; i < depth; ++i) {
        u32(i == 0 ? 1 : 2); // the form, then keys
        // For the form, i - 1 wraps to 0xFFFFFFFF, the mark for no parent. Each later node names
        // the one just before it, so node 3 has parent 2.
        u32((unsigned int)(i - 1));
        u32((unsigned int)(7001 + i));
        u32(i == 0 ? 0 : 1); // x: one to the right of the parent
        u32(0);
        u32(240);
        u32(300);
        u32(0);
        for (int k = 0; k < 4; ++k)
            u32(0xFFFFFFFFu);
        u32(0); // image
        u32(0); // font
        u32(0); // flags
        for (int k = 0; k < 4; ++k)
            u32(0);
        u32(0); // caption
    }
    return b;
}

// Takes the deepest nesting a package may hold through search, drawing and input, so that a walk
// along the chain which cannot stand that depth shows up here. Each key lies one pixel right of
// its parent, so the last one starts at kMaxNodes - 1 on the screen.
TEST_F(UiTest, DeepestTreeBuildsDrawsAndTakesInput) {
    std::vector<unsigned char> b = DeepPackage(UWPPackage::kMaxNodes);
    ASSERT_EQ(0, engine->LoadPackageBytes(b.data(), (int)b.size(), host.folder));
    DUVUCForm* f = Open(0);
    ASSERT_NE(nullptr, f);
    DUVUCNode* last = engine->GetRootNode()->FindNode(7001 + UWPPackage::kMaxNodes - 1);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(UWPPackage::kMaxNodes - 1, last->ClientToScreen(TOVPoint(0, 0)).x);
    engine->Render();
    // The keys are 240 wide, so 4200 must lie within 240 pixels of kMaxNodes - 1. A change of that
    // limit may need another x here.
    Press(4200, 10); // the deepest key, far beyond the canvas
    Key(5);
    Key(1);
    Advance(10);
    EXPECT_EQ(1, log.Count("command " + std::to_string(7001 + UWPPackage::kMaxNodes - 1) + " 1 0"));
}

TEST_F(UiTest, PackagesOfTheGameAndTestFoldersLoad) {
    struct {
        const char* folder;
        const char* name;
        int minFrames;
    } cases[] = {{TOV_TEST_DATA_DIR "/", "Test.uwp", 6},
                 {TOV_GAME_DIR "/", "LobbyUI.UWP", 1},
                 {TOV_GAME_DIR "/", "PlayUI.uwp", 1}};
    for (auto& c : cases) {
        // The same engine loads one package after another, so each load has to replace the frames
        // of the one before.
        EXPECT_EQ(0, engine->LoadPackage(TOVString::FromUtf8(c.folder) + TOVString::FromUtf8(c.name)))
            << c.name;
        EXPECT_GE(engine->GetFrameCount(), c.minFrames) << c.name;
        ASSERT_NE(nullptr, engine->GetFrame(0)) << c.name;
        EXPECT_EQ(1001, engine->GetFrame(0)->GetTypeId()) << c.name;
        EXPECT_NE(nullptr, engine->GetFont(0)) << c.name;
    }
    // A missing file gives -1, and the frames of the last good package are gone after it, just as
    // with a damaged one.
    EXPECT_EQ(-1, engine->LoadPackage(host.folder + u"Missing.uwp"));
    EXPECT_EQ(0, engine->GetFrameCount());
}

// The expected text is searched for inside the error, so wording around it may change. Lines count
// from 1 after the source name given to Compile. The first two mistakes concern the whole source
// and so are listed without a line.
TEST(UwpCompiler, MistakesNameTheirLine) {
    struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"frame 1 0 0 1 1\n", "no package line"},
        {"package \"a\"\n", "no frame"},
        {"package \"a\"\nframe 1 0 0 1 1\n  key 2 0 0 1 1 shiny\n", "inline:3: unknown attribute 'shiny'"},
        {"package \"a\"\nframe 1 0 0 1 1\n  item 2\n", "inline:3: an item belongs in a menu"},
        {"package \"a\"\nframe 1 0 0 1 1\n\tkey 2 0 0 1 1\n", "inline:3: tabs are not allowed"},
        {"package \"a\"\ntext 1 \"x\"\ntext 1 \"y\"\nframe 1 0 0 1 1\n", "inline:3: text 1 given twice"},
        {"package \"a\"\nframe 1 0 0 1 1\n  key 2 0 0 -1 1\n", "inline:3: '-1' is out of range"},
        {"package \"a\"\nkey 2 0 0 1 1\n", "inline:2: a node before any frame"},
        {"package \"a\"\nimage 1 3000 3 fill 0\nframe 1 0 0 1 1\n", "inline:2: '3000' is out of range"},
        {"package \"a\nframe 1 0 0 1 1\n", "inline:1: unterminated text"},
    };
    for (auto& c : cases) {
        UwpCompiler::Result r = UwpCompiler::Compile(c.source, "inline");
        EXPECT_FALSE(r.ok) << c.source;
        EXPECT_NE(std::string::npos, r.error.find(c.error)) << r.error;
        EXPECT_TRUE(r.bytes.empty());
    }
}

// Colours come out as 16-bit pixels with 5, 6 and 5 bits: 0xFF0000 becomes 31 << 11 = 0xF800, and
// 0x00FF00 becomes 63 << 5 = 0x07E0. A fill covers all pixels and needs no alpha plane; a digit
// leaves some unpainted and gets one.
TEST(UwpCompiler, ImagesAreDrawnWithTransparencyWhereNothingWasPainted) {
    std::vector<unsigned char> b = Compile(
        "package \"i\"\nimage 5 4 4 fill 0xFF0000\nimage 6 8 10 digit 1 color 0x00FF00\nframe 1 0 0 1 1\n");
    UWPPackage p;
    ASSERT_EQ(0, p.Parse(b.data(), (int)b.size()));
    TOVImage* full = p.GetImage(5);
    TOVImage* digit = p.GetImage(6);
    ASSERT_TRUE(full && digit);
    EXPECT_EQ(nullptr, full->GetAlpha());
    EXPECT_EQ(0xF800, full->GetPixels()[0]);
    ASSERT_NE(nullptr, digit->GetAlpha());
    EXPECT_EQ(0, digit->GetAlpha()[0]); // a corner of a digit is empty
    // Counts pixels that are both opaque and green among the 8 x 10 = 80. The bound is loose, so
    // the shape of the digit may change without breaking the test.
    int lit = 0;
    for (int i = 0; i < 80; ++i)
        lit += digit->GetAlpha()[i] == 255 && digit->GetPixels()[i] == 0x07E0;
    EXPECT_GT(lit, 5);
}

} // namespace
