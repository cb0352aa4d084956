#include "queuedconnection.h"

#include <cstdio>

#include "tovdebug.h"
#include "tovosutil.h"

namespace {
// Listeners get a readable pointer even for an empty payload.
const unsigned char kEmptyPayload[4] = {0, 0, 0, 0};
} // namespace

QueuedConnection::QueuedConnection()
    : observer(nullptr), tap(nullptr), queuedBytes(0), closed(0), lost(0), lostReported(0), polling(0),
      dropsUntold(0), dropTracedAt(0), dropTraced(0) {
    for (int i = 0; i < kChannels; ++i)
        listeners[i] = nullptr;
}

QueuedConnection::~QueuedConnection() {}

void QueuedConnection::Register(int channel, ConnectionListener* listener) {
    if (closed || channel < 0 || channel >= kChannels) return;
    listeners[channel] = listener;
}

void QueuedConnection::Unregister(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    listeners[channel] = nullptr;
}

int QueuedConnection::IsRegistered(int channel) {
    if (channel < 0 || channel >= kChannels) return 0;
    return listeners[channel] != nullptr;
}

void QueuedConnection::SetStatusObserver(ConnectionStatusObserver* observer) {
    if (closed) return;
    this->observer = observer;
}

ConnectionStatusObserver* QueuedConnection::GetStatusObserver() {
    return observer;
}

void QueuedConnection::Send(unsigned int code, const void* data, int length) {
    if (closed) return;
    if (length < 0 || length > kMaxPayload || (length > 0 && !data)) {
        char line[128];
        std::snprintf(line, sizeof line, "connection: refused to send 0x%08X with length %d\n", code, length);
        TOVDebug::OutputA(line);
        return;
    }
    if (lost) return;
    if (tap) tap->OnTapMessage(ConnectionTap::kSent, code, data, length);
    if (!Transmit(code, static_cast<const unsigned char*>(data), length)) MarkLost();
}

void QueuedConnection::Arrive(unsigned int code, const unsigned char* data, int length) {
    if (closed) return;
    if (tap) tap->OnTapMessage(ConnectionTap::kReceived, code, data, length);
    Message m;
    m.code = code;
    if (length > 0) m.payload.assign(data, data + length);
    inbound.push_back(std::move(m));
    queuedBytes += length;
}

void QueuedConnection::Poll() {
    if (closed || polling) return;
    // A listener may drop the last reference from inside its call; keep the object alive until we return.
    AddRef();
    polling = 1;
    Pump();
    Deliver();
    // A message held by its listener arrived before the loss: it is offered again before the loss is told.
    if (!closed && lost && !lostReported && observer && inbound.empty()) {
        lostReported = 1;
        observer->OnConnectionStatus(kConnectionLost, 0, 0);
    }
    polling = 0;
    if (closed) {
        inbound.clear();
        queuedBytes = 0;
    }
    Release();
}

void QueuedConnection::Deliver() {
    for (int offered = 0; offered < kPollBudget && !closed && !inbound.empty(); ++offered) {
        Message& m = inbound.front();
        int channel = (int)(m.code >> 28);
        ConnectionListener* listener = listeners[channel];
        if (!listener) {
            NoteDropped(m, channel);
        } else {
            const void* data = m.payload.empty() ? kEmptyPayload : m.payload.data();
            int again = listener->OnConnectionMessage((int)m.code, data, (int)m.payload.size());
            if (closed || again == 1) return;
        }
        queuedBytes -= (int)inbound.front().payload.size();
        inbound.pop_front();
    }
    if (dropsUntold > 0) TellDropped(TOVOSUtil::GetTimer());
}

void QueuedConnection::NoteDropped(const Message& m, int channel) {
    const int now = TOVOSUtil::GetTimer();
    if (dropsUntold == 0 && (!dropTraced || now - dropTracedAt >= kDropTraceMs || now < dropTracedAt)) {
        char line[128];
        std::snprintf(line, sizeof line, "connection: dropped 0x%08X (%d bytes): no listener on channel %d\n",
                      m.code, (int)m.payload.size(), channel);
        TOVDebug::OutputA(line);
        dropTraced = 1;
        dropTracedAt = now;
        return;
    }
    // A room that keeps talking on a channel nobody reads must not flood the trace.
    ++dropsUntold;
}

void QueuedConnection::TellDropped(int now) {
    if (now - dropTracedAt < kDropTraceMs && now >= dropTracedAt) return;
    char line[128];
    std::snprintf(line, sizeof line, "connection: dropped %d more messages with no listener\n", dropsUntold);
    TOVDebug::OutputA(line);
    dropsUntold = 0;
    dropTracedAt = now;
}

void QueuedConnection::Close() {
    if (closed) return;
    closed = 1;
    for (int i = 0; i < kChannels; ++i)
        listeners[i] = nullptr;
    observer = nullptr;
    tap = nullptr;
    Shutdown();
    // A listener inside Poll may still read the message it was given; Poll empties the queue on its way out.
    if (!polling) {
        inbound.clear();
        queuedBytes = 0;
    }
}
