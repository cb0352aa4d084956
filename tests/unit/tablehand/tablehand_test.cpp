// A hand at the table as the server plays it: real encoded messages in through the loopback connection,
// the exact messages the table sends back, the animations that hold the next message, the own choices, the
// countdown, the after-hand prompt, play again and leaving.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "card.h"
#include "chippile.h"
#include "roomprotocol.h"
#include "tablecodes.h"
#include "pageview.h"
#include "tablehelppageform.h"
#include "tablerankpageform.h"
#include "tablerig.h"
#include "tableuser.h"
#include "tovaudiomanager.h"
#include "tovgrid.h"
#include "tovkeys.h"

using namespace tablerig;

namespace {

// References: the rig's keys are initialised in another file.
const UserKey &kOwn = TableRig::kOwn, &kAnn = TableRig::kAnn, &kBob = TableRig::kBob, &kCara = TableRig::kCara;
const UserKey kStranger(9999, 7);

// Phase, pot, category, the shown hands, the winner with two card indices, then the split winners.
struct Shown {
    UserKey key;
    int c1, c2;
};
struct Split {
    UserKey key;
    int a, b;
};

class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, rig.Start());
        t = rig.table;
        Settle(); // the top bar of the table's start
        rig.FullTable();
        rig.Take();
    }

    // The own hole cards and the board of the standard hand.
    void SendHandStart(int h1 = 1, int h2 = 26, std::vector<int> cards = {27, 7, 41, 13, 22}) {
        Msg m;
        m.I(h1).I(h2);
        for (int c : cards)
            m.I(c);
        rig.Send(HandStart, m);
    }
    void SendTurn(unsigned int code, const UserKey& actor, int amount, int pot, int raises, const UserKey& prev,
                  int prevBet) {
        rig.Send(code, Msg().K(actor).I(amount).I(pot).I(raises).K(prev).I(prevBet));
    }
    void SendAction(const UserKey& key, int action, int amount) {
        rig.Send(PlayerAction, Msg().K(key).I(action).I(amount));
    }
    void SendKey(unsigned int code, const UserKey& key) { rig.Send(code, Msg().K(key)); }
    void SendShowdown(int pot, int category, const std::vector<Shown>& hands, const UserKey& winner, int i1, int i2,
                      const std::vector<Split>& split = {}) {
        Msg m;
        m.I(5).I(pot).I(category).I((int)hands.size());
        for (const Shown& h : hands)
            m.K(h.key).I(h.c1).I(h.c2);
        m.K(winner).I(i1).I(i2).I(split.empty() ? 1 : (int)split.size());
        for (const Split& sp : split)
            m.K(sp.key).I(sp.a).I(sp.b);
        rig.Send(Showdown, m);
    }
    // The sounds played since the last call, by their index in the pack.
    std::vector<int> Sounds() {
        std::vector<int> out;
        for (void* p : rig.engine.audio.sounds)
            for (int i = 0; i < 16; ++i)
                if (t->sounds && (void*)t->sounds->GetSound(i) == p) out.push_back(i);
        rig.engine.audio.sounds.clear();
        return out;
    }

    int Busy() const {
        return t->dealRunning || t->betsToPotRunning || t->revealRunning || t->topBarBusy;
    }
    // Ticks until no animation holds the next message (bounded: a stuck animation fails the test).
    void Settle() {
        for (int i = 0; i < 2000 && Busy(); ++i)
            rig.Tick();
        ASSERT_FALSE(Busy());
        rig.Tick();
    }
    void StartHand() {
        SendHandStart();
        Settle();
    }
    std::vector<int> Actions() {
        std::vector<int> out;
        for (const Sent& s : rig.Take(BetAction))
            out.push_back(s.Int(0));
        return out;
    }
    void Street(int phase, int pot) {
        rig.Send(NewStreet, Msg().I(phase).I(pot));
        Settle();
    }
    // The prompt after a showdown, its banner sequence run through.
    void WaitForPrompt() {
        for (int i = 0; i < 500 && !(t->promptShown && t->promptStep == 3); ++i)
            rig.Tick();
        ASSERT_EQ(3, t->promptStep);
    }

    TableRig rig;
    PlayUI* t = nullptr;
};

// ---- the whole hand

