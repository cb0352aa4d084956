#pragma once
#include "tovapi.h"

typedef int (*TOVClockSource)(void* context);

class TOV_API TOVOSUtil {
public:
    // Milliseconds from a fixed start, increasing: the host's clock.
    static int GetTimer();
    // The host sets the clock: a virtual one for headless runs, NULL for the monotonic clock.
    static void SetClock(TOVClockSource source, void* context);
    // The next number of the caller's sequence; never negative. Deterministic for a given seed.
    static int Random(int* seed);
};

// Fixed-point quarter sine: 0 gives 0, 128 gives 65536.
TOV_API int tovQSin(int angle);
