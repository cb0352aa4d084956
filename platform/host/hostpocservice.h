#pragma once
#include "pocservice.h"
#include "tovapi.h"

// The headless host's push-to-talk service. It carries no voice; it moves through the states a real one
// does: Request takes it from idle to connecting, the next Poll offers the floor (event 2), Confirm makes it
// talk with levels that change on every Poll, and Reset (or a disabled service) brings it back to idle.
// Events reach the observer only from inside Poll.
class TOV_API HostPocService : public PocService {
public:
    static HostPocService* Create(); // NULL when it cannot be allocated

    void Free() override { observer = nullptr; }
    TOV_DEFAULT_RELEASEI

    void SetObserver(PocObserver* o) override { observer = o; }
    void SetEnabled(int on) override;
    int Init(AudioDevice* audio, GameConnection* connection, int timeoutMs, int a, int b) override;
    void Poll() override;
    int GetState() override { return state; }
    int Request(int a, int b) override;
    int Confirm() override;
    int Reset(int a) override;
    int GetLevelA(int maxPx, int rate) override { return Level(maxPx, rate, 0); }
    int GetLevelB(int maxPx, int rate) override { return Level(maxPx, rate, 1); }

    // For tests and the runner: what was called.
    int GetInitCount() const { return inits; }
    int IsEnabled() const { return enabled; }
    int GetPolls() const { return polls; }

protected:
    HostPocService();
    ~HostPocService() override {}

private:
    int Level(int maxPx, int rate, int channel) const;

    PocObserver* observer;
    int state;
    int enabled;
    int offerPending;
    int inits;
    int polls;
    int talkPolls;
};