TEST_F(HandTest, AHandFromStartToResultsSendsExactlyTheOwnMessages) {
    rig.Send(ChipCounts, Msg().I(2).K(kOwn).I(1000).K(kAnn).I(1000));
    StartHand();
    EXPECT_EQ(1, t->phase);
    EXPECT_EQ(2, rig.Seat(0)->dealtShown);
    EXPECT_EQ(Card::kFaceUp, rig.Seat(0)->holeCards[0]->GetFace());
    EXPECT_EQ(Card::kFaceBack, rig.Seat(1)->holeCards[0]->GetFace());
    EXPECT_EQ(0, t->boardShown);

    rig.Send(Blinds, Msg().K(kCara).K(kOwn).K(kAnn).K(kBob));
    EXPECT_EQ(2, rig.Seat(0)->bet);
    EXPECT_EQ(5, rig.Seat(1)->bet);
    SendTurn(TurnFacingBet, kOwn, 5, 7, 0, kBob, 0);
    ASSERT_TRUE(t->gridShown);
    rig.Key(KeySelect); // call
    EXPECT_EQ(std::vector<int>{kActionCall}, Actions());
    EXPECT_FALSE(t->gridShown);
    EXPECT_EQ(0, t->countdown);

    rig.Send(RoundClosed);
    Settle();
    EXPECT_EQ(0, rig.Seat(0)->bet);
    Street(2, 20);
    EXPECT_EQ(3, t->boardShown);
    std::vector<Sent> shown = rig.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ((unsigned)BoardShown, shown[0].code);
    EXPECT_TRUE(shown[0].payload.empty());

    SendKey(TurnOpen, kOwn);
    rig.Tick(20);
    rig.Key(KeyDown);
    rig.Key(KeySelect); // bet
    EXPECT_EQ(std::vector<int>{kActionBet}, Actions());

    Street(3, 40);
    EXPECT_EQ(4, t->boardShown);
    EXPECT_EQ(1u, rig.Take(BoardShown).size());
    Street(4, 40);
    EXPECT_EQ(5, t->boardShown);
    EXPECT_EQ(1u, rig.Take(BoardShown).size());

    SendShowdown(40, 3, {{kAnn, 35, 36}, {kOwn, 1, 26}}, kOwn, 0, 2);
    WaitForPrompt();
    rig.Send(HandResults, Msg().I(2).K(kOwn).I(20).I(5020).K(kAnn).I(-20).I(980));
    EXPECT_EQ(20, rig.Seat(0)->GetHandResult());
    EXPECT_EQ(980, rig.Seat(1)->total);

    rig.Command(1002); // the prompt goes, the results show
    EXPECT_TRUE(t->promptAnswered);
    EXPECT_TRUE(rig.Take().empty()); // after a showdown the first confirm sends nothing
    rig.Command(1002);
    rig.Tick(40);
    ASSERT_NE(nullptr, rig.OpenForm(PlayUI::kPlayAgainType));
    rig.Command(7002);
    std::vector<Sent> again = rig.Take();
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ((unsigned)PlayAgain, again[0].code);
    // The own key, word1 first.
    EXPECT_EQ((std::vector<unsigned char>{7, 0, 0, 0, 5, 0, 0, 0}), again[0].payload);
    EXPECT_EQ(1, t->readySent);
}

// ---- the action grid

TEST_F(HandTest, EachItemSendsTheActionOfItsLabelPair) {
    struct Case {
        unsigned int code;
        int phase;
        int item;
        int action;
    } cases[] = {
        {Turn, 2, 0, kActionCheck},         {Turn, 2, 1, kActionBet},
        {Turn, 2, 2, kActionFold},          {TurnFacingBet, 2, 0, kActionCall},
        {TurnFacingBet, 2, 1, kActionRaise}, {TurnFacingBet, 2, 2, kActionFold},
        {Turn, 1, 0, kActionCall}, // before the flop a turn shows call and raise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << c.code << " item " << c.item);
        t->phase = c.phase;
        SendTurn(c.code, kOwn, 10, 30, 0, kAnn, 10);
        ASSERT_TRUE(t->gridShown);
        EXPECT_EQ(c.code == Turn && c.phase != 1 ? 1 : 0, t->checkLabels);
        for (int i = 0; i < c.item; ++i)
            rig.Key(KeyDown);
        rig.Key(KeySelect);
        EXPECT_EQ(std::vector<int>{c.action}, Actions());
    }
}

TEST_F(HandTest, TheRaiseIsDimmedFromTheThirdRaiseOn) {
    for (int raises : {2, 3, 4}) {
        SendTurn(TurnFacingBet, kOwn, 20, 60, raises, kAnn, 20);
        EXPECT_EQ(raises >= 3 ? 1 : 0, t->grid->IsDimed(1)) << raises << " raises";
        rig.Command(2007, 1); // fold through the menu's item: the grid is withdrawn
    }
    // The next offer without a bet to face takes the dimming away.
    SendKey(TurnOpen, kOwn);
    EXPECT_EQ(0, t->grid->IsDimed(1));
}

