/*
 * Builds and changes the seat records of the table: two hole cards, a spare card and four chip
 * piles each, beside plain fields. A record is handed out by a static Create, and only when its
 * cards and piles were all made, so most card methods use the pointers without a check. A hole
 * card is empty when its code is 0, while holeCount tells how many are held, so the two have to
 * change together. The seat classes add small handlers for payloads, ticks and keys, and of these
 * only the key handler calls the listener.
 */
#include "tableuser.h"

#include <new>

#include "appdata.h"
#include "card.h"
#include "chippile.h"
#include "tablecodes.h"
#include "tablemessagelistener.h"
#include "tovengine.h"
#include "tovmem.h"

namespace {

// Table codes of the dormant key map, by key 1..7 (0: the key sends nothing).
const unsigned int kKeyCodes[LocalTableUser::kKeys] = {SeatKeySelect, 0, 0, SeatKeyUp, SeatKeyDown, SeatKeyLeft,
                                                       SeatKeyRight};

// Drops a record whose cards or piles could not all be made.
template <class T> T* Whole(T* user) {
    // A null from the nothrow new passes straight through. An incomplete record goes through
    // Release because the destructor frees no cards or piles; that is the work of Free, which
    // copes with the null ones.
    if (user && !user->IsWhole()) {
        user->Release();
        return nullptr;
    }
    return user;
}

} // namespace

// The constructor cannot report a failure, so a card or pile that was not made stays null here and
// Whole rejects the record afterwards.
TableUser::TableUser(TableMessageListener* listener_, AppData* appData_)
    : appData(appData_), listener(listener_), handResult(0), rankValue(0), holeCount(0), splitWinner(0),
      talkOn(0), talkTime(0), name(u""), state(kStateAfterHand), stage(0), userType(0), seated(0),
      spareCard(nullptr), dealtShown(0), chips(0), total(0), bet(0), actionLabel(0), actionLabelTicks(0),
      bubbleText(u" "), bubbleTime(0), level(0), handsPlayed(0), avatarPath(u"") {
    for (int i = 0; i < kHoleCards; ++i)
        holeCards[i] = Card::Create();
    for (int i = 0; i < kChipPiles; ++i)
        chipPiles[i] = ChipPile::Create();
    spareCard = Card::Create();
    TOVMem::Zero(handMemory, (int)sizeof handMemory);
    ResetHand();
}

int TableUser::IsWhole() const {
    for (int i = 0; i < kHoleCards; ++i)
        if (!holeCards[i]) return 0;
    for (int i = 0; i < kChipPiles; ++i)
        if (!chipPiles[i]) return 0;
    return spareCard != nullptr;
}

// Total, bet, rankValue, name, state and the seat's key are left as they are. The null check is
// needed because the constructor calls this before anyone has asked IsWhole.
void TableUser::ResetHand() {
    handResult = 0;
    holeCount = 0;
    dealtShown = 0;
    stage = 0;
    chips = 0;
    bubbleText = u" ";
    bubbleTime = 0;
    level = 0;
    handsPlayed = 0;
    for (Card* c : holeCards) {
        if (!c) continue;
        c->SetImageSet(1);
        c->SetCode(0);
        c->SetShown(0);
        c->SetFace(Card::kFaceUp);
        c->SetMark(0);
    }
}

// The loops take the pointers by reference so that each is nulled after its release, and a second
// call finds nothing left to free.
void TableUser::Free() {
    for (Card*& c : holeCards) {
        if (c) c->Release();
        c = nullptr;
    }
    for (ChipPile*& p : chipPiles) {
        delete p;
        p = nullptr;
    }
    if (spareCard) spareCard->Release();
    spareCard = nullptr;
}

int TableUser::Init(TOVEngine* engine, SceneBase* newOwner) {
    (void)newOwner;
    canvas = engine ? engine->GetCanvas() : nullptr;
    return 0;
}

// The empty place is found by code 0, not by holeCount, so a gap in front is filled first.
int TableUser::AddHoleCard(int code) {
    if (holeCount >= kHoleCards) return 0;
    for (Card* c : holeCards) {
        if (c->GetCode() != 0) continue;
        c->SetCode(code);
        c->SetShown(1);
        c->SetImageSet(0);
        c->SetFace(Card::kFaceBack);
        return ++holeCount;
    }
    return 0;
}

int TableUser::ClearHoleCards() {
    for (Card* c : holeCards) {
        c->SetCode(0);
        c->SetFace(Card::kFaceUp);
    }
    holeCount = 0;
    return 0;
}

int TableUser::PutCard(Card* card) {
    if (!card || holeCount >= kHoleCards) return 0;
    for (Card*& slot : holeCards) {
        if (slot->GetCode() != 0) continue;
        // The card already stands in this place, so it is counted without taking a second
        // reference.
        if (slot == card) return ++holeCount;
        // The record takes its own reference, which Free gives back later, and drops the one it
        // had on the replaced card.
        card->AddRef();
        slot->Release();
        slot = card;
        return ++holeCount;
    }
    return 0;
}

void TableUser::SetCardCode(Card* card, int code) {
    if (!card) return;
    // The code goes in first because suit and rank are calculated from it.
    card->SetCode(code);
    card->SetSuit(card->CalcSuit());
    card->SetRank(card->CalcRank());
}

