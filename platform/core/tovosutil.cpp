/*
 * Gives the core its clock, a pseudo-random step and a fixed-point sine. GetTimer asks the clock
 * source set through SetClock, and falls back to the system's monotonic clock, counted from the
 * first such call. The clock state is plain file-level data without a lock, whereas Random keeps
 * its state in the caller's seed and tovQSin reads a constant table.
 */
#include "tovosutil.h"

#include <ctime>

namespace {
// Plain data only: nothing here needs a constructor at load time.
TOVClockSource clockSource = nullptr;
void* clockContext = nullptr;
bool monotonicStarted = false;
long long monotonicStart = 0;

long long MonotonicMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// 65536 * sin(i * pi / 256) for i = 0..128, a quarter turn.
const int kQuarterSine[129] = {
    0,     804,   1608,  2412,  3216,  4019,  4821,  5623,  6424,  7224,  8022,  8820,  9616,  10411, 11204,
    11996, 12785, 13573, 14359, 15143, 15924, 16703, 17479, 18253, 19024, 19792, 20557, 21320, 22078, 22834,
    23586, 24335, 25080, 25821, 26558, 27291, 28020, 28745, 29466, 30182, 30893, 31600, 32303, 33000, 33692,
    34380, 35062, 35738, 36410, 37076, 37736, 38391, 39040, 39683, 40320, 40951, 41576, 42194, 42806, 43412,
    44011, 44604, 45190, 45769, 46341, 46906, 47464, 48015, 48559, 49095, 49624, 50146, 50660, 51166, 51665,
    52156, 52639, 53114, 53581, 54040, 54491, 54934, 55368, 55794, 56212, 56621, 57022, 57414, 57798, 58172,
    58538, 58896, 59244, 59583, 59914, 60235, 60547, 60851, 61145, 61429, 61705, 61971, 62228, 62476, 62714,
    62943, 63162, 63372, 63572, 63763, 63944, 64115, 64277, 64429, 64571, 64704, 64827, 64940, 65043, 65137,
    65220, 65294, 65358, 65413, 65457, 65492, 65516, 65531, 65536,
};
} // namespace

int TOVOSUtil::GetTimer() {
    if (clockSource) return clockSource(clockContext);
    long long now = MonotonicMs();
    if (!monotonicStarted) {
        monotonicStarted = true;
        monotonicStart = now;
    }
    // The mask keeps the result non-negative: after 2^31 ms, about 24.8 days, it starts again from
    // 0.
    return (int)((now - monotonicStart) & 0x7FFFFFFF);
}

void TOVOSUtil::SetClock(TOVClockSource source, void* context) {
    clockSource = source;
    clockContext = source ? context : nullptr;
}

int TOVOSUtil::Random(int* seed) {
    if (!seed) return 0;
    // A linear congruential step in unsigned arithmetic (no signed overflow), keeping the better high bits.
    unsigned s = (unsigned)*seed * 1103515245u + 12345u;
    *seed = (int)s;
    // Seed 1 becomes 1103527590, whose high half 16838 is returned.
    return (int)((s >> 16) & 0x7FFF);
}

int tovQSin(int angle) {
    if (angle <= 0) return 0;
    // Both clamps keep the index inside the 129 entries; angle 64, an eighth of a turn, gives
    // 46341.
    if (angle >= 128) return 65536;
    return kQuarterSine[angle];
}