TEST_F(HandTest, ASelectionMoveSendsNothing) {
    SendTurn(TurnFacingBet, kOwn, 5, 10, 0, kAnn, 5);
    t->HandleCtrlMsg(t->grid, PlayUI::kActionGridId, 0);
    rig.Key(KeyDown);
    EXPECT_TRUE(rig.Take(BetAction).empty());
    EXPECT_TRUE(t->gridShown);
}

// ---- the countdown

TEST_F(HandTest, TheCountdownActsForTheUserWhenTimeRunsOut) {
    for (unsigned int code : {Turn, TurnFacingBet}) {
        t->phase = 2;
        SendTurn(code, kOwn, 10, 30, 0, kAnn, 10);
        rig.Key(KeyDown); // a selection that is not the one time's end performs
        EXPECT_EQ(12, t->countdown);
        rig.Wait(12 * 2500 - 100);
        EXPECT_EQ(1, t->countdown);
        EXPECT_TRUE(rig.Take(BetAction).empty());
        rig.Wait(600);
        EXPECT_EQ(std::vector<int>{code == Turn ? kActionCheck : kActionCall}, Actions());
        EXPECT_FALSE(t->gridShown);
    }
    // The warning sound from 4 down to 0 for each of the two.
    int warnings = 0;
    for (int s : Sounds())
        warnings += s == PlayUI::kSoundCountdown;
    EXPECT_EQ(10, warnings);
}

TEST_F(HandTest, TheCountdownAtThePromptLeavesTheTable) {
    StartHand();
    SendShowdown(40, 3, {}, kAnn, 0, 1);
    WaitForPrompt();
    for (int i = 0; i < 2000 && t->GetState() == PlayUI::kRunning; ++i)
        rig.Tick();
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ((unsigned)LeaveGame, sent[0].code);
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_EQ((unsigned)LeaveTableRequest, sent[1].code);
    EXPECT_EQ(PlayUI::kFadingOut, t->GetState());
    rig.Wait(600);
    EXPECT_EQ(SceneFinished, rig.owner.reports.back());
}

// ---- what waits for the animations

TEST_F(HandTest, AMessageOfferedDuringAnAnimationIsAppliedAfterIt) {
    Msg chips;
    chips.I(1).K(kAnn).I(777);
    auto offeredWhile = [&](const char* what, int* running) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(*running);
        EXPECT_EQ(1, rig.Deliver(ChipCounts, chips));
        rig.server->Send(ChipCounts, chips.s.GetData(), chips.s.GetLength());
        while (*running) {
            EXPECT_NE(777, rig.Seat(1)->chips);
            rig.Tick();
        }
        Settle();
        EXPECT_EQ(777, rig.Seat(1)->chips);
        rig.Seat(1)->chips = 0;
    };
    SendHandStart();
    offeredWhile("deal", &t->dealRunning);
    SendAction(kAnn, kActionCall, 10);
    rig.Send(RoundClosed);
    offeredWhile("bets to the pot", &t->betsToPotRunning);
    rig.Send(NewStreet, Msg().I(2).I(20));
    offeredWhile("board reveal", &t->revealRunning);
    rig.Command(7002); // play again moves the top bar
    offeredWhile("top bar", &t->topBarBusy);
}

TEST_F(HandTest, TwoMessagesInOnePollKeepTheirOrder) {
    rig.server->Send(ChipCounts, Msg().I(1).K(kAnn).I(100).s.GetData(), 16);
    rig.server->Send(ChipCounts, Msg().I(1).K(kAnn).I(200).s.GetData(), 16);
    rig.Tick();
    EXPECT_EQ(100, rig.Seat(1)->chips);
    rig.Tick();
    EXPECT_EQ(200, rig.Seat(1)->chips);
}

// ---- the deal, the board, the pot

TEST_F(HandTest, TheDealServesTheSeatsInTheirOrderAndEndsWithTheTopBar) {
    auto dealOrder = [&]() {
        SendHandStart();
        std::vector<int> order;
        int before[4];
        for (int d = 0; d < 4; ++d)
            before[d] = rig.Seat(d)->dealtShown;
        for (int i = 0; i < 500 && t->dealRunning; ++i) {
            rig.Tick();
            for (int d = 0; d < 4; ++d) {
                if (rig.Seat(d)->dealtShown != before[d]) order.push_back(d);
                before[d] = rig.Seat(d)->dealtShown;
            }
        }
        EXPECT_TRUE(t->topBarBusy);
        Settle();
        return order;
    };
    EXPECT_EQ((std::vector<int>{1, 0, 3, 2, 1, 0, 3, 2}), dealOrder());
    SendKey(PlayerLeft, kAnn);
    SendKey(PlayerLeft, kCara);
    EXPECT_EQ((std::vector<int>{0, 2, 0, 2}), dealOrder());
}

