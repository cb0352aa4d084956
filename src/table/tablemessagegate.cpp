/*
 * Sorts each offered connection message into a verdict and holds at most one table message at a
 * time. Offer first defers while the scene is busy or a message is waiting, then goes by channel:
 * a table message is copied behind its code into the pending stream, and a room message only
 * yields a verdict. After queueing, further offers are deferred until Clear is called.
 */
#include "tablemessagegate.h"

#include "roomprotocol.h"
#include "tablecodes.h"

namespace {

int Busy(const TableBusy& b) {
    return b.sceneState == 1 || b.sceneState == 4 || b.topBarBusy || b.dealRunning || b.betsToPotRunning ||
           b.revealRunning;
}

TableGateVerdict RoomVerdict(unsigned int code) {
    switch (code) {
    case PlayerLeft:
        return kGatePlayerLeft;
    case BlockedBy:
        return kGateBlockedBy;
    case UnblockedBy:
        return kGateUnblockedBy;
    case Ping:
        return kGatePing;
    default:
        return kGateDropped;
    }
}

} // namespace

TableGateVerdict TableMessageGate::Offer(const TableBusy& busy, unsigned int code, const void* data,
                                         int length) {
    // Deferred messages keep their order, and none is applied while an animation still shows the state an
    // earlier one produced.
    if (Busy(busy) || pendingLength != 0) return kGateDefer;
    if (length < 0 || !data) length = 0;
    switch (ChannelOf(code)) {
    case kTableChannel:
        if ((code & 0x0FFFFFFFu) == 0) return kGateDropped;
        pending.Reset();
        pending.WriteInt((int)code);
        pending.Append(data, length, 0);
        if (pending.IsFailed()) {
            pending.Reset();
            return kGateDropped;
        }
        // The code takes 4 bytes, so a 12-byte payload gives 16. An empty payload still gives 4,
        // which keeps HasPending true for it.
        pendingLength = length + 4;
        return kGateQueued;
    case kRoomChannel:
        return RoomVerdict(code);
    default:
        return kGateDropped;
    }
}
