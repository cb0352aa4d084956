#pragma once
#include "tovapi.h"
#include "tovobject.h"

// Status reported to the status observer when the connection is lost (the same number as a key press).
enum { kConnectionLost = 0x80000002 };

class TOV_API ConnectionListener {
public:
    // 0: consumed. 1: offer the same message again (delivery stops for this Poll and resumes with it).
    virtual int OnConnectionMessage(int code, const void* data, int length) = 0;
    virtual ~ConnectionListener() {}
};

class TOV_API ConnectionStatusObserver {
public:
    virtual int OnConnectionStatus(int status, int, int) = 0;
    virtual ~ConnectionStatusObserver() {}
};

// The host's connection to the game server. The channel of a message is code >> 28. Listeners and the status
// observer are called only from inside Poll.
class TOV_API GameConnection : public TOVObject {
public:
    virtual void Register(int channel, ConnectionListener* listener) = 0;
    virtual void Unregister(int channel) = 0;
    virtual int IsRegistered(int channel) = 0;
    virtual void SetStatusObserver(ConnectionStatusObserver* observer) = 0;
    virtual ConnectionStatusObserver* GetStatusObserver() = 0;
    virtual void Send(unsigned int code, const void* data, int length) = 0;
    virtual void Poll() = 0;
    virtual void Close() = 0;
};