TEST_F(HandTest, ThePotSplitsIntoStacksOfHundredsTwentyFivesAndFives) {
    struct Case {
        int pot;
        std::vector<int> stacks;
    } cases[] = {{237, {2, 1, 2}}, {4, {0, 0, 0}}, {100, {1, 0, 0}}, {-50, {0, 0, 0}}};
    for (const Case& c : cases) {
        t->SplitChips(c.pot);
        EXPECT_EQ(c.stacks, std::vector<int>(t->potChips, t->potChips + 3)) << c.pot;
    }
}

TEST_F(HandTest, TheBetsCatchUpOnALateTick) {
    t->phase = 2;
    SendAction(kAnn, kActionCall, 10);
    rig.Send(RoundClosed);
    const int steps = t->betsToPotSteps;
    rig.engine.now += 120 - TableRig::kFrameMs; // the next frame comes 120 ms after the last step
    rig.Tick();
    EXPECT_EQ(steps - 3, t->betsToPotSteps); // elapsed 120, 70, 20: three steps
}

TEST_F(HandTest, TheRiverTakesOneMoreStepAndIsAcknowledgedOnce) {
    rig.Board({10, 24, 38, 52, 2}, 4);
    t->phase = 3;
    Street(4, 100);
    EXPECT_EQ(5, t->boardShown);
    EXPECT_EQ(1u, rig.Take(BoardShown).size());
    EXPECT_FALSE(t->revealRunning);
}

TEST_F(HandTest, BetsShowAsPilesAndFlyToThePot) {
    t->phase = 2;
    SendAction(kAnn, kActionBet, 20);
    TableUser* ann = rig.Seat(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(5, ann->chipPiles[i]->kind) << i;
        EXPECT_EQ(23 + 14 * i, ann->chipPiles[i]->x) << i;
    }
    EXPECT_EQ(3, ann->actionLabel);
    t->phase = 3;
    SendAction(kBob, kActionRaise, 20);
    EXPECT_EQ(10, rig.Seat(2)->chipPiles[1]->kind);
    EXPECT_EQ(0, rig.Seat(2)->chipPiles[2]->kind);
    // A bet without its own piles moves pile 0 to the seat and changes no kind.
    rig.Seat(3)->chipPiles[0]->kind = 5;
    SendAction(kCara, kActionBet, 25);
    EXPECT_EQ(5, rig.Seat(3)->chipPiles[0]->kind);
    EXPECT_EQ(139, rig.Seat(3)->chipPiles[0]->x);
    EXPECT_EQ(0, rig.Seat(3)->chipPiles[1]->kind);
    ann->chips = 500;
    rig.Send(RoundClosed);
    Settle();
    EXPECT_EQ(480, ann->chips);
    EXPECT_EQ(0, ann->bet);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, ann->chipPiles[i]->kind);
}

TEST_F(HandTest, AFoldClearsTheCardsWithItsSound) {
    StartHand();
    Sounds();
    SendAction(kBob, kActionFold, 0);
    EXPECT_EQ(0, rig.Seat(2)->GetHoleCardCount());
    EXPECT_EQ(5, rig.Seat(2)->actionLabel);
    EXPECT_EQ(std::vector<int>{PlayUI::kSoundFold}, Sounds());
    rig.Tick(50);
    EXPECT_EQ(0, rig.Seat(2)->actionLabelTicks);
}

TEST_F(HandTest, TheSplitPotMarksEveryWinnerAndDividesThePot) {
    StartHand();
    SendShowdown(200, 5, {{kAnn, 40, 4}, {kOwn, 14, 29}}, kOwn, 0, 2, {{kOwn, 0, 7}, {kAnn, 1, 0}});
    EXPECT_EQ(1, t->splitPot);
    EXPECT_EQ((std::vector<int>{1, 0, 0}), std::vector<int>(t->potChips, t->potChips + 3));
    EXPECT_EQ(1, rig.Seat(0)->splitWinner);
    EXPECT_EQ(1, rig.Seat(1)->splitWinner);
    EXPECT_EQ(0, rig.Seat(2)->splitWinner);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Card::kFaceUp, t->board[i]->GetFace()) << i;
    // Each winner's own indices mark its cards; other indices change nothing.
    EXPECT_EQ(Card::kFaceAlt, rig.Seat(0)->holeCards[0]->GetFace());
    EXPECT_EQ(Card::kFaceUp, rig.Seat(0)->holeCards[1]->GetFace());
    EXPECT_EQ(Card::kFaceAlt, rig.Seat(1)->holeCards[0]->GetFace());
    EXPECT_EQ(Card::kFaceAlt, rig.Seat(1)->holeCards[1]->GetFace());
    EXPECT_EQ(0, t->pot);
}

