/*
 * Checks the random draw, the timer and the quarter sine by calling them directly, without a
 * fixture. The draw takes its seed through a pointer and moves it on, so a test can replay a
 * sequence from a second copy of the seed. The clock is set through a static call, so the test
 * that installs a fake one also removes it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "tovosutil.h"

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    int a = 12345, b = 12345;
    std::vector<int> first, second;
    for (int i = 0; i < 50; ++i)
        first.push_back(TOVOSUtil::Random(&a));
    for (int i = 0; i < 50; ++i)
        second.push_back(TOVOSUtil::Random(&b));
    EXPECT_EQ(first, second);
    // The seeds themselves must match too: a later draw continues from what the fifty earlier ones
    // left behind.
    EXPECT_EQ(a, b);
    int c = 12346;
    std::vector<int> other;
    for (int i = 0; i < 50; ++i)
        other.push_back(TOVOSUtil::Random(&c));
    EXPECT_NE(first, other);
}

TEST(RandomTest, NeverNegativeAndSpreadOverTheRange) {
    // The callers index lists with draw % n: every draw must be in 0..kRandomMax, from any seed.
    for (int seed0 : {0, 1, -1, INT_MIN, INT_MAX, 0x7FFF, 450}) {
        int seed = seed0;
        std::set<int> seen;
        int buckets[10] = {0};
        for (int i = 0; i < 20000; ++i) {
            int r = TOVOSUtil::Random(&seed);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, TOVOSUtil::kRandomMax);
            seen.insert(r);
            ++buckets[r % 10];
        }
        // A generator stuck in a short cycle could pass the range checks, but not reach 10000
        // different values.
        EXPECT_GT(seen.size(), 10000u) << seed0;
        for (int n : buckets)
            EXPECT_NEAR(2000, n, 300) << seed0;
    }
}

TEST(RandomTest, NullSeedIsHarmless) {
    EXPECT_EQ(0, TOVOSUtil::Random(nullptr));
}

int FakeClock(void* context) {
    return *static_cast<int*>(context);
}

TEST(TimerTest, VirtualClockIsReadThrough) {
    int now = 1000;
    TOVOSUtil::SetClock(&FakeClock, &now);
    EXPECT_EQ(1000, TOVOSUtil::GetTimer());
    now += 33;
    EXPECT_EQ(1033, TOVOSUtil::GetTimer());
    // Must happen before the test returns, because the fake clock holds a pointer to the local
    // variable.
    TOVOSUtil::SetClock(nullptr, nullptr);
    int a = TOVOSUtil::GetTimer();
    int b = TOVOSUtil::GetTimer();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
}

TEST(QSinTest, EndsAndShape) {
    EXPECT_EQ(0, tovQSin(0));
    EXPECT_EQ(65536, tovQSin(128));
    // sin(45 degrees) * 65536
    EXPECT_NEAR(46341, tovQSin(64), 1);
    for (int a = 1; a <= 128; ++a)
        EXPECT_GT(tovQSin(a), tovQSin(a - 1)) << a;
    // A sine rises faster at the start than at the end.
    EXPECT_GT(tovQSin(8) - tovQSin(0), tovQSin(128) - tovQSin(120));
}

TEST(QSinTest, OutsideTheQuarterIsClamped) {
    // The extreme values also catch arithmetic done on the angle before it is clamped.
    for (int a : {-1, -128, INT_MIN})
        EXPECT_EQ(0, tovQSin(a));
    for (int a : {129, 256, INT_MAX})
        EXPECT_EQ(65536, tovQSin(a));
}

} // namespace
