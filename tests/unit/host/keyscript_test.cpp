/*
 * Parses key scripts, in which a line names a frame and an input event, and compares the resulting
 * ScriptEvent list with the expected one. Parse takes the text itself and Load reads it from a
 * file; both answer 0 on failure and leave a message in Error. A failed script yields no events,
 * not even from its good lines. Accepted events come out sorted by frame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "keyscript.h"
#include "scenebase.h"

namespace {
// One script line and the events it must give: a key gives a press and a release in the same
// frame, and a comment or an empty line gives none.
struct GoodLine {
    const char* text;
    std::vector<ScriptEvent> events;
};

// Compares position by position, so the same events in another order count as different.
bool Same(const std::vector<ScriptEvent>& a, const std::vector<ScriptEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].frame != b[i].frame || a[i].msg != b[i].msg || a[i].param != b[i].param) return false;
    return true;
}
} // namespace

TEST(KeyScript, EachEventKindGivesItsMessage) {
    // Pointer positions share one 32-bit number, x in the low 16 bits and y in the high ones: 10
    // and 20 give 10 + 20 * 65536 = 1310730. A lone character stands for itself, so "char 1" is
    // the digit, while 0x and U+ introduce a code. UTF-8 is decoded first: C3 A9 gives 3 * 64 + 41
    // = 233, which is 0xE9.
    const GoodLine cases[] = {
        {"3 key select", {{3, KeyPress, 1}, {3, KeyRelease, 1}}},
        {"0 key soft1", {{0, KeyPress, 2}, {0, KeyRelease, 2}}},
        {"0 key soft2", {{0, KeyPress, 3}, {0, KeyRelease, 3}}},
        {"9 key up", {{9, KeyPress, 4}, {9, KeyRelease, 4}}},
        {"9 key down", {{9, KeyPress, 5}, {9, KeyRelease, 5}}},
        {"9 key left", {{9, KeyPress, 6}, {9, KeyRelease, 6}}},
        {"9 key right", {{9, KeyPress, 7}, {9, KeyRelease, 7}}},
        {"5 pointer 10 20", {{5, PointerDown, 10u | 20u << 16}}},
        {"5 pointer 65535 65535", {{5, PointerDown, 0xFFFFFFFFu}}},
        {"5 move 0 299", {{5, PointerMove, 299u << 16}}},
        {"7 wheel down", {{7, WheelScroll, 0x88}}},
        {"7 wheel up", {{7, WheelScroll, 0x78}}},
        {"2 char a", {{2, CharInput, 'a'}}},
        {"2 char 1", {{2, CharInput, '1'}}},
        {"2 char 0x0d", {{2, CharInput, 13}}},
        {"2 char U+4E2D", {{2, CharInput, 0x4E2D}}},
        {"2 char \xC3\xA9", {{2, CharInput, 0xE9}}},
        {"2 char \xE4\xB8\xAD", {{2, CharInput, 0x4E2D}}},
        {"  4   key   up   # trailing comment", {{4, KeyPress, 4}, {4, KeyRelease, 4}}},
        {"2147483647 key up", {{2147483647, KeyPress, 4}, {2147483647, KeyRelease, 4}}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const GoodLine& c : cases) {
        KeyScript s;
        ASSERT_EQ(1, s.Parse(c.text)) << c.text << ": " << s.Error();
        EXPECT_TRUE(Same(c.events, s.Events())) << c.text;
    }
}

TEST(KeyScript, BadLinesAreRefusedWithTheirLineNumber) {
    // Numbers are tried just past their limits: frame 2147483648 no longer fits an int, and 65536
    // does not fit half of the pointer number. The bytes F0 9F 98 80 are the single character
    // U+1F600, but that needs two 16-bit units and an event carries one.
    const char* bad[] = {
        "key select",              // no frame
        "-1 key select",           // negative frame
        "2147483648 key up",       // past int
        "1x key up",               // not a number
        "5",                       // no event
        "5 key",                   // no key name
        "5 key enter",             // unknown key
        "5 key up down",           // too many words
        "5 pointer 10",            // one coordinate
        "5 pointer -1 3",          // negative coordinate
        "5 pointer 65536 3",       // too wide for the 16-bit field
        "5 move 1 2 3",            // too many
        "5 wheel left",            // unknown direction
        "5 char",                  // nothing
        "5 char ab",               // two characters
        "5 char #",                // a comment, so nothing
        "5 char 0x",               // no digits
        "5 char 0x12345",          // more than one unit
        "5 char \xF0\x9F\x98\x80", // outside one unit
        "5 char \xC0\x80",         // overlong
        "5 char \xED\xA0\x80",     // a lone surrogate
        "5 jump",                  // unknown event
    };
    for (const char* line : bad) {
        KeyScript s;
        // The bad line sits between two good ones. This proves that lines are counted from 1 and
        // that the event already read from the first line is dropped again.
        std::string text = std::string("0 key up\n") + line + "\n9 key down\n";
        EXPECT_EQ(0, s.Parse(text)) << line;
        EXPECT_EQ(0u, s.Events().size()) << line;
        EXPECT_EQ(0u, s.Error().rfind("line 2: ", 0)) << line << " -> " << s.Error();
    }
}

TEST(KeyScript, EventsRunInFrameOrderAndKeepFileOrderWithinAFrame) {
    KeyScript s;
    // The text mixes both kinds of line ending, has an empty line and a comment, and lacks a final
    // line break. Frame 10 lists b before a, so a sort that reorders equal frames, or one that
    // also compares the character, would fail.
    ASSERT_EQ(1, s.Parse("10 char b\r\n2 wheel up\n10 char a\n\n# x\n2 pointer 1 1\n0 char c"));
    const std::vector<ScriptEvent> want = {{0, CharInput, 'c'},
                                           {2, WheelScroll, 0x78},
                                           {2, PointerDown, 1u | 1u << 16},
                                           {10, CharInput, 'b'},
                                           {10, CharInput, 'a'}};
    EXPECT_TRUE(Same(want, s.Events()));
}

TEST(KeyScript, AMissingFileOrAFolderIsAnError) {
    // A folder opens as a stream and reads as nothing, which would pass for an empty script.
    for (const std::string& path : {std::string("/nonexistent/keys.txt"), std::string(TOV_SOURCE_DIR)}) {
        KeyScript s;
        EXPECT_EQ(0, s.Load(path.c_str()));
        // The message has to name the path, so a user can see which file was meant.
        EXPECT_NE(std::string::npos, s.Error().find("cannot read " + path)) << s.Error();
    }
}

// A script larger than any real one, or a device that never ends, is refused instead of read whole.
TEST(KeyScript, AFileAboveFourMiBIsRefused) {
    const std::string path = ::testing::TempDir() + "keyscript_big.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    const std::string line = "0 key up\n";
    // Writing goes on until the limit is passed. At 4 MiB, or 4194304 bytes, 466034 lines of 9
    // bytes make 4194306, two bytes too many. Each line is valid by itself, so only the size can
    // be the reason for the refusal.
    for (size_t written = 0; written <= (size_t)KeyScript::kMaxFileBytes; written += line.size())
        std::fputs(line.c_str(), f);
    std::fclose(f);
    // /dev/zero has no end and no useful size to ask for beforehand, so the limit has to hold
    // while reading.
    for (const std::string& p : {path, std::string("/dev/zero")}) {
        KeyScript s;
        EXPECT_EQ(0, s.Load(p.c_str())) << p;
        EXPECT_NE(std::string::npos, s.Error().find("larger than 4 MiB")) << p << ": " << s.Error();
        EXPECT_TRUE(s.Events().empty());
    }
    std::remove(path.c_str());
}