// ---- users and keys

TEST_F(HandTest, AUserWhoLeavesDuringTheHandIsGoneForTheRestOfIt) {
    StartHand();
    SendAction(kBob, kActionCall, 10);
    SendKey(PlayerLeft, kBob);
    TableUser* bob = rig.Seat(2);
    EXPECT_EQ(0u, bob->key.word0);
    EXPECT_EQ(0, bob->seated);
    EXPECT_EQ(0, bob->GetHoleCardCount());
    EXPECT_EQ(0, bob->bet);
    EXPECT_EQ(0, bob->chipPiles[0]->kind);
    // Later messages naming the user change nothing, and the hand goes on.
    rig.Send(ChipCounts, Msg().I(2).K(kBob).I(99).K(kAnn).I(123));
    EXPECT_EQ(0, bob->chips);
    EXPECT_EQ(123, rig.Seat(1)->chips);
    Street(2, 40);
    EXPECT_EQ(1u, rig.Take(BoardShown).size());
}

TEST_F(HandTest, ATurnIsTheOwnOnlyForTheOwnKey) {
    // Nobody at the table holds the own key: seat 0 shows someone else, whose turn is not offered here.
    rig.Seats({{kAnn, u"Ann", 0, u""}, {kBob, u"Bob", 0, u""}, {UserKey(), u"", 0, u""}, {kCara, u"Cara", 0, u""}});
    ASSERT_EQ(kAnn, rig.Seat(0)->key);
    SendTurn(TurnFacingBet, kAnn, 5, 10, 0, kBob, 5);
    EXPECT_FALSE(t->gridShown);
    EXPECT_EQ(0, t->countdown);
    rig.Wait(40 * 1000);
    EXPECT_TRUE(rig.Take(BetAction).empty());
    // What goes out as the own key is the own key.
    rig.Command(2018);
    std::vector<Sent> chat = rig.Take(TableChatSend);
    ASSERT_EQ(1u, chat.size());
    EXPECT_EQ(1, chat[0].Int(0));
    const int n = (int)chat[0].payload.size() / 4;
    EXPECT_EQ(7, chat[0].Int(n - 2));
    EXPECT_EQ(5, chat[0].Int(n - 1));
}

TEST_F(HandTest, ChatShowsTheSeatedNameOfTheSenderKey) {
    struct Case {
        int kind;
        const char16_t* text;
        const char16_t* name;
        UserKey key;
        std::string line;
    } cases[] = {
        {0, u"hi", u"Cara", kAnn, "Ann: hi"},           // a claimed name yields to the seat's
        {0, u"hello", u"Zedekiah", kStranger, "Zedekia: hello"}, // a stranger keeps the name, cut to 7
        {5, u"", u"Bob", kBob, "Sys msg: Bob has quit!"},
        {9, u"odd", u"Bob", kBob, ""}, // no line for an unknown kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int before = t->chatLog.GetSize();
        rig.Send(TableChat, Msg().I(c.kind).S(TOVString(c.text)).S(TOVString(c.name)).K(c.key));
        if (c.line.empty()) {
            EXPECT_EQ(before, t->chatLog.GetSize());
        } else {
            ASSERT_EQ(before + 1, t->chatLog.GetSize());
            EXPECT_EQ(c.line, scenerig::U8(*t->chatLog.GetAt(t->chatLog.GetSize() - 1)));
        }
    }
    rig.Send(TableChat, Msg().I(2).S(u" ").S(u"Ann").K(kAnn));
    EXPECT_EQ("Ann: " + rig.Ui(15), scenerig::U8(*t->chatLog.GetAt(t->chatLog.GetSize() - 1)));
    EXPECT_EQ(rig.Ui(15), scenerig::U8(rig.Seat(1)->bubbleText));
}

