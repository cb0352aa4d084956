// The table messages: what the connection offers, and applying the queued one, one method per message.
#include "qcbplayui.h"

#include "appdata.h"
#include "card.h"
#include "chippile.h"
#include "duvucnode.h"
#include "duvuwsengine.h"
#include "roomprotocol.h"
#include "tableprotocol.h"
#include "tablerankpageform.h"
#include "tableuser.h"
#include "tovgrid.h"
#include "tovosutil.h"

namespace {

enum { kLabelTicks = 50 };
// Phases 3 and 4 carry no name here, but OnTableState gives them four and five board cards when no
// reveal is running.
enum { kPhaseNone = 0, kPhasePreflop = 1, kPhaseFlop = 2, kPhaseShowdown = 5, kPhaseWaiting = 6 };
enum { kReadyStatusWaiting = 6 };
// Each number serves twice in OnBlinds: as the seat's bet and as the kind of the pile that stands
// for it.
enum { kSmallBlindBet = 2, kBigBlindBet = 5 };
// The distance in x between neighbouring piles of one bet: three piles of seat 0 stand at x 77, 91
// and 105, all at y 200.
enum { kPileStep = 14 };

// Where pile 0 of each display seat's bet stands.
const int kPileOrigin[4][2] = {{77, 200}, {23, 50}, {139, 50}, {139, 125}};

int Now() {
    return TOVOSUtil::GetTimer();
}

void PlacePile(ChipPile* p, int x, int y, int kind) {
    if (!p) return;
    p->x = x;
    p->y = y;
    p->kind = kind;
}

} // namespace

