/*
 * Checks the path helpers in two groups. The plain tests feed strings to the conversion and the
 * relative path check, where a doubtful path must be refused instead of repaired. The fixture
 * tests work on real files in a scratch folder, and compare return codes, out parameters and what
 * is on disk afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "iotesting.h"
#include "tovmem.h"
#include "tovpath.h"

namespace {

TEST(PathTest, ToHostMapsSeparatorsAndUtf16) {
    struct Case {
        const char16_t* in;
        const char* out;
    };
    // Separators are mapped one for one and never merged, so "/game/\" becomes "/game//". Units
    // outside ASCII come out as UTF-8.
    const Case cases[] = {
        {u"KWL\\KWL_EN\\KWL_Help.kwl", "KWL/KWL_EN/KWL_Help.kwl"},
        {u"/game/\\Game.ini", "/game//Game.ini"},
        {u"/save/Q72Cobalt\\GameSave.cfg", "/save/Q72Cobalt/GameSave.cfg"},
        {u"Cards_All.RPK", "Cards_All.RPK"},
        {u"d\u00e9j\u00e0\\\u724c.img", "d\xc3\xa9j\xc3\xa0/\xe7\x89\x8c.img"},
    };
    for (const Case& c : cases) {
        char out[256];
        ASSERT_EQ(1, TOVPath::ToHost(c.in, out, sizeof out));
        EXPECT_STREQ(c.out, out);
    }
}

TEST(PathTest, ToHostRefusesWhatWouldNameAnotherFile) {
    char out[16];
    // Cut to fit, it would be another path.
    EXPECT_EQ(0, TOVPath::ToHost(u"Q72Cobalt\\GameSave.cfg", out, sizeof out));
    // A zero unit would end the host path early: "GameSave.cfg" instead of "GameSave.cfg.bak".
    const unsigned short units[] = {'a', '.', 'c', 'f', 'g', 0, '.', 'b', 'a', 'k'};
    TOVString withZero;
    withZero.Assign(units, 10);
    char big[64];
    EXPECT_EQ(0, TOVPath::ToHost(withZero, big, sizeof big));
    EXPECT_EQ(0, TOVPath::ToHost(u"x", nullptr, 10));
    // Even one letter needs a second byte for the terminator.
    EXPECT_EQ(0, TOVPath::ToHost(u"x", big, 1));
}

TEST(PathTest, IsSafeRelativeKeepsPathsInsideTheirFolder) {
    struct Case {
        const char16_t* path;
        int safe;
    };
    // A ".." part is refused wherever it stands, even in "a/../b", which would resolve to a place
    // inside the folder. The check does not work out where a path ends up.
    const Case cases[] = {
        {u"KWL\\KWL_EN\\a.kwl", 1},
        {u"12.png", 1},
        {u"a/b.img", 1},
        {u"..foo\\x..", 1}, // dots inside names are names
        {u".\\x", 1},       // "." stays where it is
        {u"..", 0},
        {u"..\\..\\x", 0},
        {u"a\\..\\..\\x", 0},
        {u"a/../b", 0},
        {u"a\\..", 0},
        {u"/abs", 0},
        {u"\\abs", 0},
        {u"\\\\host\\share\\x", 0},
        {u"C:\\x", 0},
        {u"c:x", 0},
        {u"http://x", 0},
        {u"file\\C:\\x.img", 0},
        {u"", 0},
        {u"a\tb", 0},
        {u"a\nb", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.safe, TOVPath::IsSafeRelative(c.path)) << Utf8(TOVString(c.path));

    // Read only up to the zero, this would be the harmless name "a", so the whole length has to be
    // checked.
    const unsigned short units[] = {'a', 0, '.', '.'};
    TOVString withZero;
    withZero.Assign(units, 4);
    EXPECT_EQ(0, TOVPath::IsSafeRelative(withZero));
}

class PathFileTest : public ScratchDir {};

TEST_F(PathFileTest, MakeParentDirsCreatesEveryLevel) {
    ASSERT_EQ(1, TOVPath::MakeParentDirs(Host("a/b/c/file.cfg").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(root / "a/b/c"));
    EXPECT_FALSE(std::filesystem::exists(root / "a/b/c/file.cfg"));
    // Existing folders are fine.
    EXPECT_EQ(1, TOVPath::MakeParentDirs(Host("a/b/c/file.cfg").c_str()));
    // A plain file stands where a folder is needed, so the folders below it cannot be made.
    Put("plain", "x");
    EXPECT_EQ(0, TOVPath::MakeParentDirs(Host("plain/sub/file").c_str()));
}

TEST_F(PathFileTest, ReadFileTellsMissingFromUnreadable) {
    Put("three", "abc");
    Put("empty", "");
    std::filesystem::create_directories(root / "dir");
    struct Case {
        const char* rel;
        int result;
        int size;
    };
    // -1 means that nothing is there, which includes a path leading through a plain file, as in
    // "three/under". -2 means that something is there but cannot be read as a file, here a folder.
    const Case cases[] = {
        {"three", 0, 3},        {"empty", 0, 0}, {"none", -1, 0},
        {"none/deeper", -1, 0}, {"dir", -2, 0},  {"three/under", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rel);
        // Both outputs start with junk, which shows that ReadFile sets them on failure as well.
        // The Free at the end of the loop depends on that.
        unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
        int size = -1;
        EXPECT_EQ(c.result, TOVPath::ReadFile(Host(c.rel).c_str(), &bytes, &size));
        EXPECT_EQ(c.size, size);
        if (c.result == 0) {
            // An empty file still gives a buffer; only a failure gives null.
            ASSERT_NE(nullptr, bytes);
            EXPECT_EQ(0, std::memcmp(bytes, "abc", (size_t)size));
        } else {
            EXPECT_EQ(nullptr, bytes);
        }
        TOVMem::Free(bytes);
    }
}

TEST_F(PathFileTest, WriteFileAtomicallyReplacesWholeAndCleansUp) {
    ASSERT_EQ(0, TOVPath::WriteFileAtomically(Host("new/dir/f.bin").c_str(), "hello", 5));
    EXPECT_EQ("hello", Get("new/dir/f.bin"));
    // The shorter text shows that the old content goes: writing "hi" over "hello" in place would
    // leave "hillo".
    ASSERT_EQ(0, TOVPath::WriteFileAtomically(Host("new/dir/f.bin").c_str(), "hi", 2));
    EXPECT_EQ("hi", Get("new/dir/f.bin"));
    ASSERT_EQ(0, TOVPath::WriteFileAtomically(Host("new/dir/f.bin").c_str(), nullptr, 0));
    EXPECT_EQ("", Get("new/dir/f.bin"));
    // A temporary file left behind by one of the three writes would show up as a second entry.
    EXPECT_EQ(std::vector<std::string>{"f.bin"}, Entries("new/dir"));
}

} // namespace