TEST_F(HandTest, TheTableStateOfAHandInProgress) {
    auto state = [&](int phase, int mode) {
        Msg m;
        m.I(phase).I(135).I(40).K(kBob);
        for (int c : {10, 24, 38, 52, 2})
            m.I(c);
        m.I(3).K(kAnn).I(40).K(kStranger).I(30).K(kOwn).I(20).I(mode);
        rig.Send(TableState, m);
    };
    state(3, 0);
    EXPECT_EQ(3, t->phase);
    EXPECT_EQ(4, t->boardShown);
    EXPECT_EQ(kBob, t->actor);
    EXPECT_EQ((std::vector<int>{1, 1, 2}), std::vector<int>(t->potChips, t->potChips + 3));
    TableUser* ann = rig.Seat(1);
    EXPECT_EQ(2, ann->GetHoleCardCount());
    EXPECT_EQ(Card::kFaceBack, ann->holeCards[1]->GetFace());
    EXPECT_EQ(2, ann->dealtShown);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(10, ann->chipPiles[i]->kind) << i;
        EXPECT_EQ(23 + 14 * i, ann->chipPiles[i]->x) << i;
    }
    EXPECT_EQ(40, ann->bet);
    EXPECT_TRUE(t->topBarBusy);
    EXPECT_FALSE(t->betsToPotRunning);
    Settle();
    state(3, 1);
    EXPECT_TRUE(t->betsToPotRunning);
    EXPECT_TRUE(rig.Take(BoardShown).empty());
    Settle();
    state(4, 2);
    EXPECT_EQ(5, t->boardShown);
    EXPECT_EQ(1u, rig.Take(BoardShown).size()); // mode 2 asks for the acknowledgement at once
    Settle();
    state(6, 0); // between hands: no bets and no cards stay
    EXPECT_EQ(0, t->boardShown);
    EXPECT_EQ(0, ann->bet);
    EXPECT_EQ(0, ann->GetHoleCardCount());
    EXPECT_EQ(0, ann->chipPiles[0]->kind);
    EXPECT_EQ(0, t->potChips[0]);
}

TEST_F(HandTest, AShowdownReadsPastAHandNobodyHolds) {
    StartHand();
    SendShowdown(50, 2, {{kStranger, 3, 4}, {kBob, 5, 6}}, kBob, 1, 6);
    EXPECT_EQ(2, t->winnerSeat);
    EXPECT_EQ(Card::kFaceUp, rig.Seat(2)->holeCards[0]->GetFace());
    EXPECT_EQ(Card::kFaceAlt, rig.Seat(2)->holeCards[1]->GetFace());
    EXPECT_EQ(Card::kFaceAlt, t->board[4]->GetFace());
    EXPECT_EQ(5, rig.Seat(2)->holeCards[0]->GetCode());
}

TEST_F(HandTest, EnterOpensTheChatInputAndStillReachesTheGrid) {
    SendTurn(TurnFacingBet, kOwn, 5, 10, 0, kAnn, 5);
    rig.Key(KeyDown);
    t->OnTableKey(CharInput, 13);
    rig.Tick(20);
    EXPECT_NE(nullptr, rig.OpenForm(PlayUI::kChatInputType));
    // The menu's action items without a countdown only slide the soft keys back in.
    rig.Command(2007);
    EXPECT_EQ(std::vector<int>{kActionRaise}, Actions()); // the grid's selection, offered by the menu
    rig.Command(2016);
    EXPECT_TRUE(rig.Take(BetAction).empty());
}

// Every message the table applies, cut at every four bytes and with its counts far beyond the payload:
// nothing is read outside the copy (the sanitizers watch), nothing of a cut message is applied.
TEST_F(HandTest, CutMessagesChangeNothing) {
    struct Sample {
        unsigned int code;
        Msg m;
    };
    std::vector<Sample> samples(12);
    samples[0].code = PlayerReady;
    samples[0].m.K(kAnn).I(300); // no status outside phases 5 and 6
    samples[1].code = HandStart;
    samples[1].m.I(1).I(2).I(3).I(4).I(5).I(6).I(7);
    samples[2].code = Showdown;
    samples[2].m.I(5).I(100).I(3).I(0x7FFFFFFF).K(kAnn).I(1).I(2).K(kAnn).I(0).I(1).I(3);
    samples[3].code = HandOver;
    samples[3].m.I(7).K(kAnn);
    samples[4].code = ChipCounts;
    samples[4].m.I(0x7FFFFFFF).K(kAnn).I(321);
    samples[5].code = Blinds;
    samples[5].m.K(kAnn).K(kOwn).K(kBob).K(kOwn);
    samples[6].code = TurnFacingBet;
    samples[6].m.K(kOwn).I(5).I(10).I(0).K(kAnn).I(77);
    samples[7].code = NewStreet;
    samples[7].m.I(2).I(20);
    samples[8].code = PlayerAction;
    samples[8].m.K(kAnn).I(4).I(20);
    samples[9].code = TableState;
    samples[9].m.I(2).I(20).I(5).K(kAnn).I(1).I(2).I(3).I(4).I(5).I(0x7FFFFFFF).K(kAnn).I(10).I(1);
    samples[10].code = TableChat;
    samples[10].m.I(0).S(u"hello").S(u"Ann").K(kAnn);
    samples[11].code = HandResults;
    samples[11].m.I(0x7FFFFFFF).K(kAnn).I(5).I(99);
    for (const Sample& sample : samples) {
        const int length = sample.m.s.GetLength();
        for (int cut = 0; cut < length; cut += 4) {
            SCOPED_TRACE(testing::Message() << std::hex << sample.code << std::dec << " cut at " << cut);
            std::vector<unsigned char> bytes(4 + cut);
            const unsigned int code = sample.code;
            std::memcpy(bytes.data(), &code, 4);
            std::memcpy(bytes.data() + 4, sample.m.s.GetData(), cut);
            const int phase = t->phase, chats = t->chatLog.GetSize(), annChips = rig.Seat(1)->chips;
            t->OnTableMessage(0, bytes.data(), (int)bytes.size());
            EXPECT_EQ(phase, t->phase);
            EXPECT_EQ(chats, t->chatLog.GetSize());
            EXPECT_EQ(annChips, rig.Seat(1)->chips);
            EXPECT_FALSE(t->gridShown);
            EXPECT_FALSE(t->dealRunning);
        }
    }
    EXPECT_TRUE(rig.Take(BetAction).empty());
}

