/*
 * Lists the combinations of a few cards in a table of fixed size, one finder for each family of
 * hands. Enumerate runs the finders one after another over the same list; each sorts it anew in
 * the order its scan relies on, so the caller's list is left as the last finder sorted it. Entries
 * go through a Table object, which drops what no longer fits. The ace is high while straights are
 * looked for but counts as 1 in each sort value written.
 */
#include "cardcombinations.h"

#include "card.h"
#include "tovmem.h"

namespace {

// The ace counts as 14 wherever a straight is looked for.
int HighRank(const Card* c) {
    return c->GetRank() == 1 ? 14 : c->GetRank();
}

// The way back from HighRank: suit 2 with high rank 14 is 26 + 1 = 27, the ace, and with rank 10
// it is 36.
int CodeOf(int suit, int highRank) {
    return Card::kRanks * suit + (highRank == 14 ? 1 : highRank);
}

// Stable insertion sort: few cards, no scratch.
template <class Before> void StableSort(Card** cards, int n, Before before) {
    // Cards that compare equal must not pass each other: the second sorts by suit or high rank
    // rely on it to keep the earlier descending order inside a group.
    for (int i = 1; i < n; ++i) {
        Card* c = cards[i];
        int j = i;
        for (; j > 0 && before(c, cards[j - 1]); --j)
            cards[j] = cards[j - 1];
        cards[j] = c;
    }
}

int RankCount(Card* const* cards, int n, int rank) {
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += cards[i]->GetRank() == rank;
    return count;
}

class Table {
public:
    // All entries are zeroed up front, so the unused code places of a short entry read 0.
    explicit Table(int (*t)[CardCombinations::kEntryInts]) : table(t), count(0) {
        TOVMem::Zero(table, CardCombinations::kMaxEntries * CardCombinations::kEntryInts * (int)sizeof(int));
    }
    int Full() const { return count >= CardCombinations::kMaxEntries; }
    // The table stops at its last entry; later combinations are not listed.
    void Add(int kind, int sortValue, const int* codes, int n) {
        if (Full()) return;
        int* e = table[count++];
        e[0] = n;
        e[1] = kind;
        e[2] = sortValue;
        for (int i = 0; i < n; ++i)
            e[3 + i] = codes[i];
    }
    int Count() const { return count; }

private:
    int (*table)[CardCombinations::kEntryInts];
    int count;
};

// Tries each card of rank 7 or more as the top and looks the lower four up by code, so neighbours
// in the list do not matter. The ace of suit 1 has high 14: Has finds code 14 as rank 1, then 26,
// 25, 24 and 23. Setting found makes Enumerate leave out the plain straights.
void StraightFlushes(Card** cards, int n, Table& out, int* found) {
    CardCombinations::Sort(cards, n, CardCombinations::kSortOnly);
    for (int i = 0; i < n && !out.Full(); ++i) {
        const Card* c = cards[i];
        int high = HighRank(c), suit = c->GetSuit();
        if (high < 7) continue;
        int codes[5];
        int k = 0;
        for (; k < 5 && CardCombinations::Has(cards, n, suit, high - k == 14 ? 1 : high - k); ++k)
            codes[k] = CodeOf(suit, high - k);
        if (k < 5) continue;
        out.Add(CardCombinations::kStraightFlush, c->GetSortValue(), codes, 5);
        *found = 1;
    }
}

// Relies on the kByRank order, fours before threes before pairs and singles, and steps from group
// to group by size. It reads the last card and needs at least five cards, which Enumerate ensures.
void FullHouses(Card** cards, int n, Table& out) {
    CardCombinations::Sort(cards, n, CardCombinations::kByRank);
    const Card* last = cards[n - 1];
    for (int g = 0; g < n && !out.Full();) {
        const Card* first = cards[g];
        int rank = first->GetRank();
        int size = RankCount(cards, n, rank);
        if (size == 4) {
            // False for a group that ends the list: of two fours in eight cards, the first takes
            // the last card of the second and the second gives no entry.
            if (last->GetRank() != rank) {
                int codes[5], k = 0;
                // The fifth card goes in front when it sorts above the four and behind otherwise;
                // k is still 4 after the loop in the second case.
                if (last->GetSortValue() > first->GetSortValue()) codes[k++] = last->GetCode();
                for (int suit = 3; suit >= 0; --suit)
                    codes[k++] = Card::kRanks * suit + rank;
                if (k < 5) codes[k++] = last->GetCode();
                out.Add(CardCombinations::kFourAndOne, first->GetSortValue(), codes, 5);
            }
        } else if (size == 3) {
            // Pairs are sought from the tail among neighbours of equal rank. Index 4 is the lowest
            // possible end of a pair, since at least three cards precede it, and another three is
            // not split to supply one.
            for (int i = n - 1; i >= 4 && !out.Full(); --i) {
                const Card* a = cards[i - 1];
                const Card* b = cards[i];
                if (a->GetRank() != b->GetRank() || RankCount(cards, n, b->GetRank()) == 3) continue;
                int codes[5], k = 0;
                // With 9 9 9 K K the kings sort higher, so the codes read K K 9 9 9, while the
                // entry's sort value stays that of the first nine.
                bool pairFirst = b->GetSortValue() > first->GetSortValue();
                if (pairFirst) codes[k++] = a->GetCode(), codes[k++] = b->GetCode();
                for (int t = 0; t < 3; ++t)
                    codes[k++] = cards[g + t]->GetCode();
                if (!pairFirst) codes[k++] = a->GetCode(), codes[k++] = b->GetCode();
                out.Add(CardCombinations::kFullHouse, first->GetSortValue(), codes, 5);
            }
        } else {
            return;
        }
        g += size;
    }
}

// Within a suit the lowest four cards are fixed and each higher card leads them in turn: seven
// cards of one suit give three entries. The first suit with five cards ends the search.
void Flushes(Card** cards, int n, Table& out) {
    CardCombinations::Sort(cards, n, CardCombinations::kBySuit);
    for (int g = 0; g < n;) {
        int suit = cards[g]->GetSuit();
        int size = 0;
        while (g + size < n && cards[g + size]->GetSuit() == suit)
            ++size;
        if (size >= 5) {
            int low[4];
            for (int k = 0; k < 4; ++k)
                low[k] = cards[g + size - 4 + k]->GetCode();
            for (int i = 0; i < size - 4; ++i) {
                const Card* c = cards[g + i];
                int codes[5] = {c->GetCode(), low[0], low[1], low[2], low[3]};
                out.Add(CardCombinations::kFlush, c->GetSortValue(), codes, 5);
            }
            return;
        }
        g += size;
    }
}

// Walks down from every card of rank 7 or more (the ace high), over cards of the same rank, to a gap or to
// the fifth rank in a row.
void Straights(Card** cards, int n, Table& out) {
    CardCombinations::Sort(cards, n, CardCombinations::kSortOnly);
    // The first sort left the aces at the low end; this one brings them to the front and keeps the
    // higher suit first within a rank.
    StableSort(cards, n, [](const Card* a, const Card* b) { return HighRank(a) > HighRank(b); });
    for (int i = 0; i < n && !out.Full(); ++i) {
        int current = HighRank(cards[i]);
        if (current < 7) continue;
        int codes[5] = {cards[i]->GetCode()};
        int k = 1;
        for (int j = i + 1; j < n && k < 5; ++j) {
            int r = HighRank(cards[j]);
            // Skipping equal ranks takes the highest suit of each lower rank. Ranks 9 9 8 7 6 5
            // give two entries, one led by each nine, with the same four cards below.
            if (r == current) continue;
            if (r != current - 1) break;
            codes[k++] = cards[j]->GetCode();
            current = r;
        }
        if (k == 5) out.Add(CardCombinations::kStraight, cards[i]->GetSortValue(), codes, 5);
    }
}

void SameRankGroups(Card** cards, int n, Table& out) {
    CardCombinations::Sort(cards, n, CardCombinations::kByRank);
    for (int g = 0; g < n && !out.Full();) {
        int size = RankCount(cards, n, cards[g]->GetRank());
        // Keeps codes within its four places. Larger groups sort first, so a rank held five times
        // ends the listing before it adds anything.
        if (size > 4) return;
        int codes[4];
        for (int k = 0; k < size; ++k)
            codes[k] = cards[g + k]->GetCode();
        // A group is listed whole: three kings make one entry of three cards, with no entries for
        // the pairs inside it.
        out.Add(CardCombinations::kSameRank, cards[g]->GetSortValue(), codes, size);
        g += size;
    }
}

} // namespace

