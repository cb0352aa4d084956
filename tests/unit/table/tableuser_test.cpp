// Seat records through their life: construction, hole cards, state, the dormant key map and payload copy,
// and Free in its order.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "appdata.h"
#include "card.h"
#include "chippile.h"
#include "scenebase.h"
#include "tablecodes.h"
#include "tablemessagelistener.h"
#include "tableuser.h"

namespace {

// Stores each message in arrival order and answers 0. Only the data pointer is stored, not the
// bytes behind it, so a test may compare the address but should not read through it once the
// sender's buffer is gone.
struct RecordingListener : TableMessageListener {
    struct Call {
        int code;
        const void* data;
        int length;
    };
    std::vector<Call> calls;
    int OnTableMessage(int code, const void* data, int length) override {
        calls.push_back({code, data, length});
        return 0;
    }
};

// Records point at both members, so a test must release its records before its body ends.
// GoogleTest builds a new fixture for each test, so bot settings and recorded calls do not carry
// over.
struct SeatFixture : ::testing::Test {
    AppData data;
    RecordingListener listener;
};

TEST_F(SeatFixture, NewRecordsStartEmptyAtStateOne) {
    TableUser* users[] = {LocalTableUser::Create(&listener, nullptr, &data),
                          BotTableUser::Create(&listener, nullptr, &data),
                          RemoteTableUser::Create(&listener, nullptr, &data)};
    // Runs parallel to the users array; reordering one means reordering the other.
    const int types[] = {TableUser::kLocal, TableUser::kBot, TableUser::kRemote};
    for (int i = 0; i < 3; ++i) {
        TableUser* u = users[i];
        ASSERT_NE(nullptr, u);
        EXPECT_EQ(1, u->GetRefCount());
        EXPECT_EQ(types[i], u->userType);
        EXPECT_EQ(&listener, u->listener);
        EXPECT_EQ(&data, u->appData);
        EXPECT_EQ(TableUser::kStateAfterHand, u->state);
        EXPECT_EQ(0, u->key.word0);
        EXPECT_EQ(0, u->seated);
        EXPECT_EQ(0, u->level);
        EXPECT_EQ(0, u->holeCount);
        // The bubble starts as a single space, while the name and avatar path start empty.
        EXPECT_TRUE(u->bubbleText == u" ");
        EXPECT_EQ(0, u->name.GetLength());
        EXPECT_EQ(0, u->avatarPath.GetLength());
        for (Card* c : u->holeCards) {
            EXPECT_EQ(1, c->GetImageSet()); // set 1 while not shown
            EXPECT_EQ(0, c->GetCode());
            EXPECT_EQ(0, c->IsShown());
            EXPECT_EQ(Card::kFaceUp, c->GetFace());
        }
        ASSERT_NE(nullptr, u->spareCard);
        for (ChipPile* p : u->chipPiles)
            EXPECT_EQ(0, p->kind);
        // OR keeps every set bit, so 0 proves that all values are 0; a plain sum could cancel, as
        // 5 and -5 do.
        int sum = 0;
        for (auto& entry : u->handMemory)
            for (int v : entry)
                sum |= v;
        EXPECT_EQ(0, sum);
        u->Release();
    }
}

TEST_F(SeatFixture, HoleCardsFillLowestFirstAndClearKeepsThemShown) {
    TableUser* u = BotTableUser::Create(&listener, nullptr, &data);
    // The result is the new number of held cards, or 0 when no card is free. The failed third add
    // leaves the count at 2.
    EXPECT_EQ(1, u->AddHoleCard(40));
    EXPECT_EQ(2, u->AddHoleCard(13));
    EXPECT_EQ(0, u->AddHoleCard(7));
    EXPECT_EQ(2, u->GetHoleCardCount());
    EXPECT_EQ(40, u->holeCards[0]->GetCode());
    // Each suit spans 13 codes: 40 is 3 * 13 + 1, hence suit 3, rank 1.
    EXPECT_EQ(3, u->holeCards[0]->GetSuit());
    EXPECT_EQ(13, u->holeCards[1]->GetCode());
    for (Card* c : u->holeCards) {
        EXPECT_EQ(Card::kFaceBack, c->GetFace());
        EXPECT_EQ(1, c->IsShown());
        EXPECT_EQ(0, c->GetImageSet());
    }
    EXPECT_EQ(0, u->ClearHoleCards());
    EXPECT_EQ(0, u->GetHoleCardCount());
    for (Card* c : u->holeCards) {
        EXPECT_EQ(0, c->GetCode());
        EXPECT_EQ(Card::kFaceUp, c->GetFace());
        // Clearing resets code and face but not the shown flag, so IsShown does not tell whether a
        // card is held; the code and the count do.
        EXPECT_EQ(1, c->IsShown());
    }
    EXPECT_EQ(1, u->AddHoleCard(5));
    EXPECT_EQ(5, u->holeCards[0]->GetCode());
    u->Release();
}

// A card still holding a code is skipped; with none empty the add fails.
TEST_F(SeatFixture, AddHoleCardSkipsAFilledCard) {
    TableUser* u = LocalTableUser::Create(&listener, nullptr, &data);
    // Setting the code directly bypasses the count, which stays 0 with the first card filled. The
    // next add therefore returns 1, the count, although the card lands at index 1.
    u->holeCards[0]->SetCode(9);
    EXPECT_EQ(1, u->AddHoleCard(20));
    EXPECT_EQ(20, u->holeCards[1]->GetCode());
    EXPECT_EQ(0, u->AddHoleCard(30));
    EXPECT_EQ(1, u->GetHoleCardCount());
    u->Release();
}

TEST_F(SeatFixture, SetStateStoresOnlyInTheSeatClasses) {
    struct PlainUser : TableUser {
        PlainUser() : TableUser(nullptr, nullptr) {}
        int OnConnectionMessage(int, const void*, int) override { return 0; }
    };
    PlainUser* plain = new PlainUser;
    // The base class returns 0 as the seat classes do, so the result does not show whether the
    // state was stored.
    EXPECT_EQ(0, plain->SetState(3));
    EXPECT_EQ(TableUser::kStateAfterHand, plain->state);
    plain->Release();
    // The casts give the braced list one element type; three different pointer types would not
    // deduce.
    for (TableUser* u : {(TableUser*)LocalTableUser::Create(&listener, nullptr, &data),
                         (TableUser*)BotTableUser::Create(&listener, nullptr, &data),
                         (TableUser*)RemoteTableUser::Create(&listener, nullptr, &data)}) {
        // Records begin in kStateAfterHand, so kStateInHand goes first to make the second store a
        // real change.
        for (int s : {TableUser::kStateInHand, TableUser::kStateAfterHand, TableUser::kStateReady}) {
            EXPECT_EQ(0, u->SetState(s));
            EXPECT_EQ(s, u->state);
        }
        u->Release();
    }
}

TEST_F(SeatFixture, HandResultAndHasCard) {
    TableUser* u = BotTableUser::Create(&listener, nullptr, &data);
    u->SetHandResult(-30);
    EXPECT_EQ(-30, u->GetHandResult());
    EXPECT_EQ(0, u->GetRankValue());
    u->AddHoleCard(27); // suit 2, rank 1
    EXPECT_EQ(1, u->HasCard(2, 1));
    // The rank matches here but the suit does not; both must.
    EXPECT_EQ(0, u->HasCard(0, 1));
    u->holeCards[1]->SetCode(14); // not held: holeCount is 1
    EXPECT_EQ(0, u->HasCard(1, 1));
    u->Release();
}

// The dormant list operations keep the record's ownership straight and its count in step.
TEST_F(SeatFixture, CardListOperations) {
    TableUser* u = BotTableUser::Create(&listener, nullptr, &data);
    Card* mine = Card::Create();
    mine->SetCode(30);
    // PutCard places the caller's object itself in the list and adds a reference: one from Create
    // plus one for the record makes 2.
    EXPECT_EQ(1, u->PutCard(mine));
    EXPECT_EQ(mine, u->holeCards[0]);
    EXPECT_EQ(2, mine->GetRefCount());
    EXPECT_EQ(2, u->AddHoleCard(7));
    EXPECT_EQ(0, u->PutCard(mine));

    u->SwapHoleCards(0, 1);
    EXPECT_EQ(7, u->holeCards[0]->GetCode());
    EXPECT_EQ(30, u->holeCards[1]->GetCode());
    EXPECT_EQ(2, u->holeCards[1]->GetSuit());
    // Indexes 2 and -1 lie outside the two hole cards, so both calls must leave the order alone.
    u->SwapHoleCards(0, 2);
    u->SwapHoleCards(-1, 0);
    EXPECT_EQ(7, u->holeCards[0]->GetCode());

    // Code 7 sits at index 0, so 30 has to move down to keep held cards at the front. The vacated
    // card is also hidden, unlike after ClearHoleCards.
    u->RemoveCardCode(7);
    EXPECT_EQ(1, u->GetHoleCardCount());
    EXPECT_EQ(30, u->holeCards[0]->GetCode());
    EXPECT_EQ(0, u->holeCards[1]->GetCode());
    EXPECT_EQ(0, u->holeCards[1]->IsShown());
    u->RemoveCard(u->holeCards[0]);
    EXPECT_EQ(0, u->GetHoleCardCount());
    EXPECT_EQ(0, u->holeCards[0]->GetCode());

    // Code 0 means no card and must give suit 0, rank 0 rather than go through the 13-per-suit
    // arithmetic.
    u->SetCardCode(u->spareCard, 0);
    EXPECT_EQ(0, u->spareCard->GetSuit());
    EXPECT_EQ(0, u->spareCard->GetRank());
    u->SetCardCode(u->spareCard, 40);
    EXPECT_EQ(3, u->spareCard->GetSuit());
    EXPECT_EQ(1, u->spareCard->GetRank());
    u->Release();
    // The record has given back its reference, leaving the one the test took at Create.
    EXPECT_EQ(1, mine->GetRefCount());
    mine->Release();
}

// Only a first press of select or an arrow reaches the listener; keys outside 1..7 have no flag to write.
TEST_F(SeatFixture, KeyMapSendsTableCodesOncePerPress) {
    LocalTableUser* u = LocalTableUser::Create(&listener, nullptr, &data);
    // Indexed by key - 1; a 0 marks a key that sends nothing.
    const unsigned int codes[] = {SeatKeySelect, 0, 0, SeatKeyUp, SeatKeyDown, SeatKeyLeft, SeatKeyRight};
    for (unsigned int key = 1; key <= 7; ++key) {
        listener.calls.clear();
        u->HandleMsg(KeyPress, key);
        // A repeat without a release between: the held flag is already set, so no second message
        // goes out.
        u->HandleMsg(KeyPress, key);
        size_t want = codes[key - 1] ? 1 : 0;
        ASSERT_EQ(want, listener.calls.size()) << key;
        if (want) {
            EXPECT_EQ((int)codes[key - 1], listener.calls[0].code);
            EXPECT_EQ(nullptr, listener.calls[0].data);
            EXPECT_EQ(0, listener.calls[0].length);
        }
        // The flag is kept for keys 2 and 3 too, though they send nothing.
        EXPECT_EQ(1, u->keyHeld[key - 1]);
        u->HandleMsg(KeyRelease, key);
        EXPECT_EQ(0, u->keyHeld[key - 1]);
    }
    listener.calls.clear();
    // With key - 1 as index, 0 would wrap below the array and 8 would fall just past its end.
    for (unsigned int key : {0u, 8u, 9u, 0xFFFFFFFFu}) {
        EXPECT_EQ(0, u->HandleMsg(KeyPress, key));
        u->HandleMsg(KeyRelease, key);
    }
    EXPECT_TRUE(listener.calls.empty());
    for (int held : u->keyHeld)
        EXPECT_EQ(0, held);
    u->Release();
}

// The copy keeps at most 200 bytes and only codes whose low 28 bits are 0.
TEST_F(SeatFixture, PayloadCopyIsBoundedByItsBuffer) {
    std::vector<unsigned char> big(1000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = (unsigned char)i;
    LocalTableUser* local = LocalTableUser::Create(&listener, nullptr, &data);
    BotTableUser* bot = BotTableUser::Create(&listener, nullptr, &data);
    struct Target {
        TableUser* user;
        int* length;
        unsigned char* buffer;
    } targets[] = {{local, &local->pendingLength, local->pendingData}, {bot, &bot->pendingLength, bot->pendingData}};
    for (const Target& t : targets) {
        // 0x10001 has low bits set, so the payload is ignored and the length stays 0.
        EXPECT_EQ(0, t.user->OnConnectionMessage(0x10001, big.data(), 8));
        EXPECT_EQ(0, *t.length);
        EXPECT_EQ(0, t.user->OnConnectionMessage(0x00000000, big.data(), 1000));
        EXPECT_EQ(200, *t.length);
        // Byte i holds i modulo 256, so 199 at index 199 shows the copy ran to the buffer's last
        // byte.
        EXPECT_EQ(199, t.buffer[199]);
        // Only the top four bits are set, so this code is accepted, and 12 replaces the earlier
        // length of 200.
        EXPECT_EQ(0, t.user->OnConnectionMessage((int)0xE0000000u, big.data(), 12));
        EXPECT_EQ(12, *t.length);
        // A negative length, or a null pointer with a positive one, counts as an empty payload.
        t.user->OnConnectionMessage(0, big.data(), -5);
        EXPECT_EQ(0, *t.length);
        t.user->OnConnectionMessage(0, nullptr, 50);
        EXPECT_EQ(0, *t.length);
    }
    local->Release();
    bot->Release();
}

TEST_F(SeatFixture, ThinkCountdownRunsOnlyInBotModeInAHandAtStageSeven) {
    data.botMode = 1;
    // The countdown is loaded from this setting at creation, so it must be set before Create.
    data.botSettings[AppData::kBotPlayMinThinkTime] = 6;
    LocalTableUser* u = LocalTableUser::Create(&listener, nullptr, &data);
    EXPECT_EQ(6, u->thinkCountdown);
    u->Update(1);
    EXPECT_EQ(6, u->thinkCountdown);
    u->SetState(TableUser::kStateInHand);
    u->stage = 7;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0, u->Update(i));
    // Eight updates from 6 give 6 - 8 = -2: the countdown runs past zero without stopping or
    // acting.
    EXPECT_EQ(-2, u->thinkCountdown);
    // Bot mode is looked up at each update, so switching it off halts an existing record's
    // countdown.
    data.botMode = 0;
    u->Update(1);
    EXPECT_EQ(-2, u->thinkCountdown);
    u->Release();
}

// The other scene operations of the seat classes do nothing.
TEST_F(SeatFixture, SceneOperationsAreInert) {
    BotTableUser* bot = BotTableUser::Create(&listener, nullptr, &data);
    RemoteTableUser* remote = RemoteTableUser::Create(&listener, &data, &data);
    EXPECT_EQ(&data, remote->link);
    for (TableUser* u : {(TableUser*)bot, (TableUser*)remote}) {
        EXPECT_EQ(0, u->Init(nullptr, nullptr));
        EXPECT_EQ(nullptr, u->GetCanvas());
        EXPECT_EQ(0, u->Update(5));
        // Key 1 is select, which a local seat would report; here the listener must stay silent.
        EXPECT_EQ(0, u->HandleMsg(KeyPress, 1));
        u->Render();
    }
    EXPECT_TRUE(listener.calls.empty());
    bot->Release();
    remote->Release();
}

// Free gives up the cards and piles once; a card someone else still holds outlives the record.
TEST_F(SeatFixture, FreeReleasesCardsAndDeletesPiles) {
    TableUser* u = LocalTableUser::Create(&listener, nullptr, &data);
    // The pointers are saved and the extra references taken before Release, since the record
    // cannot be read afterwards.
    Card* held[] = {u->holeCards[0], u->holeCards[1], u->spareCard};
    for (Card* c : held)
        c->AddRef();
    u->Release();
    for (Card* c : held) {
        // Record and test held one reference each; 1 left means the record gave up its own exactly
        // once.
        EXPECT_EQ(1, c->GetRefCount());
        c->Release();
    }
}

} // namespace
