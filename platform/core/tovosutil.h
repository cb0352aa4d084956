#pragma once
#include "tovapi.h"

typedef int (*TOVClockSource)(void* context);

class TOV_API TOVOSUtil {
public:
    // Milliseconds from a fixed start, increasing: the host's clock. Without a clock source, the monotonic
    // clock in milliseconds from the first call (so 0 then).
    static int GetTimer();
    // The host sets the clock: a virtual one for headless runs, NULL for the monotonic clock.
    static void SetClock(TOVClockSource source, void* context);
    // The next number of the caller's sequence, 0..0x7FFF (never negative), and the seed moves on.
    // Deterministic for a given seed; any seed value is fine. A NULL seed gives 0.
    static int Random(int* seed);
    enum { kRandomMax = 0x7FFF };
};

// Fixed-point quarter sine: angle 0..128 is a quarter turn; 0 gives 0, 128 gives 65536, rising between.
// Angles below 0 give 0 and above 128 give 65536.
TOV_API int tovQSin(int angle);
