/*
 * Checks the exact text that the trace, assert and class verification helpers write. A
 * TraceCapture made before the call collects the output, and the tests read it back as whole text,
 * as separate writes or as lines. Lengths are counted in UTF-16 units although the text compared
 * is UTF-8, which matters for characters outside ASCII. Each case in a loop gets its own capture,
 * so output from one case cannot satisfy the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "tovxdebug.h"
#include "tracecapture.h"

namespace {

// The three pieces tovxVerifyClass writes, joined, with "Seat" as the class name.
const char kWarning[] = "**** Warning : Seat, This Structure/Class has not been all initlized.";

TEST(TovxTrace, WritesTheTextThenALineBreak) {
    TraceCapture trace;
    tovxTrace("plain text");
    EXPECT_EQ("plain text\r\n", trace.Text());
    ASSERT_EQ(2u, trace.Pieces().size()); // the line and the break are two writes
    EXPECT_EQ("\r\n", trace.Pieces()[1]);
}

TEST(TovxTrace, FormatsWithNarrowConventions) {
    TraceCapture trace;
    tovxTrace("seat %d of %s: %u %x", 2, "table", 7u, 255);
    EXPECT_EQ("seat 2 of table: 7 ff\r\n", trace.Text());
}

TEST(TovxTrace, KeepsTextThatIsNotAscii) {
    TraceCapture trace;
    // The euro sign is three bytes in UTF-8 but one unit in UTF-16; it must come back as the same
    // bytes.
    tovxTrace("%s", "\xE2\x82\xAC 5");
    EXPECT_EQ("\xE2\x82\xAC 5\r\n", trace.Text());
}

TEST(TovxTrace, LongLinesAreCutAt1023Units) {
    const std::string longFormat(3000, 'f');
    const std::string longArg(5000, 'a');
    const std::string wide(3000, 'w'); // well within the byte buffer, beyond the unit bound
    struct Case {
        const char* what;
        std::string format;
        const char* arg; // NULL: the format has no conversion
    };
    // The excess comes from the format, from the argument, and from both together. In the last
    // case the line is "x" followed by 1022 of the w's, and the closing "y" is lost.
    const Case cases[] = {
        {"3000-char format", longFormat, nullptr},
        {"%s of 5000 chars", "%s", longArg.c_str()},
        {"prefix and %s", "x%sy", wide.c_str()},
    };
    for (const Case& c : cases) {
        TraceCapture trace;
        // The format without a conversion still gets an argument, a 0 that nothing prints.
        if (c.arg)
            tovxTrace(c.format.c_str(), c.arg);
        else
            tovxTrace(c.format.c_str(), 0);
        std::vector<std::string> lines = trace.Lines();
        ASSERT_EQ(1u, lines.size()) << c.what;
        EXPECT_EQ(1023, TraceCapture::Units(lines[0])) << c.what;
        // The bound applies to the line alone: the break is still written after a cut.
        EXPECT_EQ("\r\n", trace.Text().substr(trace.Text().size() - 2)) << c.what;
    }
}

TEST(TovxTrace, ACutNeverSplitsASurrogatePair) {
    // 1022 single units, then a character of two units that would straddle the bound.
    std::string text(1022, 'a');
    // One character of four UTF-8 bytes. It would take units 1023 and 1024, one past the bound, so
    // it is dropped whole and 1022 units remain.
    text += "\xF0\x9F\x82\xA1";
    TraceCapture trace;
    tovxTrace("%s", text.c_str());
    std::vector<std::string> lines = trace.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(std::string(1022, 'a'), lines[0]);
}

TEST(TovxAssert, ReportsExpressionFileAndLineAndReturns) {
    TraceCapture trace;
    tovxAssert("lpUsers[i]", "qcbplayui.cpp", 812u);
    std::vector<std::string> lines = trace.Lines();
    ASSERT_EQ(1u, lines.size());
    // Only the presence of the three parts is checked, so the wording around them may change.
    EXPECT_NE(std::string::npos, lines[0].find("lpUsers[i]"));
    EXPECT_NE(std::string::npos, lines[0].find("qcbplayui.cpp"));
    EXPECT_NE(std::string::npos, lines[0].find("812"));
    // Still here: the host goes on running.
    tovxAssert(nullptr, nullptr, 0u);
    // Null strings are accepted and still give a line of their own.
    EXPECT_EQ(2u, trace.Lines().size());
}

TEST(TovxAssert, LongExpressionsAreCut) {
    const std::string expression(6000, 'e');
    TraceCapture trace;
    tovxAssert(expression.c_str(), "f.cpp", 1u);
    std::vector<std::string> lines = trace.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(1023, TraceCapture::Units(lines[0]));
}

TEST(TovxVerifyClass, WarnsOnceAtTheFirstFillWord) {
    // The words stack and heap are the two fill patterns that count as not initialised. A word
    // must match one of them in full.
    const unsigned int clean = 0x00000001u, stack = 0xCCCCCCCCu, heap = 0xCDCDCDCDu;
    struct Case {
        const char* what;
        unsigned int words[3];
        unsigned int size;
        bool warns;
    };
    // Size is in bytes and only whole words within it are read: 3 / 4 gives none, 8 / 4 gives two.
    // The clean object holds values one bit away from each pattern, which must not match.
    const Case cases[] = {
        {"size 3 looks at no word", {stack, stack, stack}, 3u, false},
        {"size 8 looks at two words", {clean, heap, clean}, 8u, true},
        {"a fill word beyond size 8", {clean, clean, stack}, 8u, false},
        {"two fill words give one warning", {stack, heap, clean}, 12u, true},
        {"a clean object", {clean, 0xCCCCCCCDu, 0xCDCDCDCCu}, 12u, false},
        {"size 0", {stack, stack, stack}, 0u, false},
    };
    for (const Case& c : cases) {
        unsigned int object[3] = {c.words[0], c.words[1], c.words[2]};
        TraceCapture trace;
        tovxVerifyClass("Seat", object, c.size);
        // Comparing the whole text also catches a second warning for the same object.
        EXPECT_EQ(c.warns ? kWarning : "", trace.Text()) << c.what;
    }
}

TEST(TovxVerifyClass, WritesThreePiecesWithoutALineBreak) {
    unsigned int object[2] = {0u, 0xCDCDCDCDu};
    TraceCapture trace;
    tovxVerifyClass("Seat", object, 8u);
    // Each piece is a write of its own, with no break at the end, unlike tovxTrace.
    ASSERT_EQ(3u, trace.Pieces().size());
    EXPECT_EQ("**** Warning : ", trace.Pieces()[0]);
    EXPECT_EQ("Seat", trace.Pieces()[1]);
    EXPECT_EQ(", This Structure/Class has not been all initlized.", trace.Pieces()[2]);
}

TEST(TovxVerifyClass, ReadsObjectsThatAreNotAligned) {
    // The four 0xCC bytes start at offset 1, so bytes + 1 begins with a full fill word at an odd
    // distance from the array's start.
    unsigned char bytes[9] = {0, 0xCC, 0xCC, 0xCC, 0xCC, 0, 0, 0, 0};
    TraceCapture trace;
    tovxVerifyClass("Seat", bytes + 1, 8u);
    EXPECT_EQ(kWarning, trace.Text());
    // Empties the capture, so the last check sees only what the null object produces, which is
    // nothing.
    trace.Clear();
    tovxVerifyClass("Seat", nullptr, 8u);
    EXPECT_EQ("", trace.Text());
}

} // namespace
