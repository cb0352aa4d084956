#pragma once
#include "bytestream.h"

// The table's rule for what the connection offers (the scene's OnConnectionMessage): defer while the scene
// fades, while a message is queued or while an animation shows an earlier message's state; queue one
// channel-0 message; hand the four channel-14 messages the table knows to the scene at once; drop the rest.
//
// The scene owns one gate and asks it for a verdict with a snapshot of its state:
//
//   TableBusy busy = {state, topBarBusy, dealRunning, betsToPotRunning, revealRunning};
//   switch (gate.Offer(busy, code, data, length)) {
//   case kGateDefer: return 1;           // offered again on a later poll, order kept
//   case kGatePlayerLeft: ...            // apply now (PlayerLeft, BlockedBy, UnblockedBy, Ping)
//   default: return 0;                   // queued or dropped
//   }
//
// Tick applies the queued message, [int32 code][payload], with OnTableMessage(0, gate.PendingData(),
// gate.PendingLength()) and then calls Clear.
struct TableBusy {
    int sceneState; // 1 fading in, 4 fading out
    int topBarBusy;
    int dealRunning;
    int betsToPotRunning;
    int revealRunning;
};

enum TableGateVerdict {
    kGateDefer,       // answer 1
    kGateQueued,      // a channel-0 message waits for Tick
    kGatePlayerLeft,  // channel 14, to be applied now
    kGateBlockedBy,
    kGateUnblockedBy,
    kGatePing,
    kGateDropped      // consumed and ignored
};

class TableMessageGate {
public:
    TableMessageGate() : pendingLength(0) {}
    TableMessageGate(const TableMessageGate&) = delete;
    TableMessageGate& operator=(const TableMessageGate&) = delete;

    // A negative length or a payload without data is taken as empty; a channel-0 message that cannot be
    // copied whole is dropped rather than queued cut.
    TableGateVerdict Offer(const TableBusy& busy, unsigned int code, const void* data, int length);

    int HasPending() const { return pendingLength != 0; }
    // Byte length of the queued message including its code; 0 when nothing is queued.
    int PendingLength() const { return pendingLength; }
    const unsigned char* PendingData() const { return pending.GetData(); }
    void Clear() {
        pending.Reset();
        pendingLength = 0;
    }

private:
    ByteStream pending;
    int pendingLength;
};
