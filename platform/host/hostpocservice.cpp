#include "hostpocservice.h"

#include <new>

HostPocService* HostPocService::Create() {
    return new (std::nothrow) HostPocService();
}

HostPocService::HostPocService()
    : observer(nullptr), state(kStateIdle), enabled(0), offerPending(0), inits(0), polls(0), talkPolls(0) {}

int HostPocService::Init(AudioDevice*, GameConnection*, int, int, int) {
    ++inits;
    state = kStateIdle;
    return 0;
}

void HostPocService::SetEnabled(int on) {
    enabled = on ? 1 : 0;
    if (!enabled) Reset(0);
}

int HostPocService::Request(int, int) {
    if (!enabled || state != kStateIdle) return 0;
    state = kStateConnecting;
    offerPending = 1;
    return 1;
}

int HostPocService::Confirm() {
    if (state != kStateConnecting) return 0;
    state = kStateTalking;
    talkPolls = 0;
    return 1;
}

int HostPocService::Reset(int) {
    state = kStateIdle;
    offerPending = 0;
    talkPolls = 0;
    return 1;
}

void HostPocService::Poll() {
    ++polls;
    if (state == kStateTalking) ++talkPolls;
    if (!offerPending) return;
    offerPending = 0;
    // The observer may answer from inside the call (Confirm), so the flag is cleared first.
    if (observer) observer->OnPocEvent(kEventOffer, 0);
}

int HostPocService::Level(int maxPx, int rate, int channel) const {
    if (state != kStateTalking || maxPx <= 0) return 0;
    // A level that rises and falls over the polls, the two channels out of step: 0..maxPx in 1/1024 px.
    const int period = rate > 1 ? rate : 2;
    const int phase = (talkPolls + channel * period / 2) % period;
    const int half = period / 2;
    const int up = phase <= half ? phase : period - phase;
    return (int)((long long)maxPx * 1024 * up / (half > 0 ? half : 1));
}
