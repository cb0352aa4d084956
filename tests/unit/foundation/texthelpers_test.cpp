/*
 * Checks text fitting, short number formatting, unescaping, string table loading and colour
 * packing, mostly through tables of inputs and expected results. The fitting tests use a font of
 * known glyph widths, selected into a canvas that AppData points to, so each cut can be worked out
 * by hand. The loader tests build a file byte by byte in memory, then Load writes it to a
 * temporary directory and reads it back. That lets them state counts that disagree with the data
 * behind them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "appdata.h"
#include "foundationkit.h"
#include "texthelpers.h"
#include "tovfont.h"

using namespace foundationkit;

namespace {

// A font whose glyphs are 6 pixels wide, 'W' 10: widths are easy to count.
class CountingFont : public TOVFont {
public:
    // The caller owns the reference this returns; FitFixture gives it back with Release.
    static CountingFont* Make() { return new CountingFont(); }
    int GetCharInfo(int code, GlyphInfo* info) override {
        *info = GlyphInfo();
        info->size = TOVPoint(code == 'W' ? 10 : 6, 8);
        return 0;
    }
};

// ---- FitTextToWidth ----

struct FitFixture : ::testing::Test {
    // Declared before data, so it is destroyed after the AppData that points at it.
    TOVCanvas canvas;
    AppData data;
    CountingFont* font = CountingFont::Make();
    FitFixture() { data.canvas = &canvas; }
    ~FitFixture() override {
        // The canvas holds its own reference to the selected font. It is dropped here, before the
        // fixture gives up the one from Make.
        canvas.SetFont(nullptr);
        font->Release();
    }
};

TEST_F(FitFixture, CutsToTheLongestPrefixThatFits) {
    // The cut column is the return value: 1 when text was left out, otherwise 0. For "aWa" in 16
    // pixels, 6 + 10 fills the width exactly, and the last 'a' would need 22, so "aW" remains.
    struct FitCase {
        const char16_t* text;
        int maxWidth;
        const char* out;
        int cut;
    } cases[] = {
        {u"abcdef", 36, "abcdef", 0}, // exactly the width: whole
        {u"abcdef", 35, "abcde", 1},
        {u"abcdef", 18, "abc", 1},
        {u"abcdef", 5, "", 1}, // the first unit is already too wide
        {u"abcdef", 0, "", 1},
        {u"aWa", 16, "aW", 1},
        {u"", 10, "", 0},
        {u"", 0, "", 0},
        {u"abc", -1, " ", 0}, // a negative width gives one space, whatever the text
        {u"", -5, " ", 0},
    };
    for (const FitCase& c : cases) {
        // The old content shows that the result replaces what out held, even when the result is
        // empty.
        TOVString out(u"old");
        EXPECT_EQ(c.cut, data.FitTextToWidth(out, TOVString(c.text), c.maxWidth, font))
            << U8(TOVString(c.text)) << " in " << c.maxWidth;
        EXPECT_EQ(c.out, U8(out)) << U8(TOVString(c.text)) << " in " << c.maxWidth;
    }
}

TEST_F(FitFixture, TheGivenFontStaysSelectedAndNoneUsesTheCanvasFont) {
    TOVString out;
    data.FitTextToWidth(out, TOVString(u"abcdef"), 18, font);
    EXPECT_EQ(font, canvas.GetFont());
    // With no font given, the one selected by the call above still measures: 12 / 6 leaves two
    // units.
    EXPECT_EQ(1, data.FitTextToWidth(out, TOVString(u"abcdef"), 12, nullptr));
    EXPECT_EQ("ab", U8(out));
}

TEST_F(FitFixture, OutMayBeTheTextItself) {
    TOVString name(u"abcdef");
    // Input and output are one object, so the source must not be cleared before it has been
    // measured and copied. 24 pixels hold four units, and the second call then finds a text of 24
    // pixels that fits in 100.
    EXPECT_EQ(1, data.FitTextToWidth(name, name, 24, font));
    EXPECT_EQ("abcd", U8(name));
    EXPECT_EQ(0, data.FitTextToWidth(name, name, 100, font));
    EXPECT_EQ("abcd", U8(name));
}

TEST(FitWithoutCanvas, LeavesTheTextWhole) {
    AppData data;
    TOVString out;
    // No canvas is set, so nothing can be measured: even a width of 1 cuts nothing and the result
    // is 0.
    EXPECT_EQ(0, data.FitTextToWidth(out, TOVString(u"abc"), 1, nullptr));
    EXPECT_EQ("abc", U8(out));
}

// ---- FormatShortNumber ----

TEST(FormatShortNumber, TableOfValuesAndWidths) {
    // Width counts characters, the minus sign and suffix included. 12345678 has eight digits, too
    // many for 7, so it is divided by 1000 and truncated, not rounded: "12345K". -9999 just fills
    // a width of 5, while -10000 needs six characters and becomes "-10K".
    struct NumberCase {
        int value, width;
        const char* out;
    } cases[] = {
        {1234567, 7, "1234567"},
        {12345678, 7, "12345K"},
        {2147483647, 7, "2147M"},
        {-1234567, 7, "-1234K"},
        {99999, 5, "99999"},
        {100000, 5, "100K"},
        {-99999, 5, "-99K"},
        {2147483647, 5, "2B"},
        {1000000000, 9, "1000000K"},
        {1000000000, 5, "1B"}, // the limit is one digit stricter than the suffix needs
        {999999999, 5, "999M"},
        {0, 7, "0"},
        {-9999, 5, "-9999"},
        {-10000, 5, "-10K"},
        {5, 4, ""}, // width 4 and below: empty
        {5, 0, ""},
        {5, -3, ""},
        // The most negative value: its magnitude has no 32-bit form.
        {INT_MIN, 7, "-2147M"},
        {INT_MIN, 5, "-2B"},
        {INT_MIN, 10, "-2147483K"},
        {INT_MIN, 11, "-2147483648"},
        // Widths whose power of ten does not fit 32 bits.
        {2147483647, 10, "2147483647"},
        {INT_MIN, 40, "-2147483648"},
    };
    AppData data;
    for (const NumberCase& c : cases)
        EXPECT_EQ(c.out, U8(data.FormatShortNumber(c.value, c.width))) << c.value << " width " << c.width;
}

// ---- The dormant helpers ----

TEST(UnescapeText, DecodesTheThreeSequences) {
    // The doubled backslashes are C++ escapes: the first input is a backslash followed by the
    // letter n, two units long.
    struct EscapeCase {
        const char16_t* in;
        std::u16string out;
    } cases[] = {
        {u"\\n", u"\n"},
        {u"a\\tb", u"a\tb"},
        {u"\\\\\\\\", u"\\"}, // a run of backslashes collapses to one
        {u"\\\\n", u"\\\n"},  // backslash-backslash-n: a backslash and a line feed
        {u"x\\ny\\nz", u"x\ny\nz"},
        {u"\\", u"\\"},
        {u"\\x", u"\\x"},
        {u"plain", u"plain"},
        {u"", u""},
    };
    for (const EscapeCase& c : cases) {
        TOVString text(c.in);
        UnescapeText(text);
        // Built from pointer and length, so the comparison also covers the length the text reports
        // after the change in place.
        std::u16string got(reinterpret_cast<const char16_t*>(text.Text()), (size_t)text.GetLength());
        EXPECT_TRUE(got == c.out) << U8(TOVString(c.in));
    }
}

// Builds the table format: an entry count, then for each entry a unit count and that many 16-bit
// units. Tests must append in this order, since the bytes carry no other marks.
struct TableFile : ::testing::Test {
    TempDir dir;
    std::string bytes;
    // Lowest byte first: Int(3) appends 03 00 00 00. The cast to unsigned makes the shifts well
    // defined in meaning for negative counts too.
    void Int(int v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back((char)((unsigned)v >> (8 * i)));
    }
    void Units(const std::u16string& s) {
        for (char16_t u : s) {
            bytes.push_back((char)(u & 0xFF));
            bytes.push_back((char)(u >> 8));
        }
    }
    // The count includes the zero: "Hello" is stored as 6 and takes 4 + 12 bytes.
    void Entry(const std::u16string& s) { // with its terminating zero, as the files hold them
        Int((int)s.size() + 1);
        Units(s);
        Units(std::u16string(1, u'\0'));
    }
    int Load(TOVStrings& list) {
        WriteFile(dir.path / "strings.bin", bytes);
        return LoadStringTable(list, TOVString::FromUtf8((dir.path / "strings.bin").string().c_str()));
    }
};

TEST_F(TableFile, ReadsAndUnescapesEveryEntry) {
    Int(3);
    Entry(u"Hello");
    // The file holds a backslash and an n here; the loader turns them into a line feed.
    Entry(u"two\\nlines");
    Entry(u"");
    TOVStrings list;
    EXPECT_EQ(0, Load(list));
    ASSERT_EQ(3, list.GetSize());
    EXPECT_EQ("Hello", U8(*list.GetAt(0)));
    EXPECT_EQ("two\nlines", U8(*list.GetAt(1)));
    EXPECT_EQ("", U8(*list.GetAt(2)));
}

TEST_F(TableFile, EntryLongerThanTheWorkBufferIsCut) {
    Int(2);
    // The 30000 units carry no terminating zero. 20479 of them are kept, but the loader must still
    // move past all 60000 bytes, or the next count would be read from the middle of the x's.
    Int(30000);
    Units(std::u16string(30000, u'x'));
    Entry(u"after");
    TOVStrings list;
    EXPECT_EQ(0, Load(list));
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(20479, list.GetAt(0)->GetLength());
    EXPECT_EQ("after", U8(*list.GetAt(1))) << "the rest of the long entry is skipped";
}

TEST_F(TableFile, CountsBeyondTheFileStopAtItsEnd) {
    // Neither count can be met. Loading still returns 0 and keeps what was there: one whole entry,
    // and the two units found where 1000 were claimed.
    Int(0x7FFFFFFF);
    Entry(u"one");
    Int(1000); // claims more units than follow
    Units(u"ab");
    TOVStrings list;
    EXPECT_EQ(0, Load(list));
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ("one", U8(*list.GetAt(0)));
    EXPECT_EQ("ab", U8(*list.GetAt(1)));
}

TEST_F(TableFile, NegativeUnitCountReadsNothing) {
    Int(2);
    // A negative count still yields an entry, an empty one, and consumes nothing beyond the count
    // itself, so "next" is read from the right place.
    Int(-4);
    Entry(u"next");
    TOVStrings list;
    EXPECT_EQ(0, Load(list));
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ("", U8(*list.GetAt(0)));
    EXPECT_EQ("next", U8(*list.GetAt(1)));
}

TEST_F(TableFile, MissingFileIsReported) {
    TOVStrings list;
    EXPECT_EQ(-1, LoadStringTable(list, TOVString::FromUtf8((dir.path / "none.bin").string().c_str())));
    EXPECT_EQ(0, list.GetSize());
}

TEST(PackRgb565, ScalesEachChannel) {
    // Full channels pack to 30, 62 and 30, not 31, 63 and 31, so white is 0xF7DE.
    // TOVCanvas::Rgb565 gives 0xFFFF for the same input, so the two are not interchangeable.
    EXPECT_EQ(0xF7DE, PackRgb565(255, 255, 255));
    EXPECT_EQ(0x0000, PackRgb565(0, 0, 0));
    EXPECT_EQ(0xF000, PackRgb565(255, 0, 0));
    EXPECT_EQ(0x07C0, PackRgb565(0, 255, 0));
    EXPECT_EQ(0x001E, PackRgb565(0, 0, 255));
    EXPECT_EQ(PackRgb565(255, 0, 0), PackRgb565(1000, -5, -5)) << "channels outside 0..255 are clamped";
}

} // namespace
