#include "ramptimer.h"

#include "tovosutil.h"

void RampTimer::StartUp(int ms) {
    start = TOVOSUtil::GetTimer();
    duration = ms;
    mode = kRising;
    value = 0;
}

void RampTimer::StartDown(int ms) {
    start = TOVOSUtil::GetTimer();
    duration = ms;
    mode = kFalling;
}

int RampTimer::Step() {
    if (mode == kIdle) return 0;
    // 64-bit and saturated: (elapsed << 8) overflows 32 bits after about 2.3 hours.
    long long elapsed = (long long)TOVOSUtil::GetTimer() - start;
    long long raw;
    if (duration <= 0 || elapsed >= duration)
        raw = kFull;
    else
        raw = elapsed * kFull / duration; // truncates toward zero; negative before the start
    if (raw < -kFull) raw = -kFull;
    int done = raw >= kFull;
    int v = (int)raw;
    if (mode == kFalling) v = kFull - v;
    if (clamp) v = v <= 0 ? 0 : v >= kFull ? kFull : v;
    value = v;
    return done;
}

int RampTimer::Ease(int from, int to) const {
    long long span = (long long)to - from;
    long long moved = span * tovQSin(value >> 1);
    // An arithmetic shift: toward minus infinity, as the eased ends rely on.
    return (int)(from + (moved >> 16));
}
