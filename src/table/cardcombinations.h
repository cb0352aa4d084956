#pragma once

class Card;

// The combinations a list of cards can form: single cards and same-rank groups, and with five or more cards
// the five-card hands (straight flush, four of a kind with one more card, full house, flush, straight). A
// seat record runs it over its hole cards (TableUser::SortHand, EnumerateCombinations); nothing in the table
// asks for it. Works on the list in place: the card objects change positions, never their contents.
//
// A result entry is eight ints: the number of cards (1..5), the kind, the sort value of the leading card,
// then the card codes. Sorting is by descending sort value (Card::GetSortValue: higher rank first, the ace
// low, then the higher suit).
class CardCombinations {
public:
    enum { kMaxEntries = 100, kEntryInts = 8 };
    enum { kSameRank = 1, kStraight = 2, kFlush = 3, kFullHouse = 4, kFourAndOne = 5, kStraightFlush = 6 };
    enum { kSortOnly = 1, kBySuit = 2, kByRank = 3 };

    // Sorts; kBySuit then groups by suit, suit 3 first; kByRank puts groups of four first, then three, then
    // pairs, then singles, each in sorted order. 0, or -1 when no room could be had for the regrouping (the
    // list is then only sorted).
    static int Sort(Card** cards, int n, int mode);
    // 1 when a card of the list has code 13 x suit + rank.
    static int Has(Card* const* cards, int n, int suit, int rank);
    // Clears the table and fills it from entry 0 upward, at most kMaxEntries; the number of entries.
    static int Enumerate(Card** cards, int n, int table[kMaxEntries][kEntryInts]);
};
