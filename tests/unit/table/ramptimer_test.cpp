// The time ramp on a clock the test sets: its start, middle, end, after its end and hours later.
#include <gtest/gtest.h>

#include "ramptimer.h"
#include "tovosutil.h"

namespace {

int now = 0;
int Clock(void*) {
    return now;
}

struct RampFixture : ::testing::Test {
    RampTimer ramp;
    void SetUp() override {
        now = 1000;
        TOVOSUtil::SetClock(Clock, nullptr);
    }
    void TearDown() override { TOVOSUtil::SetClock(nullptr, nullptr); }
};

TEST_F(RampFixture, NeverStartedStaysIdleAtZero) {
    EXPECT_EQ(0, ramp.Step());
    EXPECT_EQ(0, ramp.value);
    EXPECT_EQ(RampTimer::kIdle, ramp.mode);
    EXPECT_EQ(1, ramp.duration);
}

TEST_F(RampFixture, RisingRampOverItsDurationAndLongAfter) {
    ramp.StartUp(500);
    struct Case {
        int after, value, done;
    } cases[] = {{0, 0, 0},       {1, 0, 0},        {250, 128, 0},   {499, 255, 0},
                 {500, 256, 1},   {10000, 256, 1},  {8388608, 256, 1}, {3 * 3600 * 1000, 256, 1},
                 {0x7FFFFFFF - 1000, 256, 1}};
    for (const Case& c : cases) {
        now = 1000 + c.after;
        EXPECT_EQ(c.done, ramp.Step()) << c.after;
        EXPECT_EQ(c.value, ramp.value) << c.after;
    }
}

TEST_F(RampFixture, FallingRampKeepsItsValueUntilTheFirstStep) {
    ramp.StartUp(500);
    now += 600;
    ramp.Step();
    ramp.StartDown(500);
    EXPECT_EQ(256, ramp.value);
    EXPECT_EQ(-80, ramp.Ease(-5, -80));
    const int start = now;
    struct Case {
        int after, value, done;
    } cases[] = {{0, 256, 0}, {125, 192, 0}, {250, 128, 0}, {500, 0, 1}, {3 * 3600 * 1000, 0, 1}};
    for (const Case& c : cases) {
        now = start + c.after;
        EXPECT_EQ(c.done, ramp.Step()) << c.after;
        EXPECT_EQ(c.value, ramp.value) << c.after;
    }
}

// A clock that reads earlier than the start gives the starting end, not finished.
TEST_F(RampFixture, TimeBeforeTheStartGivesTheStartingEnd) {
    ramp.StartUp(500);
    now -= 300;
    EXPECT_EQ(0, ramp.Step());
    EXPECT_EQ(0, ramp.value);
    ramp.StartDown(500);
    now -= 0x40000000;
    EXPECT_EQ(0, ramp.Step());
    EXPECT_EQ(256, ramp.value);
}

TEST_F(RampFixture, EaseRunsBetweenItsEndsFastFirst) {
    ramp.StartUp(1000);
    EXPECT_EQ(-5, ramp.Ease(-5, -80));
    EXPECT_EQ(156, ramp.Ease(156, 115));
    int previous = 156;
    for (int t = 0; t <= 1000; t += 50) {
        now = 1000 + t;
        ramp.Step();
        int y = ramp.Ease(156, 115);
        EXPECT_LE(y, previous) << t;
        EXPECT_GE(y, 115) << t;
        previous = y;
        if (t == 500) { // past the middle of the way at the middle of the time
            EXPECT_LT(y, 156 - 41 / 2);
        }
    }
    EXPECT_EQ(115, ramp.Ease(156, 115));
    EXPECT_EQ(-80, ramp.Ease(-5, -80));
    EXPECT_EQ(5, ramp.Ease(-50, 5));
}

// Even with the clamp off, or ends far apart, the eased value stays between the ends.
TEST_F(RampFixture, EaseNeverLeavesItsEnds) {
    ramp.clamp = 0;
    ramp.StartUp(100);
    now -= 100;
    ramp.Step();
    EXPECT_LT(ramp.value, 0);
    EXPECT_EQ(-2000000000, ramp.Ease(-2000000000, 2000000000));
    ramp.StartDown(100);
    now -= 100;
    ramp.Step();
    EXPECT_GT(ramp.value, 256);
    EXPECT_EQ(2000000000, ramp.Ease(-2000000000, 2000000000));
    EXPECT_EQ(-2000000000, ramp.Ease(2000000000, -2000000000));
}

// A ramp of no length is finished at once instead of dividing by zero.
TEST_F(RampFixture, ZeroOrNegativeDurationIsFinished) {
    for (int ms : {0, -5}) {
        ramp.StartUp(ms);
        EXPECT_EQ(1, ramp.Step()) << ms;
        EXPECT_EQ(256, ramp.value) << ms;
    }
}

TEST_F(RampFixture, StopReturnsToIdle) {
    ramp.StartUp(300);
    now += 400;
    EXPECT_EQ(1, ramp.Step());
    RampTimerBase* base = &ramp;
    base->Stop();
    EXPECT_EQ(RampTimer::kIdle, ramp.mode);
    EXPECT_EQ(0, ramp.Step());
    EXPECT_EQ(256, ramp.value);
}

} // namespace