TEST_F(HandTest, ARankingFillsOnlyAnOpenRankPage) {
    auto ranking = [&]() {
        Msg m;
        m.I(13).I(40);
        for (int i = 0; i < 13; ++i)
            m.I(i == 4 ? -999 : 1000 - i).S(u"P");
        rig.Send(Ranking, m);
    };
    rig.Seat(0)->chips = 777;
    ranking(); // no page open: nothing to fill, nothing breaks
    t->OpenForm(PlayUI::kRankPageFrame, PlayUI::kRankPageType, 300);
    rig.Tick(20);
    auto* page = static_cast<TableRankPageForm*>(rig.OpenForm(PlayUI::kRankPageType));
    ASSERT_NE(nullptr, page);
    ranking();
    EXPECT_EQ(TableRankPageForm::kMaxRows, page->rowCount); // the rows kept, not the thirteen announced
    EXPECT_EQ(40, page->firstRank);
    EXPECT_EQ(777, page->rankValues[4]);
    EXPECT_EQ("Me", scenerig::U8(page->rankNames[4]));
    EXPECT_EQ(4, page->ownRow);
}

// Numbers at the int32 limits: the table holds its sums there instead of wrapping.
TEST_F(HandTest, ExtremeNumbersHoldAtTheLimits) {
    rig.Seats({{kOwn, u"Me", INT_MAX, u""}, {kAnn, u"Ann", 0, u""}, {UserKey(), u"", 0, u""}, {UserKey(), u"", 0, u""}});
    rig.Send(ChipCounts, Msg().I(2).K(kOwn).I(INT_MIN).K(kAnn).I(INT_MAX));
    StartHand();
    t->phase = 2;
    SendAction(kOwn, kActionBet, INT_MAX);
    SendAction(kAnn, kActionBet, INT_MIN);
    rig.Send(RoundClosed);
    Settle();
    EXPECT_EQ(INT_MIN, rig.Seat(0)->chips);
    EXPECT_EQ(INT_MAX, rig.Seat(1)->chips);
    rig.Send(HandResults, Msg().I(2).K(kOwn).I(INT_MAX).I(0).K(kAnn).I(INT_MAX).I(0));
    SendShowdown(INT_MIN, 3, {{kAnn, 1, 2}, {kOwn, 3, 4}}, kOwn, 0, 1);
    for (int i = 0; i < 100 && !t->promptShown; ++i)
        rig.Tick();
    EXPECT_EQ(INT_MAX, rig.Seat(0)->handsPlayed);
    t->promptAnswered = 1; // the results panel with both sums past the limit
    rig.Render();
}

// ---- after the hand