// Only the three values move. The card objects keep their places, and with them their shown flag,
// face, image set and mark. With i equal to j the values come back unchanged.
void TableUser::SwapHoleCards(int i, int j) {
    if (i < 0 || j < 0 || i >= kHoleCards || j >= kHoleCards) return;
    Card* a = holeCards[i];
    Card* b = holeCards[j];
    spareCard->SetCode(a->GetCode());
    spareCard->SetSuit(a->GetSuit());
    spareCard->SetRank(a->GetRank());
    a->SetCode(b->GetCode());
    a->SetSuit(b->GetSuit());
    a->SetRank(b->GetRank());
    b->SetCode(spareCard->GetCode());
    b->SetSuit(spareCard->GetSuit());
    b->SetRank(spareCard->GetRank());
}

// With codes 5 and 9 held, removing 5 copies the second card over the first, empties the second
// and leaves held at 1. The index stays at 0, so the 9 that moved in is tested as well.
void TableUser::RemoveCardCode(int code) {
    int held = HeldCount();
    for (int i = 0; i < held;) {
        if (holeCards[i]->GetCode() != code) {
            ++i;
            continue;
        }
        // Card contents are assigned, not pointers, so each place keeps its own object and
        // reference.
        for (int k = i; k + 1 < held; ++k)
            *holeCards[k] = *holeCards[k + 1];
        Card* last = holeCards[held - 1];
        last->SetCode(0);
        last->SetShown(0);
        last->SetMark(0);
        --held;
        --holeCount;
    }
}

// Works by code, not by object: the given card need not be one of the held ones, and a held
// duplicate of its code goes too.
void TableUser::RemoveCard(Card* card) {
    if (card) RemoveCardCode(card->GetCode());
}

int TableUser::HasCard(int suit, int rank) const {
    return CardCombinations::Has(holeCards, HeldCount(), suit, rank);
}

int TableUser::SortHand(int mode) {
    CardCombinations::Sort(holeCards, HeldCount(), mode);
    for (Card* c : holeCards)
        c->SetMark(0);
    return 0;
}

void TableUser::EnumerateCombinations() {
    CardCombinations::Enumerate(holeCards, HeldCount(), handMemory);
}

PayloadTableUser::PayloadTableUser(TableMessageListener* listener_, TOVFont* font_, AppData* appData_)
    : SeatTableUser(listener_, appData_), font(font_), pendingLength(0) {
    TOVMem::Zero(pendingData, kPendingBytes);
}

// Only the low 28 bits are tested, so 0x10000000 is taken and 0xF0000001 is ignored. A payload of
// 250 bytes is kept as its first 200; null data or a negative length stores length 0 and leaves
// the old bytes in place.
int PayloadTableUser::OnConnectionMessage(int code, const void* data, int n) {
    if (((unsigned int)code & 0x0FFFFFFFu) != 0) return 0;
    // The buffer is fixed: a longer payload keeps its first kPendingBytes.
    if (n < 0 || !data) n = 0;
    if (n > kPendingBytes) n = kPendingBytes;
    if (n > 0) TOVMem::Copy(pendingData, data, n);
    pendingLength = n;
    return 0;
}

LocalTableUser::LocalTableUser(TableMessageListener* listener_, TOVFont* font_, AppData* appData_)
    : PayloadTableUser(listener_, font_, appData_), thinkCountdown(0) {
    userType = kLocal;
    for (int& k : keyHeld)
        k = 0;
    // Without application data or outside bot mode the countdown stays 0, and Update then leaves
    // it alone.
    if (appData && appData->botMode) thinkCountdown = appData->botSettings[AppData::kBotPlayMinThinkTime];
}

LocalTableUser* LocalTableUser::Create(TableMessageListener* listener, TOVFont* font, AppData* appData) {
    return Whole(new (std::nothrow) LocalTableUser(listener, font, appData));
}

int LocalTableUser::Update(int tick) {
    (void)tick;
    if (!appData || !appData->botMode || state != kStateInHand || stage != 7) return 0;
    // The think time's end has no action of its own.
    --thinkCountdown;
    return 0;
}

int LocalTableUser::HandleMsg(unsigned int msg, unsigned int param) {
    // Keys outside 1..7 have no held flag.
    if (param < 1 || param > (unsigned int)kKeys) return 0;
    // Key 4 uses flag 3 and sends SeatKeyUp. The flag lets a held key send its code once until the
    // release; keys 2 and 3 are tracked too but have code 0 and send nothing.
    int& held = keyHeld[param - 1];
    if (msg == KeyPress && !held) {
        held = 1;
        unsigned int code = kKeyCodes[param - 1];
        if (code && listener) listener->OnTableMessage((int)code, nullptr, 0);
    } else if (msg == KeyRelease) {
        held = 0;
    }
    return 0;
}

BotTableUser::BotTableUser(TableMessageListener* listener_, TOVFont* font_, AppData* appData_)
    : PayloadTableUser(listener_, font_, appData_) {
    userType = kBot;
}

BotTableUser* BotTableUser::Create(TableMessageListener* listener, TOVFont* font, AppData* appData) {
    return Whole(new (std::nothrow) BotTableUser(listener, font, appData));
}

RemoteTableUser::RemoteTableUser(TableMessageListener* listener_, void* link_, AppData* appData_)
    : SeatTableUser(listener_, appData_), link(link_) {
    userType = kRemote;
}

RemoteTableUser* RemoteTableUser::Create(TableMessageListener* listener, void* link, AppData* appData) {
    return Whole(new (std::nothrow) RemoteTableUser(listener, link, appData));
}
