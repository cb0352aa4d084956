#pragma once
#include "cardcombinations.h"
#include "gameconnection.h"
#include "scenebase.h"
#include "tovstring.h"
#include "userkey.h"

class AppData;
class Card;
class TableMessageListener;
class TOVFont;
struct ChipPile;

// A seat record: everything the table shows about one of its four seats. The scene keeps four in lpUsers by
// display seat (0 the own user, a LocalTableUser; 1..3 BotTableUser, whatever the name says) and reads and
// writes the fields directly; the record itself only keeps its hole cards and its state. It carries the scene
// and listener operations of its bases, but the table calls only SetState and drops it with Release; the
// key map, the think countdown and the payload copy are dormant. Create returns NULL when a card or pile
// cannot be made.
class TableUser : public SceneBase, public ConnectionListener {
public:
    enum { kLocal = 1, kBot = 2, kRemote = 3 };                         // userType
    enum { kStateAfterHand = 1, kStateReady = 2, kStateInHand = 3 };    // state
    enum { kSeatedFromSnapshot = 2 };                                   // seated
    enum { kHoleCards = 2, kChipPiles = 4 };
    enum { kHandEntries = CardCombinations::kMaxEntries, kHandEntryInts = CardCombinations::kEntryInts };

    // Every seat class: Free releases the hole cards, deletes the piles, then releases the spare card; Init
    // only takes the engine's canvas.
    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(AppInfo* info) override { (void)info; }
    int Init(TOVEngine* engine, SceneBase* owner) override;
    void Render() override {}

    // The plain record stores nothing; the three seat classes store the state.
    virtual int SetState(int newState) { return (void)newState, 0; }

    // Puts the code into the first empty hole card (lowest first), shown, image set 0, face down; the new
    // count, or 0 when two are held or none is empty.
    int AddHoleCard(int code);
    // Both hole cards code 0 and face up (shown and image set stay); holeCount 0.
    int ClearHoleCards();
    int GetHoleCardCount() const { return holeCount; }
    void SetHandResult(int result) { handResult = result; }
    int GetHandResult() const { return handResult; }
    int GetRankValue() const { return rankValue; }

    // 1 when every card and pile was made.
    int IsWhole() const;
    int HeldCount() const { return holeCount < 0 ? 0 : holeCount > kHoleCards ? kHoleCards : holeCount; }
    // Dormant card-list operations over the held cards (the first holeCount hole cards).
    // Takes the card object itself (holding a reference) into the first hole card of code 0, dropping the
    // card that stood there; the new count, 0 when two are held or none is empty.
    int PutCard(Card* card);
    // The code, with suit and rank calculated from it whatever it is (code 0 gives suit 0 and rank 0).
    void SetCardCode(Card* card, int code);
    // Exchanges code, suit and rank of hole cards i and j through the spare card; indices outside 0..1 do
    // nothing.
    void SwapHoleCards(int i, int j);
    // Removes every held card of that code: the later ones move down by assignment, the freed last position
    // gets code 0, not shown, mark 0, and holeCount drops by one per card removed.
    void RemoveCardCode(int code);
    void RemoveCard(Card* card);

    // The held cards are the first holeCount hole cards.
    // 1 when a held card has code 13 x suit + rank.
    int HasCard(int suit, int rank) const;
    // Orders the held cards (CardCombinations::Sort: 2 groups by suit, 3 by rank, else only sorts), then
    // clears the mark of both hole cards.
    int SortHand(int mode);
    // Fills handMemory with the combinations of the held cards (CardCombinations::Enumerate).
    void EnumerateCombinations();

    AppData* appData;
    TableMessageListener* listener;
    int handResult;
    int rankValue;
    int holeCount;
    int splitWinner;
    int talkOn;
    int talkTime;
    UserKey key; // word0 != 0: the seat is occupied
    TOVString name;
    int state;
    int stage;
    int userType;
    int seated;
    Card* holeCards[kHoleCards];
    Card* spareCard;
    ChipPile* chipPiles[kChipPiles];
    int dealtShown;
    int chips;
    int total;
    int bet;
    int actionLabel; // action + 1, 0 none
    int actionLabelTicks;
    TOVString bubbleText; // one space when there is no text
    int bubbleTime;       // 0: no bubble
    int level;
    int handsPlayed;
    TOVString avatarPath;
    int handMemory[kHandEntries][kHandEntryInts];

protected:
    TableUser(TableMessageListener* listener, AppData* appData);
    ~TableUser() override {}

    void ResetHand();
};

// What the three seat classes share: they store the state; a tick, a key or a message does nothing unless
// the class says otherwise.
class SeatTableUser : public TableUser {
public:
    int SetState(int newState) override {
        state = newState;
        return 0;
    }
    int OnConnectionMessage(int code, const void* data, int length) override {
        return (void)code, (void)data, (void)length, 0;
    }

protected:
    SeatTableUser(TableMessageListener* listener, AppData* appData) : TableUser(listener, appData) {}
};

// The local and the bot seat: the font they were made with and the dormant payload copy.
class PayloadTableUser : public SeatTableUser {
public:
    // A code with low bits 0 keeps at most kPendingBytes of the payload.
    int OnConnectionMessage(int code, const void* data, int length) override;

    enum { kPendingBytes = 200 };
    TOVFont* font;
    int pendingLength;
    unsigned char pendingData[kPendingBytes];

protected:
    PayloadTableUser(TableMessageListener* listener, TOVFont* font, AppData* appData);
};

class LocalTableUser : public PayloadTableUser {
public:
    static LocalTableUser* Create(TableMessageListener* listener, TOVFont* font, AppData* appData);

    // Bot mode, in a hand, at stage 7: counts the think time down.
    int Update(int tick) override;
    // The key map: a first press of select or an arrow tells the listener a table code; release re-arms.
    int HandleMsg(unsigned int msg, unsigned int param) override;

    enum { kKeys = 7 };
    int keyHeld[kKeys]; // keys 1..7
    int thinkCountdown;

private:
    LocalTableUser(TableMessageListener* listener, TOVFont* font, AppData* appData);
};

class BotTableUser : public PayloadTableUser {
public:
    static BotTableUser* Create(TableMessageListener* listener, TOVFont* font, AppData* appData);

private:
    BotTableUser(TableMessageListener* listener, TOVFont* font, AppData* appData);
};

// Never created by the table.
class RemoteTableUser : public SeatTableUser {
public:
    static RemoteTableUser* Create(TableMessageListener* listener, void* link, AppData* appData);

    void* link;

private:
    RemoteTableUser(TableMessageListener* listener, void* link, AppData* appData);
};