TEST_F(HandTest, AHandOverIsConfirmedWithReadyThenPlayedAgain) {
    StartHand();
    SendTurn(TurnFacingBet, kOwn, 5, 7, 0, kBob, 5);
    rig.Send(HandOver, Msg().I(7).K(kAnn));
    EXPECT_FALSE(t->gridShown);
    EXPECT_EQ(0, t->countdown);
    rig.Tick(30); // the prompt comes in and the countdown starts
    EXPECT_GT(t->countdown, 0);
    rig.Command(1002);
    std::vector<Sent> ready = rig.Take();
    ASSERT_EQ(1u, ready.size());
    EXPECT_EQ((unsigned)TableReady, ready[0].code);
    EXPECT_TRUE(ready[0].payload.empty());
    EXPECT_EQ(0, rig.Seat(0)->GetHoleCardCount());
    rig.Command(1002);
    rig.Tick(40);
    ASSERT_NE(nullptr, rig.OpenForm(PlayUI::kPlayAgainType));
    rig.Command(7002);
    EXPECT_EQ(1u, rig.Take(PlayAgain).size());
    EXPECT_EQ(0, t->countdown);

    // After a hand that ended without a showdown the ready notice carries no status.
    rig.Send(PlayerReady, Msg().K(kOwn).I(900).I(6));
    Settle(); // play again moved the top bar
    EXPECT_EQ(7, t->phase);
    EXPECT_EQ(900, rig.Seat(0)->chips);
    EXPECT_EQ(TableUser::kStateReady, rig.Seat(0)->state);
    // The next hand starts clean.
    SendHandStart(3, 4);
    EXPECT_EQ(1, t->phase);
    EXPECT_EQ(0, t->readySent);
    EXPECT_EQ(0, t->promptShown);
    EXPECT_EQ(3, rig.Seat(0)->holeCards[0]->GetCode());
}

TEST_F(HandTest, ReadyNoticesAfterAShowdown) {
    StartHand();
    SendShowdown(100, 2, {{kAnn, 3, 4}}, kAnn, 0, 1);
    rig.Tick(40);
    ASSERT_EQ(1, t->potChips[0]);
    // Another seat gets ready: its mark, its chips, its cards kept under the prompt; the pot stays.
    rig.Send(PlayerReady, Msg().K(kBob).I(640).I(1));
    EXPECT_EQ(TableUser::kStateReady, rig.Seat(2)->state);
    EXPECT_EQ(640, rig.Seat(2)->chips);
    EXPECT_TRUE(t->promptShown);
    EXPECT_EQ(2, rig.Seat(2)->GetHoleCardCount());
    EXPECT_EQ(1, t->potChips[0]);
    // The winner's notice takes the pot away; the own waiting status starts the wait for the next hand.
    rig.Send(PlayerReady, Msg().K(kAnn).I(1100).I(1));
    EXPECT_EQ(0, t->potChips[0]);
    EXPECT_EQ(5, t->phase);
    rig.Send(PlayerReady, Msg().K(kOwn).I(900).I(6));
    EXPECT_EQ(6, t->phase);
    EXPECT_EQ(0, t->boardShown);
    // A user who leaves now is gone like any other, the own seat as well.
    SendKey(PlayerLeft, kOwn);
    EXPECT_EQ(0u, rig.Seat(0)->key.word0);
    EXPECT_EQ(0, rig.Seat(0)->chips);
}

TEST_F(HandTest, LeavingFromThePlayAgainFormEndsTheTableWithCodeFour) {
    rig.app.tableId = 6;
    rig.Command(7003);
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ((unsigned)LeaveGame, sent[0].code);
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_EQ((unsigned)LeaveTableRequest, sent[1].code);
    EXPECT_EQ((std::vector<unsigned char>{6, 0, 0, 0}), sent[1].payload);
    // Messages wait while the table fades out.
    EXPECT_EQ(1, rig.Deliver(ChipCounts, Msg().I(0)));
    rig.Wait(600);
    EXPECT_EQ(PlayUI::kDone, t->GetState());
    EXPECT_EQ(SceneFinished, rig.owner.reports.back());
}

TEST_F(HandTest, TheHelpFormComesWithItsPage) {
    std::filesystem::create_directory_symlink(std::filesystem::path(TOV_GAME_DIR) / "KWL", rig.dir / "KWL");
    rig.app.pagePaths[AppData::kPageTableHelp] = u"KWL\\KWL_EN\\KWL_PlayUI_Help.kwl";
    rig.engine.hasPageViews = true;
    rig.Command(2030);
    rig.Tick(20);
    auto* help = static_cast<TableHelpPageForm*>(rig.OpenForm(PlayUI::kHelpType));
    ASSERT_NE(nullptr, help);
    ASSERT_NE(nullptr, help->pageView);
    EXPECT_TRUE(help->pageView->IsPageOpen());
}

TEST_F(HandTest, ConfirmOutsideThePromptOpensTheMenu) {
    t->phase = 3;
    rig.Command(1002);
    rig.Tick(20);
    EXPECT_NE(nullptr, rig.OpenForm(PlayUI::kMenuType));
}

} // namespace
