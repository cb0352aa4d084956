#pragma once

// Elapsed host time as a value from 0 to 256 (or 256 to 0) over a number of milliseconds, and a coordinate
// eased between two ends along a quarter sine. The table scene embeds three (action grid, top bar, prompt);
// it steps each once per tick. The ramp reads TOVOSUtil::GetTimer itself, so its progress does not depend on
// how often it is stepped, and it saturates: hours after its start a finished ramp stays finished.
class RampTimerBase {
public:
    RampTimerBase() : start(0), duration(1) {}
    virtual ~RampTimerBase() {}
    virtual void Stop() {}

    int start;    // timer ms at the start
    int duration; // ms
};

class RampTimer : public RampTimerBase {
public:
    enum { kIdle = 0, kRising = 1, kFalling = 2 };
    enum { kFull = 256 };

    RampTimer() : mode(kIdle), value(0), clamp(1) {}

    // From now, rising from 0 (value 0 at once).
    void StartUp(int ms);
    // From now, falling from 256; the value changes only with the next Step.
    void StartDown(int ms);
    // Recomputes the value from the timer: 1 once the duration has passed, else 0 (and 0 while idle).
    int Step();
    // from at value 0, to at 256, fast at first and slow at the end; never beyond either end.
    int Ease(int from, int to) const;
    // Back to idle; nothing in the table calls it.
    void Stop() override { mode = kIdle; }

    int mode;
    int value; // 0..256 while clamp is set
    int clamp;
};
