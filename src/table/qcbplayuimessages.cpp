// The table messages: what the connection offers, and applying the queued one, one method per message.
#include "qcbplayui.h"

#include "appdata.h"
#include "roomprotocol.h"
#include "tableprotocol.h"
#include "tableuser.h"

int PlayUI::OnConnectionMessage(int code, const void* data, int length) {
    const TableBusy busy = {state, topBarBusy, dealRunning, betsToPotRunning, revealRunning};
    const unsigned int ucode = (unsigned int)code;
    ByteStream s;
    switch (gate.Offer(busy, ucode, data, length)) {
    case kGateDefer:
        return 1;
    case kGatePlayerLeft:
        LoadRoomPayload(s, data, length);
        OnPlayerLeft(s);
        break;
    case kGateBlockedBy:
        LoadRoomPayload(s, data, length);
        OnBlockedBy(s);
        break;
    case kGateUnblockedBy:
        LoadRoomPayload(s, data, length);
        OnUnblockedBy(s);
        break;
    case kGatePing:
        OnPing(data, length);
        break;
    default: // queued for the next Tick, or dropped
        break;
    }
    return 0;
}

void PlayUI::ApplyPending() {
    if (!gate.HasPending()) return;
    OnTableMessage(0, gate.PendingData(), gate.PendingLength());
    gate.Clear();
}

int PlayUI::OnTableMessage(int code, const void* data, int length) {
    ByteStream s;
    if (length > 0) {
        // The code is the message's first field; the argument is ignored then.
        LoadRoomPayload(s, data, length);
        code = s.ReadInt();
        if (s.IsOverrun()) return 0;
    }
    switch ((unsigned int)code) {
    case PlayerReady:
        OnPlayerReady(s);
        break;
    case HandStart:
        OnHandStart(s);
        break;
    case TableSeats:
        OnTableSeats(s);
        break;
    case Showdown:
        OnShowdown(s);
        break;
    case HandOver:
        OnHandOver(s);
        break;
    case ChipCounts:
        OnChipCounts(s);
        break;
    case Blinds:
        OnBlinds(s);
        break;
    case Turn:
        OnTurn(s, 0);
        break;
    case TurnFacingBet:
        OnTurn(s, 1);
        break;
    case TurnOpen:
        OnTurnOpen(s);
        break;
    case RoundClosed:
        OnRoundClosed(s);
        break;
    case NewStreet:
        OnNewStreet(s);
        break;
    case PlayerAction:
        OnPlayerAction(s);
        break;
    case TableState:
        OnTableState(s);
        break;
    case DealerSet:
        OnDealerSet(s);
        break;
    case TableChat:
        OnTableChat(s);
        break;
    case Ranking:
        OnRanking(s);
        break;
    case HandResults:
        OnHandResults(s);
        break;
    default: // not a table message: ignored
        break;
    }
    return 0;
}

// ---- the seat snapshot

int PlayUI::OwnServerSeat() const {
    // The last server seat holding the own key; seat 0 when none does.
    int k = 0;
    for (int s = 0; s < kSeats; ++s)
        if (appData && seatKeys[s].word0 != 0 && seatKeys[s] == appData->ownKey) k = s;
    return k;
}

void PlayUI::OnTableSeats(ByteStream& s) {
    TableSeatsMsg m;
    if (ReadTableSeats(s, m) != 0) return; // a cut snapshot changes no seat
    for (int i = 0; i < kSeats; ++i) {
        seatKeys[i] = m.seats[i].key;
        seatNames[i] = m.seats[i].name;
        seatHandsPlayed[i] = m.seats[i].handsPlayed;
        seatAvatars[i] = m.seats[i].avatarPath;
    }
    const int k = OwnServerSeat();
    for (int d = 0; d < kSeats; ++d)
        FillSeat(d, (k + d) % kSeats);
    UpdateLevels();
    seatsArrived = 1;
}

void PlayUI::FillSeat(int d, int s) {
    TableUser* u = lpUsers[d];
    if (!u) return;
    // Chips, bets, cards and seat states stay: the snapshot names who sits where, nothing more.
    if (seatKeys[s].word0 == 0) {
        u->key = UserKey();
        u->name = TOVString();
        u->avatarPath = TOVString();
        u->seated = 0;
        u->handsPlayed = 0;
        return;
    }
    u->key = seatKeys[s];
    u->name = seatNames[s];
    u->handsPlayed = seatHandsPlayed[s];
    u->avatarPath = seatAvatars[s];
    u->seated = TableUser::kSeatedFromSnapshot;
}

int PlayUI::UpdateLevels() {
    if (!appData) return 0;
    for (TableUser* u : lpUsers) {
        if (!u || u->key.word0 == 0) continue;
        int level = 1;
        for (int k = AppData::kLevelCount - 1; k >= 0; --k)
            if (u->handsPlayed >= appData->levelThresholds[k]) {
                level = k + 1;
                break;
            }
        u->level = level;
    }
    return 0;
}

// ---- the other table messages

void PlayUI::OnPlayerReady(ByteStream& s) {
    (void)s;
}

void PlayUI::OnHandStart(ByteStream& s) {
    (void)s;
}

void PlayUI::OnShowdown(ByteStream& s) {
    (void)s;
}

void PlayUI::OnHandOver(ByteStream& s) {
    (void)s;
}

void PlayUI::OnChipCounts(ByteStream& s) {
    (void)s;
}

void PlayUI::OnBlinds(ByteStream& s) {
    (void)s;
}

void PlayUI::OnTurn(ByteStream& s, int facingBet) {
    (void)s;
    (void)facingBet;
}

void PlayUI::OnTurnOpen(ByteStream& s) {
    (void)s;
}

void PlayUI::OnRoundClosed(ByteStream& s) {
    (void)s;
}

void PlayUI::OnNewStreet(ByteStream& s) {
    (void)s;
}

void PlayUI::OnPlayerAction(ByteStream& s) {
    (void)s;
}

void PlayUI::OnTableState(ByteStream& s) {
    (void)s;
}

void PlayUI::OnDealerSet(ByteStream& s) {
    (void)s;
}

void PlayUI::OnTableChat(ByteStream& s) {
    (void)s;
}

void PlayUI::OnRanking(ByteStream& s) {
    (void)s;
}

void PlayUI::OnHandResults(ByteStream& s) {
    (void)s;
}

void PlayUI::OnPlayerLeft(ByteStream& s) {
    (void)s;
}

void PlayUI::OnBlockedBy(ByteStream& s) {
    BlockedByMsg m;
    if (ReadBlockedBy(s, m) != 0 || !appData) return;
    const int i = appData->blockedBy.Add();
    if (i >= 0) appData->blockedBy[i] = m.key;
}

void PlayUI::OnUnblockedBy(ByteStream& s) {
    UnblockedByMsg m;
    if (ReadUnblockedBy(s, m) == 0 && appData) appData->RemoveBlockedBy(m.key);
}

void PlayUI::OnPing(const void* data, int length) {
    // The echo carries the same bytes back.
    GameConnection* c = appData ? appData->connection : nullptr;
    if (c) c->Send(Pong, length > 0 ? data : nullptr, length > 0 ? length : 0);
}
