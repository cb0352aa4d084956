// The playing card and the chip pile as records: codes, derived suit and rank, defaults, copies, hit box.
#include <gtest/gtest.h>

#include "card.h"
#include "chippile.h"

namespace {

// Holds the one reference that Create returns and gives it back even when a fatal assertion leaves
// the test early.
struct CardHolder {
    CardHolder() : card(Card::Create()) {}
    ~CardHolder() { card->Release(); }
    Card* card;
};

TEST(Card, NewCardIsAHiddenBackOfSetZero) {
    CardHolder h;
    Card* c = h.card;
    EXPECT_EQ(1, c->GetRefCount());
    EXPECT_EQ(0, c->GetCode());
    EXPECT_EQ(0, c->IsShown());
    EXPECT_EQ(Card::kFaceBack, c->GetFace());
    // These are stored defaults, not derived from code 0: the rank starts at 1, where CalcRank
    // would give 0.
    EXPECT_EQ(0, c->GetSuit());
    EXPECT_EQ(1, c->GetRank());
    EXPECT_EQ(0, c->GetImageSet());
    EXPECT_EQ(0, c->GetMark());
    EXPECT_EQ(0, c->GetPos().x);
    EXPECT_EQ(0, c->GetPos().y);
}

// Codes outside 1..52 come from the server too: they keep the suit and rank the card had.
TEST(Card, SuitAndRankFollowOnlyRealCodes) {
    // For a real code the suit is (code - 1) / 13 and the rank (code - 1) % 13 + 1. So 40 gives 39
    // / 13 = 3 and 0 + 1 = 1.
    struct Case {
        int code, suit, rank;
    } cases[] = {{1, 0, 1}, {13, 0, 13}, {14, 1, 1}, {26, 1, 13}, {27, 2, 1}, {40, 3, 1}, {52, 3, 13},
                 {0, 2, 1},  {53, 2, 1},  {-1, 2, 1}, {-7, 2, 1},  {1 << 30, 2, 1}};
    for (const Case& c : cases) {
        CardHolder h;
        // Sets suit 2 and rank 1 first, so that a code outside the deck has something to keep. The
        // code itself is stored even then.
        h.card->SetCode(27);
        h.card->SetCode(c.code);
        EXPECT_EQ(c.code, h.card->GetCode());
        EXPECT_EQ(c.suit, h.card->GetSuit()) << c.code;
        EXPECT_EQ(c.rank, h.card->GetRank()) << c.code;
    }
}

TEST(Card, CalcFromTheCodeWithoutStoring) {
    CardHolder h;
    h.card->SetCode(0);
    EXPECT_EQ(0, h.card->CalcSuit());
    EXPECT_EQ(0, h.card->CalcRank());
    h.card->SetCode(40);
    // The setters change only the stored suit and rank. The Calc methods still work from code 40,
    // giving 3 and 1, and leave the stored values alone.
    h.card->SetSuit(1);
    h.card->SetRank(5);
    EXPECT_EQ(3, h.card->CalcSuit());
    EXPECT_EQ(1, h.card->CalcRank());
    EXPECT_EQ(1, h.card->GetSuit());
}

TEST(Card, SortValueIsSuitPlusFourTimesRank) {
    CardHolder h;
    const int codes[] = {14, 1, 13, 52};
    // Rank weighs more than suit: code 14 is suit 1, rank 1, so 1 + 4 = 5, below code 13 with 0 +
    // 4 * 13 = 52.
    const int values[] = {5, 4, 52, 55};
    for (int i = 0; i < 4; ++i) {
        h.card->SetCode(codes[i]);
        EXPECT_EQ(values[i], h.card->GetSortValue()) << codes[i];
    }
}

// Code 40 would derive suit 3 and rank 1; the 1 and 7 passed in have to survive.
TEST(Card, SecondConstructorStoresWithoutDeriving) {
    Card* c = Card::Create(40, 1, 7, Card::kFaceAlt, 1);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(40, c->GetCode());
    EXPECT_EQ(1, c->GetSuit());
    EXPECT_EQ(7, c->GetRank());
    EXPECT_EQ(Card::kFaceAlt, c->GetFace());
    EXPECT_EQ(1, c->GetImageSet());
    c->Release();
}

// The hit box is 16 x 20 from the drawn corner, strict on all four sides.
TEST(Card, HitTestIsStrictOnEverySide) {
    CardHolder h;
    // With the corner at (100, 50) the hits run from 101 to 115 across and from 51 to 69 down;
    // 100, 116, 50 and 70 are already outside.
    h.card->SetPos(100, 50);
    struct Case {
        int x, y, hit;
    } cases[] = {{101, 51, 1}, {115, 69, 1}, {108, 60, 1}, {100, 60, 0}, {116, 60, 0},
                 {108, 50, 0}, {108, 70, 0}, {99, 49, 0},  {117, 71, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, h.card->HitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST(Card, AssignmentCopiesEveryFieldAndSelfAssignmentKeepsThem) {
    CardHolder a, b;
    // Code 33 gives suit 32 / 13 = 2 and rank 32 % 13 + 1 = 7, the values expected in the copy.
    a.card->SetCode(33);
    a.card->SetFace(Card::kFaceAlt);
    a.card->SetImageSet(1);
    a.card->SetShown(1);
    a.card->SetMark(1);
    a.card->SetPos(7, 9);
    *b.card = *a.card;
    EXPECT_EQ(33, b.card->GetCode());
    EXPECT_EQ(2, b.card->GetSuit());
    EXPECT_EQ(7, b.card->GetRank());
    EXPECT_EQ(Card::kFaceAlt, b.card->GetFace());
    EXPECT_EQ(1, b.card->GetImageSet());
    EXPECT_EQ(1, b.card->IsShown());
    EXPECT_EQ(1, b.card->GetMark());
    EXPECT_EQ(7, b.card->GetPos().x);
    EXPECT_EQ(9, b.card->GetPos().y);
    EXPECT_EQ(1, b.card->HitTest(8, 10)); // the size came along
    EXPECT_EQ(1, b.card->GetRefCount());  // the count is the object's own
    *a.card = *a.card;
    EXPECT_EQ(33, a.card->GetCode());
}

TEST(ChipPile, CreatedEmpty) {
    ChipPile* p = ChipPile::Create();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, p->x);
    EXPECT_EQ(0, p->y);
    EXPECT_EQ(ChipPile::kNone, p->kind);
    // A pile is ended with a plain delete, where a card goes through Release.
    delete p;
}

} // namespace
