#pragma once
#include <cstddef>
#include <vector>

#include "queuedconnection.h"
#include "tovapi.h"

// One end of an in-process pair: what one end sends the other takes in at its next Poll. The host gives the
// client end to the module and the server end to the scripted peer. Closing or releasing one end makes the
// other report the loss in its next Poll; messages already sent are still delivered before that.
class TOV_API LoopbackConnection : public QueuedConnection {
public:
    // Two new ends, each with one reference for the caller. 1 on success.
    static int CreatePair(LoopbackConnection** client, LoopbackConnection** server);

protected:
    int Transmit(unsigned int code, const unsigned char* data, int length) override;
    void Pump() override;
    void Shutdown() override;

private:
    LoopbackConnection();
    ~LoopbackConnection() override;

    LoopbackConnection* other;
    // Sent by the other end, not yet taken in: each message as its code, its length and its bytes, one after
    // the other in one growing buffer, so a send costs no allocation of its own. taken is where the next
    // message starts.
    std::vector<unsigned char> wire;
    size_t taken;
    static const size_t kHeader = sizeof(unsigned int) + sizeof(int);
    int otherGone;
};
