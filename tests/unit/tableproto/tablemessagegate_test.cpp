// The table's acceptance rule: what the connection's offer becomes for each state of the scene.
#include <cstring>

#include <gtest/gtest.h>

#include "roomprotocol.h"
#include "tablecodes.h"
#include "tablemessagegate.h"

namespace {

// Scene state 2 with the four running flags at zero: top bar, deal, bets to pot and board reveal,
// in that order. One nonzero flag is enough to turn an offer into kGateDefer.
const TableBusy kIdle = {2, 0, 0, 0, 0};

TEST(TableMessageGate, VerdictByStateAndCode) {
    const uint8_t payload[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The scene is judged before the code: Ping gives kGatePing when idle but kGateDefer in state
    // 4. After that the top four bits of the code choose the channel, so 0xE0000000 counts as a
    // room code and 0x30000001 as channel 3.
    struct Case {
        const char* name;
        TableBusy busy;
        unsigned int code;
        TableGateVerdict want;
    } cases[] = {
        {"idle, channel 0", kIdle, TurnOpen, kGateQueued},
        {"fading in", {1, 0, 0, 0, 0}, TurnOpen, kGateDefer},
        {"fading out", {4, 0, 0, 0, 0}, TurnOpen, kGateDefer},
        {"state 3 plays", {3, 0, 0, 0, 0}, TurnOpen, kGateQueued},
        {"top bar moving", {2, 1, 0, 0, 0}, TurnOpen, kGateDefer},
        {"dealing", {2, 0, 1, 0, 0}, TurnOpen, kGateDefer},
        {"bets to pot", {2, 0, 0, 1, 0}, TurnOpen, kGateDefer},
        {"board reveal", {2, 0, 0, 0, 1}, TurnOpen, kGateDefer},
        {"fading defers the room too", {4, 0, 0, 0, 0}, Ping, kGateDefer},
        {"dealing defers the room too", {2, 0, 1, 0, 0}, PlayerLeft, kGateDefer},
        {"channel 0 with low bits 0", kIdle, 0x00000000u, kGateDropped},
        {"unknown channel-0 code is queued", kIdle, 0x0000BEEFu, kGateQueued},
        {"PlayerLeft", kIdle, PlayerLeft, kGatePlayerLeft},
        {"BlockedBy", kIdle, BlockedBy, kGateBlockedBy},
        {"UnblockedBy", kIdle, UnblockedBy, kGateUnblockedBy},
        {"Ping", kIdle, Ping, kGatePing},
        {"other room message", kIdle, UserEntered, kGateDropped},
        {"room code with low bits 0", kIdle, 0xE0000000u, kGateDropped},
        {"channel 15", kIdle, 0xF0000001u, kGateDropped},
        {"channel 3", kIdle, 0x30000001u, kGateDropped},
    };
    for (const Case& c : cases) {
        // A fresh gate for each row, since a message left pending by one row would defer the next.
        TableMessageGate gate;
        EXPECT_EQ(c.want, gate.Offer(c.busy, c.code, payload, sizeof payload)) << c.name;
        // Only a queued verdict may leave bytes behind; after a deferred, dropped or room verdict
        // the gate must still be empty.
        EXPECT_EQ(c.want == kGateQueued, gate.HasPending() != 0) << c.name;
    }
}

TEST(TableMessageGate, QueuesTheCodeThenThePayload) {
    TableMessageGate gate;
    const uint8_t payload[] = {9, 0, 0, 0, 0xAA};
    ASSERT_EQ(kGateQueued, gate.Offer(kIdle, NewStreet, payload, 5));
    ASSERT_EQ(9, gate.PendingLength());
    // The code goes first as four bytes, lowest first: 1E 00 01 00 is 0x0001001E. The five payload
    // bytes follow unchanged, hence the length of 9.
    const uint8_t want[] = {0x1E, 0x00, 0x01, 0x00, 9, 0, 0, 0, 0xAA};
    EXPECT_EQ(0, memcmp(want, gate.PendingData(), 9));
}

// One message waits at a time: the next is deferred, not lost, until Tick has taken the first.
TEST(TableMessageGate, QueueOfOneDefersTheNextUntilCleared) {
    TableMessageGate gate;
    const uint8_t first[] = {1, 0, 0, 0};
    const uint8_t second[] = {2, 0, 0, 0, 3, 0, 0, 0};
    ASSERT_EQ(kGateQueued, gate.Offer(kIdle, DealerSet, first, 4));
    EXPECT_EQ(kGateDefer, gate.Offer(kIdle, NewStreet, second, 8));
    // Ping is not queued itself, yet it too has to wait while a message is pending.
    EXPECT_EQ(kGateDefer, gate.Offer(kIdle, Ping, second, 8));
    // Still 4 code bytes plus the 4 of the first payload, so the deferred offers overwrote
    // nothing.
    EXPECT_EQ(8, gate.PendingLength());
    EXPECT_EQ((uint8_t)0x21, gate.PendingData()[0]);
    gate.Clear();
    EXPECT_EQ(0, gate.PendingLength());
    ASSERT_EQ(kGateQueued, gate.Offer(kIdle, NewStreet, second, 8));
    EXPECT_EQ(12, gate.PendingLength());
    EXPECT_EQ((uint8_t)0x1E, gate.PendingData()[0]);
    // Byte 8 is payload byte 4, after the 4 code bytes.
    EXPECT_EQ(3, gate.PendingData()[8]);
}

TEST(TableMessageGate, EmptyNegativeOrMissingPayloadQueuesTheCodeAlone) {
    const uint8_t payload[] = {1, 2, 3, 4};
    struct Case {
        // A null pointer with length 4 must not be read, and a negative length counts as no
        // payload.
        const void* data;
        int length;
    } cases[] = {{payload, 0}, {payload, -4}, {nullptr, 4}, {nullptr, 0}};
    for (const Case& c : cases) {
        TableMessageGate gate;
        ASSERT_EQ(kGateQueued, gate.Offer(kIdle, RoundClosed, c.data, c.length));
        EXPECT_EQ(4, gate.PendingLength()) << c.length;
    }
}

} // namespace