// Returns 1 only when the gate defers the message, and nothing of it has been read or applied
// then. Every other verdict returns 0, a dropped message included. The four kinds handled here act
// at once instead of waiting for ApplyPending.
int PlayUI::OnConnectionMessage(int code, const void* data, int length) {
    // The initialiser is positional, so its order has to follow the members of TableBusy.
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

// Passes 0 as the code because OnTableMessage takes the real one from the data. The gate is
// cleared only after the call, since the data being read belongs to the gate.
void PlayUI::ApplyPending() {
    if (!gate.HasPending()) return;
    OnTableMessage(0, gate.PendingData(), gate.PendingLength());
    gate.Clear();
}

// Dispatches on the code and returns 0 whatever happens. With a positive length the stream is
// loaded first; without one it stays empty and the argument alone picks the handler. A payload too
// short to hold the code is ignored.
int PlayUI::OnTableMessage(int code, const void* data, int length) {
    ByteStream s;
    if (length > 0) {
        // The code is the message's first field; the argument is ignored then.
        LoadRoomPayload(s, data, length);
        // Reading the code also moves the stream past it, so a handler starts at the field that
        // follows.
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
    // Turn and TurnFacingBet share one layout and one handler; the flag is the only difference
    // between them.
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
    // An empty seat has word0 at 0 and is skipped, so an own key that is still empty cannot match
    // it.
    for (int s = 0; s < kSeats; ++s)
        if (appData && seatKeys[s].word0 != 0 && seatKeys[s] == appData->ownKey) k = s;
    return k;
}

// Works in two passes: the records are stored by server seat, then copied to the display seats,
// rotated so that the own seat comes first.
void PlayUI::OnTableSeats(ByteStream& s) {
    TableSeatsMsg m;
    if (ReadTableSeats(s, m) != 0) return; // a cut snapshot changes no seat
    for (int i = 0; i < kSeats; ++i) {
        seatKeys[i] = m.seats[i].key;
        seatNames[i] = m.seats[i].name;
        seatHandsPlayed[i] = m.seats[i].handsPlayed;
        seatAvatars[i] = m.seats[i].avatarPath;
    }
    // With the own key at server seat 2, display seats 0 to 3 take server seats 2, 3, 0 and 1.
    const int k = OwnServerSeat();
    for (int d = 0; d < kSeats; ++d)
        FillSeat(d, (k + d) % kSeats);
    // Has to follow FillSeat, which writes the keys and the hands played that the levels are
    // computed from.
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

// Takes the highest threshold index the hands played reach and adds one: reaching index 2 but
// nothing higher gives level 3. Below every threshold the level is 1. Empty seats keep the level
// they had.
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

// ---- helpers of the hand

TableUser* PlayUI::SeatOf(const UserKey& key) {
    // A negative seat means that nobody at the table has this key, so callers must test the result
    // for null.
    const int seat = FindSeat(key);
    return seat < 0 ? nullptr : lpUsers[seat];
}

void PlayUI::ClearPiles(TableUser* u) {
    if (!u) return;
    for (int i = 0; i < 4; ++i)
        PlacePile(u->chipPiles[i], 0, 0, 0);
}

// Splits a bet into equal piles in a row, so that count times kind gives the bet. Only the listed
// amounts are drawn; for any other, count stays 0 and no pile changes.
void PlayUI::PlaceBetPiles(int seat, int bet) {
    if (seat < 0 || seat >= kSeats || !lpUsers[seat]) return;
    TableUser* u = lpUsers[seat];
    const int x = kPileOrigin[seat][0], y = kPileOrigin[seat][1];
    // The early streets draw small bets in piles of 5 so that the blinds' size shows.
    const int early = phase == 1 || phase == 2;
    int count = 0, kind = 0;
    switch (bet) {
    case 5: count = 1, kind = 5; break;
    case 10: early ? (count = 2, kind = 5) : (count = 1, kind = 10); break;
    case 15: count = 3, kind = 5; break;
    // In phase 1 or 2 a bet of 20 becomes four piles of kind 5, later two of kind 10; for seat 1
    // those two stand at x 23 and 37.
    case 20: early ? (count = 4, kind = 5) : (count = 2, kind = 10); break;
    case 30: count = 3, kind = 10; break;
    case 40: count = 4, kind = 10; break;
    default: break;
    }
    for (int i = 0; i < count; ++i)
        PlacePile(u->chipPiles[i], x + kPileStep * i, y, kind);
}

// Moves pile 0 alone. A negative kind keeps the present one: callers pass -1 just before
// PlaceBetPiles, so that an amount it doesn't list still has its first pile in place.
void PlayUI::PlacePileOrigin(int seat, int kind) {
    if (seat < 0 || seat >= kSeats || !lpUsers[seat]) return;
    ChipPile* p = lpUsers[seat]->chipPiles[0];
    if (!p) return;
    p->x = kPileOrigin[seat][0];
    p->y = kPileOrigin[seat][1];
    if (kind >= 0) p->kind = kind;
}

// The pair chosen decides both captions: strings 1 and 3 with checkPair set, 2 and 4 without. With
// placeNow at 0 the grid is not placed here.
void PlayUI::OfferActionGrid(int checkPair, int dimRaise, int sound, int placeNow) {
    checkLabels = checkPair;
    if (grid) {
        grid->SetItemText(0, GetUiString(checkPair ? 1 : 2));
        grid->SetItemText(1, GetUiString(checkPair ? 3 : 4));
        grid->SetFocused(1);
        grid->DimItem(1, dimRaise ? 1 : 0);
        grid->SetShown(1);
    }
    gridShown = 1;
    // The value runs from 0 to 256 in 300 ms, so a step taken 150 ms from now gives 150 * 256 /
    // 300 = 128.
    actionRamp.StartUp(300);
    actionRamp.Step();
    StartCountdown();
    if (placeNow) PlaceActionGrid();
    if (sound) PlaySound(kSoundOwnTurn);
}

void PlayUI::WithdrawActionGrid() {
    if (grid) {
        grid->SetFocused(0);
        grid->SetItemIndex(0);
        grid->SetShown(0);
    }
    gridShown = 0;
}

// Leaves boardShown alone; callers set that count themselves.
void PlayUI::ShowBoardCard(int i, int code) {
    Card* c = board[i];
    if (!c) return;
    c->SetCode(code);
    c->SetShown(1);
    c->SetImageSet(0);
    c->SetFace(Card::kFaceUp);
}

void PlayUI::AddHiddenCards(TableUser* u) {
    for (int i = 0; i < 2; ++i) {
        // The result is used as the number of cards now held, so the new card sits one below it: 1
        // means index 0. With 0 or less no face is set.
        const int held = u->AddHoleCard(Card::kHiddenCode);
        if (held > 0) SetHoleFace(u, held - 1, Card::kFaceBack);
    }
}

// Ignores a null seat, an index outside 0 and 1 and a missing card, which lets OnShowdown call it
// without knowing whether the winner is seated.
void PlayUI::SetHoleFace(TableUser* u, int index, int face) {
    if (u && index >= 0 && index < 2 && u->holeCards[index]) u->holeCards[index]->SetFace(face);
}

// ---- channel 0

void PlayUI::OnPlayerReady(ByteStream& s) {
    PlayerReadyMsg m;
    // Only a negative result stops the message here, while OnTableSeats refuses anything but 0.
    if (ReadPlayerReady(s, m, phase) < 0) return;
    const int seat = FindSeat(m.key);
    if (seat < 0) return;
    TableUser* u = lpUsers[seat];
    u->SetState(TableUser::kStateReady);
    // OnHandOver raises promptShown and OnHandStart lowers it, so the cards of a finished hand
    // stay while the prompt is up.
    if (!promptShown) u->ClearHoleCards();
    u->chips = m.chips;
    if (!m.hasStatus) return;
    // The waiting status resets the table only when it concerns display seat 0; from another seat
    // it leaves phase, board and pot as they are.
    if (m.status == kReadyStatusWaiting && seat == 0) {
        phase = kPhaseWaiting;
        boardShown = 0;
        pot = 0;
        amount = 0;
        revealCardX = revealCardY = 0;
    }
    // winnerSeat is negative when there is no seated winner, and seat is never negative here, so
    // the two cannot match by accident.
    if (seat == 0 || seat == winnerSeat) potChips[0] = potChips[1] = potChips[2] = 0;
}

// Clears the last hand before it deals the new one: ClearHoleCards has to run before any
// AddHoleCard, or old cards would still be held.
void PlayUI::OnHandStart(ByteStream& s) {
    HandStartMsg m;
    if (ReadHandStart(s, m) < 0) return;
    phase = kPhasePreflop;
    potChips[0] = potChips[1] = potChips[2] = 0;
    pot = amount = splitPot = readySent = promptShown = 0;
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        if (!u) continue;
        if (u->key.word0 != 0) {
            u->SetState(TableUser::kStateInHand);
            u->bet = 0;
            u->dealtShown = 0;
            u->ClearHoleCards();
            u->splitWinner = 0;
            u->SetHandResult(0);
        }
        // Runs for unoccupied seats too, so that no pile stays behind where a player has left.
        ClearPiles(u);
    }
    RestartStayLimit();
    if (TableUser* own = lpUsers[0]) {
        for (int i = 0; i < 2; ++i) {
            own->AddHoleCard(m.hole[i]);
            SetHoleFace(own, i, Card::kFaceUp);
        }
    }
    dealRunning = 1;
    dealSteps = 8;
    dealLast = Now();
    for (int i = 0; i < kBoardCards; ++i)
        ShowBoardCard(i, m.board[i]);
    // All five board cards are set already, but none counts as shown yet. OnNewStreet later starts
    // a reveal without setting any codes, so it depends on the ones set here.
    boardShown = 0;
    // Starts at 1 because display seat 0 has just been given its real cards.
    for (int d = 1; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        if (u && u->key.word0 != 0) AddHiddenCards(u);
    }
    PlaySound(kSoundNewHand);
}

// Sets the faces in layers, each overriding the one before: every shown hand, then the winner's
// pair, then the cards picked by index, then the split winners. Reordering these steps changes
// which cards end up with which face.
void PlayUI::OnShowdown(ByteStream& s) {
    ShowdownMsg m;
    if (ReadShowdown(s, m) < 0) return;
    RestartStayLimit();
    revealRunning = 0;
    actor = UserKey();
    phase = m.phase;
    pot = m.pot;
    handCategory = m.handCategory;
    SplitChips(pot);
    for (int i = 0; i < m.shown.GetSize(); ++i) {
        const ShownHand& h = *m.shown.GetAt(i);
        TableUser* u = SeatOf(h.key);
        if (!u) continue;
        u->ClearHoleCards();
        u->AddHoleCard(h.card1);
        u->AddHoleCard(h.card2);
        SetHoleFace(u, 0, Card::kFaceAlt);
        SetHoleFace(u, 1, Card::kFaceAlt);
    }
    winnerSeat = FindSeat(m.winner);
    potFlightSteps = 32;
    potFlightLast = Now();
    TableUser* winner = winnerSeat < 0 ? nullptr : lpUsers[winnerSeat];
    SetHoleFace(winner, 0, Card::kFaceUp);
    SetHoleFace(winner, 1, Card::kFaceUp);
    const int indices[2] = {m.index1, m.index2};
    // Indices 0 and 1 mean the winner's hole cards, 2 to 6 the board shifted by two: 1 and 4 mark
    // the second hole card and board[2]. Other values mark nothing.
    for (int index : indices) {
        if (index == 0 || index == 1)
            SetHoleFace(winner, index, Card::kFaceAlt);
        else if (index >= 2 && index <= 6 && board[index - 2])
            board[index - 2]->SetFace(Card::kFaceAlt);
    }
    if (m.splitCount > 1) {
        // Replaces the split made from the whole pot with one share. The division is whole, so 100
        // among three gives 33 and the remainder is not shown.
        SplitChips(pot / m.splitCount);
        splitPot = 1;
        // Undoes the marks made on the board for the single winner.
        for (int i = 0; i < kBoardCards; ++i)
            if (board[i]) board[i]->SetFace(Card::kFaceUp);
        for (int i = 0; i < m.split.GetSize(); ++i) {
            const SplitWinner& w = *m.split.GetAt(i);
            TableUser* u = SeatOf(w.key);
            if (!u) continue;
            u->splitWinner = 1;
            SetHoleFace(u, 0, Card::kFaceUp);
            SetHoleFace(u, 1, Card::kFaceUp);
            const int own[2] = {w.indexA, w.indexB};
            // Indices above 1 are passed over, so in a split the board keeps one face throughout.
            for (int index : own)
                if (index == 0 || index == 1) SetHoleFace(u, index, Card::kFaceAlt);
        }
    }
    for (int d = 0; d < kSeats; ++d)
        if (lpUsers[d]) lpUsers[d]->SetState(TableUser::kStateAfterHand);
    // Must come last, since both calls of SplitChips work from the pot.
    pot = 0;
}

void PlayUI::OnHandOver(ByteStream& s) {
    HandOverMsg m;
    if (ReadHandOver(s, m) < 0) return;
    RestartStayLimit();
    phase = m.phase;
    winnerSeat = FindSeat(m.winner);
    WithdrawActionGrid();
    resultSoundDelay = 8;
    // While this is set, OnPlayerReady keeps the hole cards; the next OnHandStart resets it.
    promptShown = 1;
    StartPromptRamp();
    actor = UserKey();
    revealRunning = 0;
    countdown = 0;
    countdownLast = 0;
    for (int d = 0; d < kSeats; ++d)
        if (lpUsers[d] && lpUsers[d]->key.word0 != 0) lpUsers[d]->SetState(TableUser::kStateAfterHand);
}

// Overwrites the chips of the seats named; a key not at the table is skipped, and seats not named
// keep their count.
void PlayUI::OnChipCounts(ByteStream& s) {
    ChipCountsMsg m;
    if (ReadChipCounts(s, m) < 0) return;
    for (int i = 0; i < m.seats.GetSize(); ++i) {
        const SeatChips& c = *m.seats.GetAt(i);
        if (TableUser* u = SeatOf(c.key)) u->chips = c.chips;
    }
}

void PlayUI::OnHandResults(ByteStream& s) {
    HandResultsMsg m;
    if (ReadHandResults(s, m) < 0) return;
    for (int i = 0; i < m.results.GetSize(); ++i) {
        const SeatResult& r = *m.results.GetAt(i);
        if (TableUser* u = SeatOf(r.key)) {
            u->SetHandResult(r.result);
            u->total = r.total;
        }
    }
}

void PlayUI::OnBlinds(ByteStream& s) {
    BlindsMsg m;
    if (ReadBlinds(s, m) < 0) return;
    dealer = m.dealer;
    const int small = FindSeat(m.smallBlind);
    if (small >= 0) {
        lpUsers[small]->bet = kSmallBlindBet;
        PlacePileOrigin(small, kSmallBlindBet);
    }
    const int big = FindSeat(m.bigBlind);
    if (big >= 0) {
        lpUsers[big]->bet = kBigBlindBet;
        PlacePileOrigin(big, kBigBlindBet);
    }
    actor = m.firstToAct;
    // Matters when the blinds arrive without a hand start before them: OnTurn and PlaceBetPiles
    // both choose by phase. A phase already set is kept.
    if (phase == kPhaseNone) phase = kPhasePreflop;
    if (IsOwnTurn()) OfferActionGrid(0, 0, 1, 1);
}

void PlayUI::OnTurn(ByteStream& s, int facingBet) {
    TurnMsg m;
    if (ReadTurn(s, m) < 0) return;
    actor = m.actor;
    amount = m.amount;
    pot = m.pot;
    // Comes before the test for the own turn, because the last player's bet has to be updated
    // whoever acts next.
    if (TableUser* prev = SeatOf(m.previousActor)) prev->bet = m.previousBet;
    if (!IsOwnTurn()) return;
    // Before the flop there is a blind to match, so plain Turn gets the same labels as
    // TurnFacingBet. Item 1 is dimmed from the third raise on: a count of 2 leaves it bright, 3
    // dims it.
    if (facingBet || phase == kPhasePreflop)
        OfferActionGrid(0, m.raiseCount >= 3, 1, 1);
    else
        OfferActionGrid(1, 0, 0, 1);
}

void PlayUI::OnTurnOpen(ByteStream& s) {
    TurnOpenMsg m;
    if (ReadTurnOpen(s, m) < 0) return;
    actor = m.actor;
    // The grid slides in from the next tick on.
    if (IsOwnTurn()) OfferActionGrid(1, 0, 1, 0);
}

void PlayUI::OnRoundClosed(ByteStream& s) {
    (void)s;
    // An empty key leaves no seat with the turn while the bets move to the pot.
    actor = UserKey();
    StartBetsToPot();
}

void PlayUI::OnNewStreet(ByteStream& s) {
    NewStreetMsg m;
    if (ReadNewStreet(s, m) < 0) return;
    phase = m.phase;
    pot = m.pot;
    SplitChips(pot);
    // The phase has already changed, but the new cards still count as hidden. This flag tells
    // OnTableState so, and it is among the busy flags given to the gate.
    revealRunning = 1;
    revealSteps = 16;
    revealLast = Now();
}

void PlayUI::OnPlayerAction(ByteStream& s) {
    PlayerActionMsg m;
    if (ReadPlayerAction(s, m) < 0) return;
    // Set even when the acting key isn't at the table; everything further down needs a seat.
    amount = m.amount;
    const int seat = FindSeat(m.key);
    if (seat < 0) return;
    TableUser* u = lpUsers[seat];
    u->bet = m.amount;
    PlacePileOrigin(seat, -1);
    PlaceBetPiles(seat, m.amount);
    // An action outside 0 to 4 still updates the bet and the piles, but gets no label and no
    // sound.
    if (m.action < kActionCheck || m.action > kActionFold) return;
    // Shifted by one so that 0 can mean no label, as OnPlayerLeft sets it: check gives 1 and fold
    // 5.
    u->actionLabel = m.action + 1;
    u->actionLabelTicks = kLabelTicks;
    switch (m.action) {
    case kActionFold:
        u->ClearHoleCards();
        PlaySound(kSoundFold);
        break;
    case kActionBet:
        break;
    default:
        PlaySound(kSoundAction);
        break;
    }
}

// Rebuilds the table from one message. The phase is stored first because the board count and
// PlaceBetPiles depend on it.
void PlayUI::OnTableState(ByteStream& s) {
    TableStateMsg m;
    if (ReadTableState(s, m) < 0) return;
    topBarRamp.StartUp(900);
    topBarBusy = 1;
    topBarRamp.Step();
    topBarY = topBarRamp.Ease(-5, -80);
    phase = m.phase;
    // The board count of the street; one card less while a reveal still runs.
    const int running = revealRunning ? 1 : 0;
    // Phase 3 gives four cards, or three while a reveal is running. An unknown phase keeps the
    // present count.
    switch (phase) {
    case 0:
    case 1:
    case 5:
    case 6:
        boardShown = 0;
        break;
    case 2:
        boardShown = running ? 0 : 3;
        break;
    case 3:
        boardShown = running ? 3 : 4;
        break;
    case 4:
        boardShown = running ? 4 : 5;
        break;
    default:
        break;
    }
    pot = m.pot;
    SplitChips(pot);
    amount = m.amount;
    actor = m.actor;
    for (int i = 0; i < kBoardCards; ++i)
        ShowBoardCard(i, m.board[i]);
    for (int i = 0; i < m.bets.GetSize(); ++i) {
        const SeatBet& b = *m.bets.GetAt(i);
        const int seat = FindSeat(b.key);
        if (seat < 0) continue;
        TableUser* u = lpUsers[seat];
        AddHiddenCards(u);
        u->dealtShown = 2;
        u->bet = b.bet;
        PlacePileOrigin(seat, -1);
        PlaceBetPiles(seat, b.bet);
    }
    // These phases have no open bets, so the bets, piles and cards just set are wiped again on
    // every seat. This has to stay after the loop over the bets.
    if (phase == kPhaseShowdown || phase == kPhaseWaiting) {
        for (int d = 0; d < kSeats; ++d) {
            TableUser* u = lpUsers[d];
            if (!u) continue;
            u->bet = 0;
            ClearPiles(u);
            u->ClearHoleCards();
        }
        potChips[0] = potChips[1] = potChips[2] = 0;
    }
    // Mode 1 starts the move of the bets to the pot, mode 2 answers with an empty BoardShown, and
    // any other value does neither.
    if (m.mode == 1)
        StartBetsToPot();
    else if (m.mode == 2)
        SendEmpty(BoardShown);
}

void PlayUI::OnDealerSet(ByteStream& s) {
    DealerSetMsg m;
    if (ReadDealerSet(s, m) < 0) return;
    dealer = m.dealer;
}

void PlayUI::OnTableChat(ByteStream& s) {
    TableChatMsg m;
    if (ReadTableChat(s, m) < 0) return;
    TableUser* u = SeatOf(m.sender);
    // The name the message carries is the sending client's claim; a seated sender is shown as seated.
    TOVString name = u ? u->name : m.senderName;
    if (name.GetLength() > kTableChatNameMax) name = name.Left(kTableChatNameMax);
    TOVString text = m.text;
    TOVString line;
    if (m.kind == kChatTyped) {
        line = name + u": " + text;
    } else if (m.kind >= kChatPresetFirst && m.kind <= kChatPresetLast) {
        // Preset kinds 1 to 4 become strings 14 to 17, so the text sent along is not used for
        // them.
        text = GetUiString(13 + m.kind);
        line = name + u": " + text;
    } else if (m.kind == kChatQuit) {
        text = TOVString(u"Sys msg: ") + name + u" has quit!";
        line = text;
    }
    // An unknown kind leaves the line empty and adds nothing to the log, though a seated sender
    // still gets the bubble.
    if (line.GetLength() > 0) AddChatLine(line);
    if (u) {
        u->bubbleText = text;
        u->bubbleTime = Now();
    }
}

void PlayUI::OnRanking(ByteStream& s) {
    // Only an open rank page takes the ranking (the table itself never opens one).
    DUVUCNode* root = engine ? engine->GetRootNode() : nullptr;
    DUVUCNode* node = root ? root->FindNode(kRankPageType) : nullptr;
    if (!node || node->GetKind() != DUVUCNode::KindForm) return;
    RankingMsg m;
    if (ReadRanking(s, m) < 0) return;
    TableRankPageForm* form = static_cast<TableRankPageForm*>(node);
    const TableUser* own = SeatOf(appData ? appData->ownKey : UserKey());
    int ownRow = 0, rows = 0;
    for (; rows < m.rows.GetSize() && rows < TableRankPageForm::kMaxRows; ++rows) {
        const RankingRow& r = *m.rows.GetAt(rows);
        form->rankValues[rows] = r.value;
        form->rankNames[rows] = r.name;
        // The own row arrives with a marker instead of a value, and the seat supplies the chips
        // and the name. Without an own seat the row stays as received and ownRow remains 0.
        if (r.value == kOwnRankRow && own) {
            form->rankValues[rows] = own->chips;
            form->rankNames[rows] = own->name;
            ownRow = rows;
        }
    }
    // The rows stored, not the count announced: the form walks its rows by this number.
    form->rowCount = rows;
    form->firstRank = m.firstRank;
    form->SetRanking(ownRow);
}

// ---- channel 14, applied as the messages arrive

void PlayUI::OnPlayerLeft(ByteStream& s) {
    PlayerLeftMsg m;
    if (ReadPlayerLeft(s, m) < 0) return;
    // Empties the display seat only; the arrays kept by server seat change with the next snapshot.
    const int seat = FindSeat(m.key);
    if (seat < 0) return;
    TableUser* u = lpUsers[seat];
    u->key = UserKey();
    u->SetState(TableUser::kStateAfterHand);
    u->name = TOVString();
    u->seated = 0;
    if (u->GetHoleCardCount() > 0) u->ClearHoleCards();
    u->splitWinner = 0;
    u->chips = 0;
    u->bet = 0;
    u->actionLabel = 0;
    u->actionLabelTicks = 0;
    ClearPiles(u);
}

void PlayUI::OnBlockedBy(ByteStream& s) {
    BlockedByMsg m;
    if (ReadBlockedBy(s, m) != 0 || !appData) return;
    // A negative index means that no entry was added, and the key is dropped then.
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
    // A ping without bytes is answered with a null pointer and length 0, so a negative length
    // never reaches Send.
    if (c) c->Send(Pong, length > 0 ? data : nullptr, length > 0 ? length : 0);
}
