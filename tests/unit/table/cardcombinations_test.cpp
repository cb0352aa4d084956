// The combination enumerator on seven-card hands of every kind and on the two cards a seat holds, and the
// sorted and grouped orders it works in.
#include <vector>

#include <gtest/gtest.h>

#include "appdata.h"
#include "card.h"
#include "cardcombinations.h"
#include "tableuser.h"

namespace {

// An entry as a list: card count, kind, sort value, the codes.
using Entry = std::vector<int>;

struct Hand {
    explicit Hand(std::vector<int> codes) {
        for (int code : codes) {
            Card* c = Card::Create();
            c->SetCode(code);
            cards.push_back(c);
        }
    }
    ~Hand() {
        for (Card* c : cards)
            c->Release();
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (Card* c : cards)
            out.push_back(c->GetCode());
        return out;
    }
    std::vector<Entry> Enumerate() {
        int table[CardCombinations::kMaxEntries][CardCombinations::kEntryInts];
        for (auto& e : table)
            for (int& v : e)
                v = -1;
        int n = CardCombinations::Enumerate(cards.data(), (int)cards.size(), table);
        std::vector<Entry> out;
        for (int i = 0; i < n; ++i) {
            Entry e(table[i], table[i] + 3 + table[i][0]);
            out.push_back(e);
        }
        for (int i = n; i < CardCombinations::kMaxEntries; ++i)
            for (int v : table[i])
                EXPECT_EQ(0, v) << "entry " << i << " is not cleared";
        return out;
    }
    std::vector<Card*> cards;
};

const int S = CardCombinations::kSameRank;

TEST(CardCombinations, StraightFlushAlsoListsItsFlushButNoStraight) {
    Hand h({9, 14, 11, 28, 13, 10, 12}); // 9..K of suit 0, the ace of suit 1, the 2 of suit 2
    std::vector<Entry> want = {
        {5, CardCombinations::kStraightFlush, 52, 13, 12, 11, 10, 9},
        {5, CardCombinations::kFlush, 52, 13, 12, 11, 10, 9},
        {1, S, 52, 13}, {1, S, 48, 12}, {1, S, 44, 11}, {1, S, 40, 10}, {1, S, 36, 9}, {1, S, 10, 28}, {1, S, 5, 14},
    };
    EXPECT_EQ(want, h.Enumerate());
}

// The ace counts high in a straight flush and is written as the suit's code 1.
TEST(CardCombinations, RoyalStraightFlushWithTheAceOnTop) {
    Hand h({23, 14, 24, 3, 26, 25, 40}); // 10..K and the ace of suit 1, the 3 of suit 0, the ace of suit 3
    std::vector<Entry> got = h.Enumerate();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ((Entry{5, CardCombinations::kStraightFlush, 5, 14, 26, 25, 24, 23}), got[0]);
    for (const Entry& e : got)
        EXPECT_NE(CardCombinations::kStraight, e[1]);
}

TEST(CardCombinations, FourOfAKindTakesTheLastCard) {
    Hand h({5, 13, 18, 15, 31, 35, 44});
    std::vector<Entry> want = {
        {5, CardCombinations::kFourAndOne, 23, 44, 31, 18, 5, 15},
        {4, S, 23, 44, 31, 18, 5}, {1, S, 52, 13}, {1, S, 38, 35}, {1, S, 9, 15},
    };
    EXPECT_EQ(want, h.Enumerate());
}

TEST(CardCombinations, FullHouseJoinsTheTripsAndThePair) {
    Hand h({1, 7, 12, 20, 25, 38, 42});
    std::vector<Entry> want = {
        {5, CardCombinations::kFullHouse, 50, 38, 25, 12, 20, 7},
        {3, S, 50, 38, 25, 12}, {2, S, 29, 20, 7}, {1, S, 15, 42}, {1, S, 4, 1},
    };
    EXPECT_EQ(want, h.Enumerate());
}

// Trips and two pairs: one full house with each pair, the pair first when it outranks the trips.
TEST(CardCombinations, TripsWithTwoPairsMakeTwoFullHouses) {
    Hand h({4, 17, 30, 9, 22, 2, 15}); // three 4s, two 9s, two 2s
    std::vector<Entry> got = h.Enumerate();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ((Entry{5, CardCombinations::kFullHouse, 18, 30, 17, 4, 15, 2}), got[0]);
    EXPECT_EQ((Entry{5, CardCombinations::kFullHouse, 18, 22, 9, 30, 17, 4}), got[1]);
}

TEST(CardCombinations, FlushOfSixGivesOneEntryPerCardAboveTheFourLowest) {
    Hand h({15, 18, 21, 24, 26, 14, 9});
    std::vector<Entry> want = {
        {5, CardCombinations::kFlush, 53, 26, 21, 18, 15, 14},
        {5, CardCombinations::kFlush, 45, 24, 21, 18, 15, 14},
        {1, S, 53, 26}, {1, S, 45, 24}, {1, S, 36, 9}, {1, S, 33, 21}, {1, S, 21, 18}, {1, S, 9, 15}, {1, S, 5, 14},
    };
    EXPECT_EQ(want, h.Enumerate());
}

// Each card of the top rank starts its own straight; a walk that meets a gap gives nothing.
TEST(CardCombinations, StraightsFromEveryStartingCard) {
    Hand h({6, 20, 34, 48, 10, 23, 28});
    std::vector<Entry> want = {
        {5, CardCombinations::kStraight, 41, 23, 48, 34, 20, 6},
        {5, CardCombinations::kStraight, 40, 10, 48, 34, 20, 6},
        {2, S, 41, 23, 10}, {1, S, 39, 48}, {1, S, 34, 34}, {1, S, 29, 20}, {1, S, 24, 6}, {1, S, 10, 28},
    };
    EXPECT_EQ(want, h.Enumerate());
}

TEST(CardCombinations, AceHighStraight) {
    Hand h({27, 13, 25, 50, 10, 16, 30});
    std::vector<Entry> got = h.Enumerate();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ((Entry{5, CardCombinations::kStraight, 6, 27, 13, 25, 50, 10}), got[0]);
}

TEST(CardCombinations, NothingButSingleCards) {
    Hand h({2, 17, 32, 47, 10, 25, 27});
    std::vector<Entry> want = {{1, S, 49, 25}, {1, S, 40, 10}, {1, S, 35, 47}, {1, S, 26, 32},
                               {1, S, 17, 17}, {1, S, 8, 2},   {1, S, 6, 27}};
    EXPECT_EQ(want, h.Enumerate());
}

// Long lists stop at the table's last entry instead of writing past it.
TEST(CardCombinations, TableStopsAtOneHundredEntries) {
    std::vector<int> codes(120, 7); // the 7 of suit 0, over and over
    for (int c : {19, 5, 17, 3})     // then 6 of suit 1, 5 of suit 0, 4 of suit 1, 3 of suit 0
        codes.push_back(c);
    Hand h(codes);
    int* table = new int[CardCombinations::kMaxEntries * CardCombinations::kEntryInts];
    auto rows = reinterpret_cast<int(*)[CardCombinations::kEntryInts]>(table);
    EXPECT_EQ(100, CardCombinations::Enumerate(h.cards.data(), (int)h.cards.size(), rows));
    for (int i = 0; i < CardCombinations::kMaxEntries; ++i)
        EXPECT_EQ(5, rows[i][0]) << i; // flushes and straights fill it, the singles never get in
    delete[] table;
}

TEST(CardCombinations, SortedAndGroupedOrders) {
    Hand h({1, 7, 12, 20, 25, 38, 42, 33});
    CardCombinations::Sort(h.cards.data(), 8, CardCombinations::kSortOnly);
    EXPECT_EQ((std::vector<int>{38, 25, 12, 33, 20, 7, 42, 1}), h.Codes());
    CardCombinations::Sort(h.cards.data(), 8, CardCombinations::kBySuit);
    EXPECT_EQ((std::vector<int>{42, 38, 33, 25, 20, 12, 7, 1}), h.Codes());
    CardCombinations::Sort(h.cards.data(), 8, CardCombinations::kByRank);
    EXPECT_EQ((std::vector<int>{38, 25, 12, 33, 20, 7, 42, 1}), h.Codes());
    Hand quads({13, 2, 15, 28, 41, 8, 21, 26});
    CardCombinations::Sort(quads.cards.data(), 8, CardCombinations::kByRank);
    EXPECT_EQ((std::vector<int>{41, 28, 15, 2, 26, 13, 21, 8}), quads.Codes());
}

struct SeatHand : ::testing::Test {
    AppData data;
    TableUser* user = nullptr;
    void SetUp() override { user = BotTableUser::Create(nullptr, nullptr, &data); }
    void TearDown() override { user->Release(); }
    std::vector<Entry> Entries() {
        std::vector<Entry> out;
        for (auto& e : user->handMemory)
            if (e[0]) out.push_back(Entry(e, e + 3 + e[0]));
        return out;
    }
};

TEST_F(SeatHand, NoCardsLeavesTheTableEmpty) {
    user->handMemory[5][2] = 9;
    user->EnumerateCombinations();
    for (auto& e : user->handMemory)
        for (int v : e)
            EXPECT_EQ(0, v);
}

TEST_F(SeatHand, PairOfKingsLeadsWithTheHigherSuit) {
    user->AddHoleCard(13);
    user->AddHoleCard(26);
    user->EnumerateCombinations();
    EXPECT_EQ((std::vector<Entry>{{2, S, 53, 26, 13}}), Entries());
}

TEST_F(SeatHand, TheAceSortsLowAmongSingles) {
    user->AddHoleCard(27);
    user->AddHoleCard(3);
    user->EnumerateCombinations();
    EXPECT_EQ((std::vector<Entry>{{1, S, 12, 3}, {1, S, 6, 27}}), Entries());
}

TEST_F(SeatHand, SortHandSwapsTheCardObjectsAndClearsTheMarks) {
    user->AddHoleCard(3);
    user->AddHoleCard(40);
    Card* low = user->holeCards[0];
    low->SetMark(1);
    user->holeCards[1]->SetMark(1);
    EXPECT_EQ(0, user->SortHand(CardCombinations::kBySuit));
    EXPECT_EQ(low, user->holeCards[1]);
    EXPECT_EQ(40, user->holeCards[0]->GetCode());
    EXPECT_EQ(0, user->holeCards[0]->GetMark());
    EXPECT_EQ(0, user->holeCards[1]->GetMark());
}

} // namespace
