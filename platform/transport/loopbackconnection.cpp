#include "loopbackconnection.h"

LoopbackConnection::LoopbackConnection() : other(nullptr), otherGone(0) {}

LoopbackConnection::~LoopbackConnection() {
    Shutdown();
}

int LoopbackConnection::CreatePair(LoopbackConnection** client, LoopbackConnection** server) {
    if (!client || !server) return 0;
    LoopbackConnection* a = new LoopbackConnection();
    LoopbackConnection* b = new LoopbackConnection();
    a->other = b;
    b->other = a;
    *client = a;
    *server = b;
    return 1;
}

int LoopbackConnection::Transmit(unsigned int code, const unsigned char* data, int length) {
    if (!other) return 0;
    Wire w;
    w.code = code;
    if (length > 0) w.payload.assign(data, data + length);
    other->wire.push_back(std::move(w));
    return 1;
}

void LoopbackConnection::Pump() {
    while (!wire.empty() && !IsClosed()) {
        Wire w = std::move(wire.front());
        wire.pop_front();
        Arrive(w.code, w.payload.data(), (int)w.payload.size());
    }
    if (otherGone) MarkLost();
}

void LoopbackConnection::Shutdown() {
    wire.clear();
    if (other) {
        other->other = nullptr;
        other->otherGone = 1;
        other = nullptr;
    }
}
