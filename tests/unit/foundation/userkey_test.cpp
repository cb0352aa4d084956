/*
 * Compares UserKey pairs with == and !=, which must give opposite answers. The unequal pairs
 * include swapped words and pairs that differ in just one word.
 */
#include <gtest/gtest.h>

#include "userkey.h"

namespace {

TEST(UserKey, EqualOnlyWhenBothWordsAre) {
    struct Case {
        UserKey a, b;
        int equal;
    };
    const Case cases[] = {
        {UserKey(), UserKey(0, 0), 1},     {UserKey(1, 2), UserKey(1, 2), 1},
        {UserKey(1, 2), UserKey(2, 1), 0}, {UserKey(1, 2), UserKey(1, 3), 0},
        {UserKey(1, 2), UserKey(0, 2), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b)
            << c.a.word0 << "," << c.a.word1 << " vs " << c.b.word0 << "," << c.b.word1;
        EXPECT_EQ(!c.equal, c.a != c.b);
    }
    UserKey k(7, 8);
    // The copy keeps its own words: changing k afterwards leaves 7 in it.
    UserKey copy = k;
    k.word0 = 0;
    EXPECT_EQ(7, copy.word0);
}

} // namespace
