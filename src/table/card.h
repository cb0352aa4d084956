#pragma once
#include "tovobject.h"
#include "tovtypes.h"

// A playing card of the table: a code 1..52 with the suit and rank derived from it, how it is shown and
// where it was last drawn. The scene owns five board cards and every seat record two hole cards and a spare;
// they are reused hand after hand, never re-created. The module deals and ranks nothing: codes come from
// the server, and a code outside 1..52 keeps the card's suit and rank and draws no face (DrawCard).
// Reference counted: drop it with Release.
class Card : public TOVObject {
public:
    enum { kFaceUp = 0, kFaceBack = 1, kFaceAlt = 2 };
    enum { kHiddenCode = 13 }; // placeholder of an opponent's hole card, shown as the back
    enum { kFirstCode = 1, kLastCode = 52, kRanks = 13, kSuits = 4 };

    // Code 0, not shown, the back (face 1), rank 1, image set 0, hit box 16 x 20.
    static Card* Create();
    // Stores the five values as given, deriving nothing.
    static Card* Create(int code, int suit, int rank, int face, int imageSet);

    void Free() override {}
    void Releasei() override { delete this; }

    static int IsValidCode(int code) { return code >= kFirstCode && code <= kLastCode; }

    // Suit and rank follow codes 1..52 only; any other code (0 included) leaves them as they were.
    void SetCode(int code);
    int GetCode() const { return code; }
    int GetSuit() const { return suit; }
    int GetRank() const { return rank; }
    int GetFace() const { return face; }
    int GetImageSet() const { return imageSet; }
    int IsShown() const { return shown; }
    int GetMark() const { return mark; }
    const TOVPoint& GetPos() const { return pos; }
    void SetFace(int f) { face = f; }
    void SetImageSet(int set) { imageSet = set; }
    void SetShown(int s) { shown = s; }
    void SetPos(int x, int y) { pos = TOVPoint(x, y); }
    void SetSuit(int s) { suit = s; }
    void SetRank(int r) { rank = r; }
    void SetMark(int m) { mark = m; }

    // From the code without storing, truncating: code 0 gives suit 0 and rank 0.
    int CalcSuit() const { return (code - 1) / kRanks; }
    int CalcRank() const { return (code - 1) % kRanks + 1; }
    // Higher rank first, then higher suit (the ace counts as rank 1).
    int GetSortValue() const { return suit + 4 * rank; }
    // Strictly inside the hit box on all four sides.
    int HitTest(int x, int y) const;

    // Copies code, rank, suit, face, image set, position, size, shown and mark.
    Card& operator=(const Card& other);

private:
    Card();
    Card(int code, int suit, int rank, int face, int imageSet);
    ~Card() override {}

    int code;
    int shown;
    int mark;
    TOVPoint pos;
    int width;
    int height;
    int suit;
    int rank;
    int face;
    int imageSet;
};
