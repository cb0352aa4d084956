/*
 * Pins down the exact behaviour of the 16-bit string class and the text helpers beneath it. The
 * central rule is that the count includes the terminator, so a string is either wholly empty, with
 * count 0 and no storage, or holds its units plus one. A terminator-only string, with count 1, is
 * a third state that compares equal to the empty one but must survive copies and moves. Much of
 * the rest concerns sources inside the string's own storage, counts that would overflow and
 * allocations that fail.
 */
#include <memory>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "tovmem.h"
#include "tovstring.h"
#include "tovtextutil.h"

namespace {

typedef unsigned short Unit;

// Lets u"" literals be handed to functions that take unsigned short units.
const Unit* U(const char16_t* s) {
    return reinterpret_cast<const Unit*>(s);
}

// The units of a string as a narrow text, for readable failures (the tests use ASCII only).
std::string Narrow(const TOVString& s) {
    // Goes by length and not by the terminator, so embedded zeros stay in the result. Each unit is
    // cut to a char.
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += (char)*s.GetAt(i);
    return out;
}

TEST(TOVString, CountIncludesTheTerminator) {
    struct Case {
        const char16_t* text;
        int count;
    };
    const Case cases[] = {{u"", 0}, {u"x", 2}, {u"abc", 4}};
    for (const Case& c : cases) {
        TOVString s(c.text);
        EXPECT_EQ(c.count, s.GetSize());
        // The length is one less than the count, except that count 0 gives length 0 and not -1.
        EXPECT_EQ(c.count > 0 ? c.count - 1 : 0, s.GetLength());
        if (c.count > 0) {
            EXPECT_EQ(0, *s.GetAt(c.count - 1));
        }
    }
    TOVString empty;
    EXPECT_EQ(0, empty.GetSize());
    EXPECT_EQ(nullptr, empty.data);
    ASSERT_NE(nullptr, empty.Text()); // the static empty text
    EXPECT_EQ(0, empty.Text()[0]);
}

TEST(TOVString, FirstUnitsConstructor) {
    // Takes the first n units and adds a terminator, so n = 2 gives a count of 3.
    TOVString s(2, u"abc");
    EXPECT_EQ(3, s.GetSize());
    EXPECT_EQ("ab", Narrow(s));
    TOVString none(0, u"abc");
    EXPECT_EQ(1, none.GetSize()); // n + 1 even for n = 0
    EXPECT_TRUE(none == u"");
    TOVString shortText(5, u"ab"); // Strncpy stops at the terminator and fills with zeros
    EXPECT_EQ(6, shortText.GetSize());
    EXPECT_TRUE(shortText == u"ab");
    // Units 2 to 5 are the padding and the terminator: "ab" asked for with n = 5 still has a count
    // of 6.
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(0, *shortText.GetAt(i));
    // A count whose terminator would not fit 32 bits gives the empty string.
    TOVString huge(0x7FFFFFFF, u"ab");
    EXPECT_EQ(0, huge.GetSize());
    // Exactly n units without a terminator (a wire buffer): nothing past them is read (the sanitizer build
    // sees the heap block's end).
    std::unique_ptr<unsigned short[]> units(new unsigned short[3]{'x', 'y', 'z'});
    TOVString exact(3, units.get());
    EXPECT_EQ("xyz", Narrow(exact));
}

TEST(TOVString, CopiesAreExact) {
    TOVString terminatorOnly;
    // Assigning zero units makes a string of count 1, unlike constructing from u"", which gives 0.
    // A copy that went by the text would turn this 1 into 0.
    terminatorOnly.Assign(U(u"z"), 0);
    ASSERT_EQ(1, terminatorOnly.GetSize());
    TOVString copy(terminatorOnly);
    EXPECT_EQ(1, copy.GetSize());
    TOVString assigned(u"old");
    assigned = terminatorOnly;
    EXPECT_EQ(1, assigned.GetSize());

    TOVString withZero;
    const Unit units[] = {'a', 0, 'b'};
    // Three units and a terminator make 4. A copy that stopped at the first zero would lose the
    // 'b'.
    withZero.Assign(units, 3);
    TOVString copy2(withZero);
    ASSERT_EQ(4, copy2.GetSize());
    EXPECT_EQ('b', *copy2.GetAt(2));
}

// A move hands over the exact units (terminator-only and embedded zeros too) and leaves the source empty
// and usable; moving into itself keeps the text.
TEST(TOVString, MovesHandOverTheStorage) {
    const Unit units[] = {'a', 0, 'b'};
    TOVString withZero;
    withZero.Assign(units, 3);
    // The address is noted before the move; finding it again in the target shows that the block
    // was handed over and not copied.
    const Unit* storage = withZero.GetAt(0);
    TOVString moved(std::move(withZero));
    ASSERT_EQ(4, moved.GetSize());
    EXPECT_EQ(storage, moved.GetAt(0));
    // Reading the source after the move is intended here, as being empty and usable afterwards is
    // part of the class's contract.
    EXPECT_EQ(0, withZero.GetSize());
    withZero += u"again";
    EXPECT_TRUE(withZero == u"again");

    TOVString terminatorOnly;
    terminatorOnly.Assign(U(u"z"), 0);
    TOVString target(u"old");
    target = std::move(terminatorOnly);
    EXPECT_EQ(1, target.GetSize());
    EXPECT_EQ(0, terminatorOnly.GetSize());

    TOVString& alias = moved;
    moved = std::move(alias);
    ASSERT_EQ(4, moved.GetSize());
    EXPECT_EQ('b', *moved.GetAt(2));
}

TEST(TOVString, AssignmentFromItsOwnStorageChangesNothing) {
    TOVString s(u"abc");
    const TOVString& same = s;
    s = same;
    EXPECT_TRUE(s == u"abc");
    s = s.Text();
    EXPECT_TRUE(s == u"abc");
    // A pointer anywhere into the own storage leaves the string alone, so the result is "abc" and
    // not "bc". To drop the first unit, use Mid or Right.
    s = s.Text() + 1; // inside the own storage as well
    EXPECT_TRUE(s == u"abc");
}

TEST(TOVString, LeftRightMidOnAbc) {
    const TOVString abc(u"abc");
    struct Case {
        const char* what;
        TOVString got;
        const char* want;
    };
    // Left and Right treat negative counts as 0 and cut large ones to the length. Mid computes
    // start and end as unsigned 32-bit numbers: (1, 0x7FFFFFFF) ends at 0x80000000, which is cut
    // to 3 and gives "bc", while (2, -1) ends at 1, below its start, and gives nothing.
    const Case cases[] = {
        {"Left(0)", abc.Left(0), ""},
        {"Left(-5)", abc.Left(-5), ""},
        {"Left(2)", abc.Left(2), "ab"},
        {"Left(7)", abc.Left(7), "abc"},
        {"Right(2)", abc.Right(2), "bc"},
        {"Right(0)", abc.Right(0), ""},
        {"Right(-1)", abc.Right(-1), ""},
        {"Right(9)", abc.Right(9), "abc"},
        {"Mid(1, 1)", abc.Mid(1, 1), "b"},
        {"Mid(0, 3)", abc.Mid(0, 3), "abc"},
        {"Mid(2, 0x40000000)", abc.Mid(2, 0x40000000), "c"},
        {"Mid(0, 0x40000000)", abc.Mid(0, 0x40000000), "abc"},
        {"Mid(-1, 2)", abc.Mid(-1, 2), ""},
        {"Mid(1, -1)", abc.Mid(1, -1), ""},
        {"Mid(0, -1)", abc.Mid(0, -1), "abc"}, // unsigned: the end 0xFFFFFFFF lies beyond the start
        {"Mid(2, 0)", abc.Mid(2, 0), ""},
        {"Mid(3, 1)", abc.Mid(3, 1), ""},
        {"Mid(5, 1)", abc.Mid(5, 1), ""},
        {"Mid(1, 0x7FFFFFFF)", abc.Mid(1, 0x7FFFFFFF), "bc"},
        {"Mid(2, -1)", abc.Mid(2, -1), ""},
        {"Mid(-2, 3)", abc.Mid(-2, 3), ""}, // the end wraps round to 1, below the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, Narrow(c.got)) << c.what;
    EXPECT_EQ("", Narrow(TOVString().Mid(0, 5)));
    EXPECT_EQ("", Narrow(TOVString().Left(3)));
}

TEST(TOVString, Find) {
    const TOVString abc(u"abc");
    EXPECT_EQ(2, abc.Find(u"c"));
    EXPECT_EQ(0, abc.Find(u"ab"));
    EXPECT_EQ(1, abc.Find(u"bc"));
    EXPECT_EQ(-1, abc.Find(u"x"));
    EXPECT_EQ(-1, abc.Find(u"abcd"));
    EXPECT_EQ(-1, TOVString().Find(u"a"));
    // The cast makes the null a pointer to units, so the call is not ambiguous.
    EXPECT_EQ(-1, abc.Find(static_cast<const Unit*>(nullptr)));
}

TEST(TOVString, AppendCounts) {
    TOVString s;
    s += u"";
    // Appending nothing to an empty string must not allocate: the count stays 0, not 1.
    EXPECT_EQ(0, s.GetSize());
    EXPECT_EQ(nullptr, s.data);
    s += u"x";
    EXPECT_EQ(2, s.GetSize());
    s += TOVString(u"yz");
    EXPECT_EQ(4, s.GetSize());
    EXPECT_TRUE(s == u"xyz");
    // The text being added lies in the storage that has to grow, so it must still be readable
    // after the growth.
    s += s; // itself
    EXPECT_TRUE(s == u"xyzxyz");
    // Offset 4 of "xyzxyz" is "yz", hence the eight units below.
    s += s.Text() + 4; // a part of itself
    EXPECT_TRUE(s == u"xyzxyzyz");

    TOVString terminatorOnly;
    terminatorOnly.Assign(nullptr, 0);
    terminatorOnly += u"q"; // written over the terminator
    // The old terminator is replaced and not kept: 1 for "q" and 1 for the new terminator.
    EXPECT_EQ(2, terminatorOnly.GetSize());
    EXPECT_TRUE(terminatorOnly == u"q");
}

TEST(TOVString, PlusMakesANewString) {
    const TOVString a(u"ab");
    TOVString b = a + u"cd";
    TOVString c = a + TOVString(u"!");
    EXPECT_TRUE(a == u"ab");
    EXPECT_TRUE(b == u"abcd");
    EXPECT_TRUE(c == u"ab!");
    EXPECT_TRUE(TOVString() + u"" == u"");
}

TEST(TOVString, TerminatorOnlyEqualsEmpty) {
    TOVString read;
    read.Assign(nullptr, 0); // what the message reader makes of a zero-length string
    TOVString empty;
    EXPECT_EQ(1, read.GetSize());
    EXPECT_EQ(0, read.GetLength());
    // Equality goes by text, so counts 1 and 0 still match. The operators are expected to give
    // exactly 1 or 0.
    EXPECT_EQ(1, read == empty);
    EXPECT_EQ(1, empty == read);
    EXPECT_EQ(1, read == u"");
    EXPECT_EQ(0, read != u"");
    EXPECT_EQ(1, read != u"a");
    EXPECT_EQ(0, TOVString(u"a") == TOVString(u"ab"));
}

TEST(TOVString, CopyToWithAndWithoutTerminator) {
    const TOVString s(u"abc");
    // The 9s show how far each call writes: three units with 0 as the second argument, four with
    // 1.
    Unit out[6] = {9, 9, 9, 9, 9, 9};
    s.CopyTo(out, 0);
    EXPECT_EQ('c', out[2]);
    EXPECT_EQ(9, out[3]);
    s.CopyTo(out, 1);
    EXPECT_EQ(0, out[3]);
    EXPECT_EQ(9, out[4]);
    Unit untouched[2] = {9, 9};
    // An empty string writes nothing, not even the terminator that was asked for. A caller that
    // needs one must set it beforehand.
    TOVString().CopyTo(untouched, 1);
    TOVString().CopyTo(untouched, 0);
    EXPECT_EQ(9, untouched[0]);
}

TEST(TOVString, AssignCopiesExactlyNUnits) {
    const Unit units[] = {'h', 'i', '!', '?'};
    TOVString s(u"previous");
    // The source has no terminator and a fourth unit, so only the count can end the copy.
    s.Assign(units, 3);
    EXPECT_EQ(4, s.GetSize());
    EXPECT_TRUE(s == u"hi!");
    s.Assign(nullptr, 3); // no units to copy: only the terminator
    EXPECT_EQ(1, s.GetSize());
    s.Assign(units, 0x7FFFFFFF); // the count would overflow: nothing is read
    EXPECT_EQ(1, s.GetSize());
}

TEST(TOVString, DecimalText) {
    struct Signed {
        int value;
        const char16_t* text;
    };
    const Signed signedCases[] = {{0, u"0"},
                                  {7, u"7"},
                                  {-7, u"-7"},
                                  {1000, u"1000"},
                                  {INT_MAX, u"2147483647"},
                                  {INT_MIN, u"-2147483648"}};
    // INT_MIN is the telling row, because its magnitude 2147483648 does not fit an int and cannot
    // be had by plain negation.
    for (const Signed& c : signedCases)
        EXPECT_TRUE(TOVString(c.value, 1) == c.text) << c.value;
    struct Unsigned {
        unsigned int value;
        const char16_t* text;
    };
    const Unsigned unsignedCases[] = {
        {0u, u"0"}, {42u, u"42"}, {2147483648u, u"2147483648"}, {4294967295u, u"4294967295"}};
    // The unsigned type must pick its own constructor; read as signed, 4294967295 would come out
    // as -1.
    for (const Unsigned& c : unsignedCases)
        EXPECT_TRUE(TOVString(c.value, 1) == c.text) << c.value;
}

TEST(TOVTextUtil, AtoiAndAtou) {
    struct Case {
        const char16_t* text;
        int i;
        unsigned int u;
    };
    // Both skip leading blanks and tabs, take one sign and stop at the first non-digit; without
    // digits the result is 0. For a minus sign Atou gives the value below 2^32, so "-45" is
    // 4294967296 - 45 = 4294967251. The two long rows match in the same way: 4135583743 +
    // 159383553 = 2^32.
    const Case cases[] = {
        {u"0", 0, 0u},
        {u"123", 123, 123u},
        {u"-45", -45, 4294967251u},
        {u"+8", 8, 8u},
        {u"  \t17", 17, 17u},
        {u"12ab", 12, 12u},
        {u"abc", 0, 0u},
        {u"", 0, 0u},
        {u"-", 0, 0u},
        {u"2147483647", 2147483647, 2147483647u},
        {u"-2147483648", INT_MIN, 2147483648u},
        // Atoi holds at its limits, however many digits follow; Atou wraps.
        {u"2147483648", INT_MAX, 2147483648u},
        {u"-2147483649", INT_MIN, 2147483647u},
        {u"4294967295", INT_MAX, 4294967295u},
        {u"4294967296", INT_MAX, 0u},
        {u"99999999999999999999999", INT_MAX, 4135583743u},
        {u"-99999999999999999999999x", INT_MIN, 159383553u},
        {u"000000000000000000000012", 12, 12u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.i, TOVTextUtil::Atoi(U(c.text))) << Narrow(TOVString(c.text));
        EXPECT_EQ(c.u, TOVTextUtil::Atou(U(c.text))) << Narrow(TOVString(c.text));
    }
    // A null text counts as a text without digits.
    EXPECT_EQ(0, TOVTextUtil::Atoi(nullptr));
    EXPECT_EQ(0u, TOVTextUtil::Atou(nullptr));
}

// The usual meaning: exactly n units are written; a shorter text is padded with zeros, a longer one is cut
// without a terminator. Nothing past n is touched.
TEST(TOVTextUtil, StrncpyWritesExactlyNUnits) {
    struct Case {
        const char16_t* from;
        int n;
        Unit want[5]; // the buffer after the copy; it held 9s before
    };
    const Case cases[] = {
        {u"abcdef", 3, {'a', 'b', 'c', 9, 9}}, // cut: no terminator
        {u"abc", 3, {'a', 'b', 'c', 9, 9}},
        {u"abc", 4, {'a', 'b', 'c', 0, 9}},
        {u"ab", 4, {'a', 'b', 0, 0, 9}}, // padded up to n
        {u"", 2, {0, 0, 9, 9, 9}},
        {u"abc", 0, {9, 9, 9, 9, 9}},
        {u"abc", -1, {9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        Unit out[5] = {9, 9, 9, 9, 9};
        // The return value is the destination itself. A count of 0 or less writes nothing.
        EXPECT_EQ(out, TOVTextUtil::Strncpy(out, U(c.from), c.n));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.want[i], out[i]) << Narrow(TOVString(c.from)) << ", " << c.n << ": unit " << i;
    }
}

TEST(TOVTextUtil, StrcmpOrdersByUnits) {
    EXPECT_EQ(0, TOVTextUtil::Strcmp(U(u"abc"), U(u"abc")));
    // The first differing unit decides, so "b" comes after "abc" although it is shorter, and a
    // text that is the beginning of another comes before it.
    EXPECT_LT(TOVTextUtil::Strcmp(U(u"ab"), U(u"abc")), 0);
    EXPECT_GT(TOVTextUtil::Strcmp(U(u"b"), U(u"abc")), 0);
    // As a signed 16-bit number 0xFFFF would be -1 and sort before 'a'.
    EXPECT_GT(TOVTextUtil::Strcmp(U(u"\xFFFF"), U(u"a")), 0); // units compare unsigned
}

TEST(TOVString, FormatReplacesThePlaceholderOnly) {
    struct Case {
        const char16_t* templ;
        const char16_t* want;
    };
    // Only the first %s is replaced; other percent signs, even a lone one at the end, are copied
    // as they stand.
    const Case cases[] = {
        {u"%s", u"ARG"},
        {u"<p>%s</p>", u"<p>ARG</p>"},
        {u"%s %s %d", u"ARG %s %d"}, // one argument, one replacement
        {u"%n", u"%n"},
        {u"100% %x %", u"100% %x %"},
        {u"no placeholder", u"no placeholder"},
        {u"", u""},
        {u"end %", u"end %"},
    };
    for (const Case& c : cases) {
        TOVString out(u"previous");
        // The old content is replaced whole, and the return value is the new length without the
        // terminator.
        int length = out.Format(c.templ, TOVString(u"ARG"));
        EXPECT_TRUE(out == c.want) << Narrow(TOVString(c.templ)) << " -> " << Narrow(out);
        EXPECT_EQ(out.GetLength(), length);
    }
    TOVString withPercent;
    withPercent.Format(u"[%s]", TOVString(u"%s%d"));
    EXPECT_TRUE(withPercent == u"[%s%d]"); // the argument is not read as a template
}

TEST(TOVString, FormatIntoItselfAndFromItsOwnText) {
    TOVString s(u"x%sy");
    // Template and argument both lie in the string being written, so the result must be complete
    // before the old text goes. "x%sy" put into itself gives x + x%sy + y.
    s.Format(s.Text(), s);
    EXPECT_TRUE(s == u"xx%syy");
}

TEST(TOVString, PathElements) {
    struct Case {
        const char16_t* folder;
        const char16_t* name;
        const char16_t* want;
    };
    // The operator puts in a backslash only where one is needed: none after a folder that already
    // ends in one, and none after an empty folder, which would otherwise turn a relative path into
    // a rooted one.
    const Case cases[] = {
        {u"save", u"Q72Cobalt\\GameSave.cfg", u"save\\Q72Cobalt\\GameSave.cfg"},
        {u"save\\", u"a.cfg", u"save\\a.cfg"},
        {u"", u"Q72Cobalt\\GameSave.cfg", u"Q72Cobalt\\GameSave.cfg"}, // built from the empty folder
    };
    for (const Case& c : cases) {
        TOVString path(c.folder);
        path *= c.name;
        EXPECT_TRUE(path == c.want) << Narrow(path);
    }
}

TEST(TOVString, CreateAndRelease) {
    TOVString* s = TOVString::Create(u"heap");
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(*s == u"heap");
    // A string made by Create is given back through Release, not with delete.
    s->Release();
}

TEST(TOVString, Utf8RoundTripAndDamagedBytes) {
    const char* text = "h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1"; // e acute, euro, a playing card (a pair)
    TOVString s = TOVString::FromUtf8(text);
    // h, e acute, blank, euro and blank take one unit each and the card two, as a surrogate pair:
    // 5 + 2 = 7.
    EXPECT_EQ(7, s.GetLength());
    char back[32];
    s.ToUtf8(back, sizeof back);
    EXPECT_STREQ(text, back);

    struct Damaged {
        const char* bytes;
        int length;
    };
    // A sequence cut off by the end of the text counts as one unit, however many of its bytes are
    // there. Bytes that cannot start a sequence count one each, so 0xF8 and four 0x80 give 5, and
    // 0x80 before "z" gives 2.
    const Damaged damaged[] = {{"\xC3", 1}, {"\xE2\x82", 1}, {"\xF8\x80\x80\x80\x80", 5}, {"\x80z", 2}};
    for (const Damaged& d : damaged)
        EXPECT_EQ(d.length, TOVString::FromUtf8(d.bytes).GetLength()) << d.bytes;

    char tiny[3];
    // Three bytes would have to hold h, two bytes of e acute and the terminator. A character is
    // left out whole and never split, and the terminator is still written.
    s.ToUtf8(tiny, sizeof tiny); // "h" fits, the two bytes of e acute do not
    EXPECT_STREQ("h", tiny);
}

TEST(TOVString, FailedAllocationLeavesAnEmptyString) {
    TOVString s;
    TOVMem::FailAfter(0);
    s = u"abc";
    TOVString t(u"def");
    // Switched off by hand, because these tests have no fixture to do it. An ASSERT placed before
    // this line could leave the failure mode on for later tests.
    TOVMem::FailAfter(-1);
    EXPECT_EQ(0, s.GetSize());
    EXPECT_EQ(0, t.GetSize());
    // After the failure the string can still be compared like any empty one.
    EXPECT_TRUE(s == u"");
}

} // namespace
