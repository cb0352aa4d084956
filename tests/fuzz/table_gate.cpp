// Feeds the table's acceptance rule a run of offers, as the connection would over many polls. Each record:
// one byte of scene state (bits: fading in, fading out, top bar, deal, bets to pot, reveal, then "Tick takes
// the queued message"), a 4-byte code, a 1-byte length and that many payload bytes (cut at the end of the
// input).
//
// Checks: a deferral happens only while busy or queued; a channel-0 message with a non-zero code is queued
// whenever the scene is free, whole, behind its code; nothing else ever fills the queue.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzzcheck.h"
#include "tablecodes.h"
#include "tablemessagegate.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TableMessageGate gate;
    size_t at = 0;
    while (at + 6 <= size) {
        uint8_t flags = data[at];
        unsigned int code = (unsigned int)data[at + 1] | (unsigned int)data[at + 2] << 8 |
                            (unsigned int)data[at + 3] << 16 | (unsigned int)data[at + 4] << 24;
        size_t length = data[at + 5];
        at += 6;
        if (length > size - at) length = size - at;
        std::vector<uint8_t> payload(data + at, data + at + length);
        at += length;

        TableBusy busy = {(flags & 1) ? 1 : (flags & 2) ? 4 : 2, (flags >> 2) & 1, (flags >> 3) & 1,
                          (flags >> 4) & 1, (flags >> 5) & 1};
        bool isBusy = (flags & 0x3F) != 0;
        bool wasQueued = gate.HasPending() != 0;
        int before = gate.PendingLength();

        TableGateVerdict v = gate.Offer(busy, code, payload.empty() ? nullptr : payload.data(), (int)length);
        if (isBusy || wasQueued) {
            Check(v == kGateDefer);
            Check(gate.PendingLength() == before);
        } else {
            Check(v != kGateDefer);
            bool queue = ChannelOf(code) == kTableChannel && (code & 0x0FFFFFFFu) != 0;
            Check((v == kGateQueued) == queue);
            if (queue) {
                Check(gate.PendingLength() == (int)length + 4);
                uint32_t head = 0;
                memcpy(&head, gate.PendingData(), 4);
                Check(head == code);
                Check(length == 0 || memcmp(gate.PendingData() + 4, payload.data(), length) == 0);
            } else {
                Check(!gate.HasPending());
            }
        }
        if (flags & 0x40) gate.Clear();
    }
    return 0;
}
