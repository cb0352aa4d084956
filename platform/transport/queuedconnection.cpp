#include "queuedconnection.h"

#include <cstdio>
#include <cstring>

#include "tovdebug.h"
#include "tovosutil.h"

namespace {
// Listeners get a readable pointer even for an empty payload.
const unsigned char kEmptyPayload[4] = {0, 0, 0, 0};

// A queue emptied after a flood gives back its storage beyond this.
enum { kRecordHeader = 8, kKeptQueueBytes = 64 * 1024 };

size_t RecordSize(int length) {
    return kRecordHeader + (((size_t)length + 7) & ~(size_t)7);
}
} // namespace

QueuedConnection::QueuedConnection()
    : observer(nullptr), tap(nullptr), inboundHead(0), queuedCount(0), queuedBytes(0), closed(0), lost(0),
      lostReported(0), polling(0), dropsUntold(0), dropTracedAt(0), dropTraced(0) {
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
    if (length < 0 || (length > 0 && !data)) length = 0;
    if (tap) tap->OnTapMessage(ConnectionTap::kReceived, code, data, length);
    const size_t at = inbound.size();
    inbound.resize(at + RecordSize(length)); // the padding is zeroed, so nothing unset is ever read
    std::memcpy(&inbound[at], &code, 4);
    std::memcpy(&inbound[at + 4], &length, 4);
    if (length > 0) std::memcpy(&inbound[at + kRecordHeader], data, (size_t)length);
    ++queuedCount;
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
    if (!closed && lost && !lostReported && observer && queuedCount == 0) {
        lostReported = 1;
        observer->OnConnectionStatus(kConnectionLost, 0, 0);
    }
    polling = 0;
    if (closed)
        ForgetQueue();
    else
        Compact();
    Release();
}

void QueuedConnection::Deliver() {
    for (int offered = 0; offered < kPollBudget && !closed && queuedCount > 0; ++offered) {
        unsigned int code;
        int length;
        std::memcpy(&code, &inbound[inboundHead], 4);
        std::memcpy(&length, &inbound[inboundHead + 4], 4);
        int channel = (int)(code >> 28);
        ConnectionListener* listener = listeners[channel];
        if (!listener) {
            NoteDropped(code, length, channel);
        } else {
            const void* data = length > 0 ? &inbound[inboundHead + kRecordHeader] : kEmptyPayload;
            int again = listener->OnConnectionMessage((int)code, data, length);
            if (closed || again == 1) return;
        }
        inboundHead += RecordSize(length);
        --queuedCount;
        queuedBytes -= length;
    }
    if (dropsUntold > 0) TellDropped(TOVOSUtil::GetTimer());
}

// Outside delivery only: a listener reads its message where it lies.
void QueuedConnection::Compact() {
    if (queuedCount == 0) {
        ForgetQueue();
    } else if (inboundHead > inbound.size() / 2) {
        inbound.erase(inbound.begin(), inbound.begin() + (std::ptrdiff_t)inboundHead);
        inboundHead = 0;
    }
}

void QueuedConnection::ForgetQueue() {
    if (inbound.capacity() > kKeptQueueBytes)
        std::vector<unsigned char>().swap(inbound);
    else
        inbound.clear(); // keeps its storage for the next messages
    inboundHead = 0;
    queuedCount = 0;
    queuedBytes = 0;
}

void QueuedConnection::NoteDropped(unsigned int code, int length, int channel) {
    const int now = TOVOSUtil::GetTimer();
    if (dropsUntold == 0 && (!dropTraced || now - dropTracedAt >= kDropTraceMs || now < dropTracedAt)) {
        char line[128];
        std::snprintf(line, sizeof line, "connection: dropped 0x%08X (%d bytes): no listener on channel %d\n",
                      code, length, channel);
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
    if (!polling) ForgetQueue();
}