int CardCombinations::Sort(Card** cards, int n, int mode) {
    if (!cards || n <= 1) return 0;
    StableSort(cards, n, [](const Card* a, const Card* b) { return a->GetSortValue() > b->GetSortValue(); });
    if (mode == kBySuit) {
        StableSort(cards, n, [](const Card* a, const Card* b) { return a->GetSuit() > b->GetSuit(); });
    } else if (mode == kByRank) {
        // Larger groups first; a rank's cards stay together because the sort put them side by side.
        int* sizes = static_cast<int*>(TOVMem::Alloc(n * (int)sizeof(int)));
        if (!sizes) return -1;
        for (int i = 0; i < n; ++i)
            sizes[i] = RankCount(cards, n, cards[i]->GetRank());
        // Sizes move together with their cards, and the strict comparison keeps groups of equal
        // size in rank order. K 9 9 has sizes 1 2 2 and becomes 9 9 K.
        for (int i = 1; i < n; ++i) {
            Card* c = cards[i];
            int s = sizes[i];
            int j = i;
            for (; j > 0 && s > sizes[j - 1]; --j) {
                cards[j] = cards[j - 1];
                sizes[j] = sizes[j - 1];
            }
            cards[j] = c;
            sizes[j] = s;
        }
        TOVMem::Free(sizes);
    }
    return 0;
}

int CardCombinations::Has(Card* const* cards, int n, int suit, int rank) {
    const int code = Card::kRanks * suit + rank;
    for (int i = 0; cards && i < n; ++i)
        if (cards[i]->GetCode() == code) return 1;
    return 0;
}

int CardCombinations::Enumerate(Card** cards, int n, int table[kMaxEntries][kEntryInts]) {
    Table out(table);
    if (!cards || n <= 0) return 0;
    if (n >= 5) {
        int straightFlush = 0;
        StraightFlushes(cards, n, out, &straightFlush);
        FullHouses(cards, n, out);
        Flushes(cards, n, out);
        // Straights ignores suits and would list the cards of a straight flush again, so one
        // straight flush turns the whole search off.
        if (!straightFlush) Straights(cards, n, out);
    }
    SameRankGroups(cards, n, out);
    return out.Count();
}
