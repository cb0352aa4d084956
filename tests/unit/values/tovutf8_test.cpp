#include <gtest/gtest.h>

#include <string>

#include "tovstring.h"
#include "tovutf8.h"

namespace {

TEST(Utf8, DecodesOnlyWellFormedCharacters) {
    const struct {
        std::string bytes;
        int length; // 0: not a character
        unsigned cp;
    } cases[] = {
        {"A", 1, 0x41},
        {"\xC3\xA9", 2, 0xE9},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xF0\x9F\x82\xA1", 4, 0x1F0A1},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\x80", 0, 0},         // overlong NUL
        {"\xE0\x9F\xBF", 0, 0},     // overlong
        {"\xF0\x8F\xBF\xBF", 0, 0}, // overlong
        {"\xED\xA0\x80", 0, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // beyond U+10FFFF
        {"\xE2\x82", 0, 0},         // cut short
        {"\xE2\x41\xAC", 0, 0},     // a missing continuation
        {"\x80", 0, 0},             // a stray continuation
        {"\xFF", 0, 0},
    };
    for (const auto& c : cases) {
        unsigned cp = 0;
        const int used =
            tovutf8::Decode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &cp);
        EXPECT_EQ(c.length, used) << c.bytes;
        if (c.length) {
            EXPECT_EQ(c.cp, cp) << c.bytes;
        }
    }
}

TEST(Utf8, AStringFromDamagedBytesHoldsOneReplacementPerDamagedCharacter) {
    // What a lenient reader takes as one character: the lead and the continuations its form announces.
    const struct {
        const char* bytes;
        std::u16string units;
    } cases[] = {
        {"\xC0\x80z", u"\xFFFDz"}, // never a NUL inside the string
        {"\xED\xA0\x80z", u"\xFFFDz"},
        {"\xE2\x82z", u"\xFFFDz"},
        {"\xF5\x80\x80\x80", u"\xFFFD"},
        {"\x80\x80", u"\xFFFD\xFFFD"},
        {"a\xF0\x9F\x82\xA1", u"a\xD83C\xDCA1"},
    };
    for (const auto& c : cases) {
        TOVString s = TOVString::FromUtf8(c.bytes);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(s.Text()), (size_t)s.GetLength()), c.units)
            << c.bytes;
    }
}

} // namespace
