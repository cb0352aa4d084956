/*
 * Checks the scenario language in two stages: Scenario::Parse turns text into ScenarioLine
 * records, and ScenarioCodec::Encode turns the fields of one record into payload bytes.
 * SendPayload joins the stages, so the encoding cases compare one line of text with its exact
 * bytes. The error cases stop at the first stage and look at the return value, GetError and the
 * record list. The remaining tests cover the size limit, unreadable paths and the scenario files
 * under data/scenarios.
 */
#include "scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "scenariocodec.h"

using ::testing::HasSubstr;

namespace {
// Parses one line and returns its encoded payload. It uses EXPECT rather than ASSERT because a
// fatal assertion cannot be used in a function that returns a value, so after a failure it carries
// on and returns what it has.
std::vector<unsigned char> SendPayload(const std::string& line) {
    Scenario s;
    EXPECT_EQ(1, s.Parse(line, "t.scn")) << s.GetError();
    std::vector<unsigned char> out;
    // A failed parse leaves no records, so this keeps the index below in range; the caller then
    // compares against an empty vector.
    if (s.GetLines().size() == 1) {
        EXPECT_EQ(1, ScenarioCodec::Encode(s.GetLines()[0].fields, &out));
    }
    return out;
}

TEST(Scenario, ParsesEveryCommandWithItsLineNumber) {
    Scenario s;
    ASSERT_EQ(1, s.Parse("# login\n"
                         "\n"
                         "expect 0xE0001001 i:* ...   # any version\n"
                         "  send 3758100481 i:-1\r\n"
                         "wait-ms 250\n"
                         "expect-none 100\n"
                         "timeout 0x10\n"
                         "close",
                         "login.scn"))
        << s.GetError();
    const std::vector<ScenarioLine>& l = s.GetLines();
    ASSERT_EQ(6u, l.size());
    EXPECT_EQ(ScenarioLine::kExpect, l[0].kind);
    EXPECT_EQ(3, l[0].lineNo);
    EXPECT_EQ(0xE0001001u, l[0].code);
    // The wildcard i:* and the closing ... count as fields; the comment after them does not.
    EXPECT_EQ(2u, l[0].fields.size());
    EXPECT_EQ(ScenarioLine::kSend, l[1].kind);
    // The decimal 3758100481 is 0xE0001001, so both notations reach the same code.
    EXPECT_EQ(0xE0001001u, l[1].code);
    EXPECT_EQ(ScenarioLine::kWait, l[2].kind);
    EXPECT_EQ(250, l[2].ms);
    EXPECT_EQ(ScenarioLine::kExpectNone, l[3].kind);
    EXPECT_EQ(ScenarioLine::kTimeout, l[4].kind);
    EXPECT_EQ(16, l[4].ms);
    EXPECT_EQ(ScenarioLine::kClose, l[5].kind);
    EXPECT_EQ(8, l[5].lineNo);
}

// Ints are four bytes, low byte first, and take both signed and unsigned notation: -1 and
// 4294967295 give the same bytes. A string is its count of UTF-16 units, the units, then two zero
// bytes when the count is odd. So "A" is 1, one unit and padding, eight bytes in all, while "AB"
// needs no padding and is eight bytes too. Both key forms write their words in the order typed,
// and x: has neither count nor padding.
TEST(Scenario, EncodesEachFieldTypeAsTheClientDoes) {
    struct Case {
        const char* line;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"send 1 i:5", {5, 0, 0, 0}},
        {"send 1 i:-1", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"send 1 i:-2147483648", {0, 0, 0, 0x80}},
        {"send 1 i:4294967295", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"send 1 i:0x80000001", {1, 0, 0, 0x80}},
        {"send 1 s:\"\"", {0, 0, 0, 0}},
        {"send 1 s:", {0, 0, 0, 0}},
        {"send 1 s:A", {1, 0, 0, 0, 'A', 0, 0, 0}},
        {"send 1 s:AB", {2, 0, 0, 0, 'A', 0, 'B', 0}},
        {"send 1 s:\"a b\"", {3, 0, 0, 0, 'a', 0, ' ', 0, 'b', 0, 0, 0}},
        {"send 1 s:\"\\\"#\\\\\"", {3, 0, 0, 0, '"', 0, '#', 0, '\\', 0, 0, 0}},
        {"send 1 s:\xC3\xA9\xE4\xB8\xAD", {2, 0, 0, 0, 0xE9, 0x00, 0x2D, 0x4E}}, // é, a CJK character
        {"send 1 s:\xF0\x9F\x82\xA1", {2, 0, 0, 0, 0x3C, 0xD8, 0xA1, 0xDC}},     // a surrogate pair
        {"send 1 s:\"\\uFFFF\\u0000\\uD800\"", {3, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x00, 0xD8, 0, 0}}, // any unit
        {"send 1 k:7,5", {7, 0, 0, 0, 5, 0, 0, 0}},
        {"send 1 k0:5,7", {5, 0, 0, 0, 7, 0, 0, 0}},
        {"send 1 k:-1,0xFFFFFFFE", {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"send 1 x:00ff80Ab", {0x00, 0xFF, 0x80, 0xAB}},
        {"send 1 x:010203", {1, 2, 3}},
        {"send 1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, SendPayload(c.line)) << c.line;
}

// Each message starts with the name given to Parse and the line number. Some cases give only the
// part that matters to them, which is why the check looks for a substring. The number cases sit
// just past the accepted range: 4294967296 and -2147483649 for an int, 0x80000000 for a time.
TEST(Scenario, SyntaxErrorsNameTheFileLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"sned 1", "bad.scn:1: unknown command 'sned'"},
        {"\n\nexpect", "bad.scn:3: expect needs a message code"},
        {"send 0xZZ", "bad.scn:1: bad message code '0xZZ'"},
        {"send -5", "bad.scn:1: bad message code '-5'"},
        {"send 0x123456789", "bad.scn:1: bad message code"},
        {"send 1 i:4294967296", "bad.scn:1: bad int 'i:4294967296'"},
        {"send 1 i:-2147483649", "bad.scn:1: bad int"},
        {"send 1 i:12x", "bad.scn:1: bad int 'i:12x'"},
        {"send 1 i:", "bad.scn:1: bad int"},
        {"send 1 q:1", "bad.scn:1: unknown field 'q:1'"},
        {"send 1 5", "bad.scn:1: unknown field '5'"},
        {"send 1 s:\"open", "bad.scn:1: unterminated string"},
        {"send 1 s:\"a\"b", "bad.scn:1: bad string 's:\"a\"b': text after the closing quote"},
        {"send 1 s:\"\\q\"", "unknown escape \\q"},
        {"send 1 s:\"\\u12\"", "\\u needs four hex digits"},
        {"send 1 s:\xC3", "not valid UTF-8"},
        {"send 1 s:\xED\xA0\x80", "not valid UTF-8"}, // an encoded surrogate
        {"send 1 s:\xC0\xAF", "not valid UTF-8"},     // overlong
        {"send 1 k:1", "bad.scn:1: bad key 'k:1' (k:WORD1,WORD0)"},
        {"send 1 k0:1,2,3", "(k0:WORD0,WORD1)"},
        {"send 1 x:abc", "bad.scn:1: bad hex 'x:abc' (an even number of hex digits)"},
        {"send 1 x:", "bad hex"},
        {"send 1 x:zz", "bad hex 'x:zz'"},
        {"send 1 *", "a send line cannot hold wildcards"},
        {"send 1 i:*", "a send line cannot hold wildcards"},
        {"send 1 s:*", "a send line cannot hold wildcards"},
        {"send 1 k:1,*", "a send line cannot hold wildcards"},
        {"send 1 ...", "a send line cannot hold wildcards"},
        {"expect 1 ... i:1", "'...' must be the last field"},
        {"wait-ms", "wait-ms needs one number of milliseconds"},
        {"wait-ms -5", "wait-ms needs one number"},
        {"wait-ms 10 20", "wait-ms needs one number"},
        {"expect-none x", "expect-none needs one number"},
        {"timeout 0x80000000", "timeout needs one number"},
        {"close now", "close takes nothing more"},
        {"send 1\nsend 2\nsend 3 i:z", "bad.scn:3: bad int"},
    };
    for (const Case& c : cases) {
        Scenario s;
        EXPECT_EQ(0, s.Parse(c.text, "bad.scn")) << c.text;
        EXPECT_THAT(s.GetError(), HasSubstr(c.message)) << c.text;
        // Parsing is all or nothing: in the last case two good lines come before the bad one, and
        // they are dropped as well.
        EXPECT_TRUE(s.GetLines().empty());
    }
}

// A send the connection would refuse is refused here, so the scenario never goes on as if it had been sent.
TEST(Scenario, ASendLineHoldsAtMostTheLargestMessage) {
    // The limit is on the sum of the fields. For 65536 the x: field gets 65532 bytes, written as
    // 131064 hex digits, and i:1 adds the last four. That size still passes; one byte more does
    // not.
    for (size_t bytes : {(size_t)65536, (size_t)65537}) {
        Scenario s;
        const std::string text = "send 0xE0002001 x:" + std::string(2 * (bytes - 4), 'f') + " i:1";
        EXPECT_EQ(bytes <= 65536 ? 1 : 0, s.Parse(text, "big.scn")) << bytes;
        if (bytes > 65536) {
            EXPECT_THAT(s.GetError(), HasSubstr("big.scn:1: the message is 65537 bytes"));
        }
    }
}

TEST(Scenario, AMissingFileOrAFolderIsAnError) {
    // A folder opens as a stream and reads as nothing, which would pass for an empty scenario.
    for (const std::string& path : {std::string("/nonexistent/none.scn"), std::string(TOV_SOURCE_DIR)}) {
        Scenario s;
        EXPECT_EQ(0, s.LoadFile(path));
        // The path leads the message, so the reader learns which file could not be read.
        EXPECT_THAT(s.GetError(), HasSubstr(path + ": cannot read"));
    }
}

TEST(Scenario, EveryScenarioShippedWithTheGameParses) {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(TOV_SOURCE_DIR "/data/scenarios")) {
        // Only the scenario files directly in this folder are tried; the iterator does not go into
        // subfolders.
        if (e.path().extension() != ".scn") continue;
        Scenario s;
        EXPECT_EQ(1, s.LoadFile(e.path().string())) << s.GetError();
        ++count;
    }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(count, 1);
}
} // namespace
