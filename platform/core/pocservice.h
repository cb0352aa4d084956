#pragma once
#include "tovapi.h"
#include "tovobject.h"

class AudioDevice;
class GameConnection;

// Events of the push-to-talk service reach its observer on the host's thread, from inside Poll.
class TOV_API PocObserver {
public:
    virtual int OnPocEvent(int type, int param) = 0;
    virtual ~PocObserver() {}
};

// The host's push-to-talk voice service, a new object for its caller (query (2, 9)), dropped with Release.
class TOV_API PocService : public TOVObject {
public:
    // States the caller acts on.
    enum { kStateIdle = 1, kStateConnecting = 2, kStateTalking = 4 };
    // Event types: the floor is offered (answer with Confirm), the talk ended or failed (answer with Reset),
    // a user talks (param: the first word of the talker's key).
    enum { kEventOffer = 2, kEventEnded = 3, kEventDenied = 7, kEventLost = 8, kEventTimeout = 9,
           kEventUserTalks = 0x1001 };

    virtual void SetObserver(PocObserver* observer) = 0;
    virtual void SetEnabled(int on) = 0;
    virtual int Init(AudioDevice* audio, GameConnection* connection, int timeoutMs, int a, int b) = 0;
    virtual void Poll() = 0;
    virtual int GetState() = 0;
    virtual int Request(int a, int b) = 0;
    virtual int Confirm() = 0;
    virtual int Reset(int a) = 0;
    // Levels in 1/1024 pixel of a bar up to maxPx long.
    virtual int GetLevelA(int maxPx, int rate) = 0;
    virtual int GetLevelB(int maxPx, int rate) = 0;
};
