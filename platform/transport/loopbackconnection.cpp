/*
 * Passes messages between two ends in one process. Transmit appends a record to the peer's wire,
 * and Pump, run from Poll, hands the records to Arrive for queueing. Shutdown unlinks both ends.
 */
#include "loopbackconnection.h"

#include <cstring>

LoopbackConnection::LoopbackConnection() : other(nullptr), taken(0), otherGone(0) {}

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
    if (length < 0) length = 0;
    unsigned char header[kHeader];
    // Native byte order is enough within one process; with 4-byte ints, a 5-byte payload adds 13
    // bytes.
    std::memcpy(header, &code, sizeof code);
    std::memcpy(header + sizeof code, &length, sizeof length);
    std::vector<unsigned char>& to = other->wire;
    to.insert(to.end(), header, header + kHeader);
    if (length > 0) to.insert(to.end(), data, data + length);
    return 1;
}

void LoopbackConnection::Pump() {
    while (taken < wire.size() && !IsClosed()) {
        unsigned int code;
        int length;
        std::memcpy(&code, &wire[taken], sizeof code);
        std::memcpy(&length, &wire[taken + sizeof code], sizeof length);
        size_t at = taken + kHeader;
        // Moves on before Arrive, whose tap may close this end and so reset taken to 0.
        taken = at + (size_t)length;
        Arrive(code, length > 0 ? &wire[at] : nullptr, length);
    }
    if (taken >= wire.size()) {
        wire.clear(); // keeps its capacity for the next sends
        taken = 0;
    } else if (taken > 0) {
        wire.erase(wire.begin(), wire.begin() + (std::ptrdiff_t)taken);
        taken = 0;
    }
    // Comes after the drain, so messages already sent are queued before the loss is marked.
    if (otherGone) MarkLost();
}

void LoopbackConnection::Shutdown() {
    wire.clear();
    taken = 0;
    if (other) {
        // Stops the peer from writing to a deleted end; its wire keeps what this end sent.
        other->other = nullptr;
        other->otherGone = 1;
        other = nullptr;
    }
}
