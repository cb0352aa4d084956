#pragma once
#include <cstddef>
#include <vector>

#include "connectiontap.h"
#include "gameconnection.h"
#include "tovapi.h"

// What every connection shares: the channel table, the queue of arrived messages and their delivery in Poll.
//
// Poll takes what the transport has, then offers the queued messages in arrival order to the listener of
// channel code >> 28. A listener answering 1 stops delivery; the same message comes first in the next Poll.
// A message for a channel without a listener is dropped with a trace line: no later listener is promised,
// and holding it would block every message behind it. A lost transport is reported to the status observer
// once (kConnectionLost), from inside Poll, once the messages that arrived before the loss are consumed (one
// held by its listener is offered again first); while no observer is set the report waits. Nothing is ever
// delivered outside Poll. One Poll offers at most kPollBudget messages: a flood of small messages is spread
// over many frames instead of stalling one, and what is left waits in order as a held message does.
class TOV_API QueuedConnection : public GameConnection {
public:
    enum { kChannels = 16, kMaxPayload = 65536, kPollBudget = 256 };
    // Messages dropped for want of a listener are told at most once a second (the host's clock).
    enum { kDropTraceMs = 1000 };

    void Register(int channel, ConnectionListener* listener) override;
    void Unregister(int channel) override;
    int IsRegistered(int channel) override;
    void SetStatusObserver(ConnectionStatusObserver* observer) override;
    ConnectionStatusObserver* GetStatusObserver() override;
    void Send(unsigned int code, const void* data, int length) override;
    void Poll() override;
    // Stops everything: no more sends, deliveries or reports; listeners, observer and tap are forgotten.
    void Close() override;
    void Free() override { Close(); }
    // Every transport is made with new by its own Create.
    void Releasei() override { delete this; }

    // NULL removes it. The tap must stay valid until it is removed or the connection is closed.
    void SetTap(ConnectionTap* tap) { this->tap = tap; }
    int IsClosed() const { return closed; }
    // 1 once the transport is lost (closed by the other side, failed, or refused a frame).
    int IsLost() const { return lost; }
    // Messages taken in and not yet consumed.
    int GetQueuedCount() const { return queuedCount; }

protected:
    QueuedConnection();
    ~QueuedConnection() override;

    // Hands one message to the transport. 0 when the transport is gone.
    virtual int Transmit(unsigned int code, const unsigned char* data, int length) = 0;
    // Moves what the transport has received into the queue with Arrive; notes a loss with MarkLost.
    virtual void Pump() = 0;
    // Ends the transport.
    virtual void Shutdown() = 0;

    void Arrive(unsigned int code, const unsigned char* data, int length);
    void MarkLost() { lost = 1; }
    int GetQueuedBytes() const { return queuedBytes; }

private:
    void Deliver();
    void Compact();
    void ForgetQueue();
    void NoteDropped(unsigned int code, int length, int channel);
    void TellDropped(int now);

    ConnectionListener* listeners[kChannels];
    ConnectionStatusObserver* observer;
    ConnectionTap* tap;
    // Arrived messages one after the other in one buffer, each as code, length and payload padded to 8
    // bytes: a flood of small messages costs no allocation each. Consumed ones end before inboundHead.
    std::vector<unsigned char> inbound;
    size_t inboundHead;
    int queuedCount;
    int queuedBytes;
    int closed;
    int lost;
    int lostReported;
    int polling;
    int dropsUntold; // dropped since the last trace line
    int dropTracedAt;
    int dropTraced;
};
