/*
 * Keeps a card's code, suit, rank, display state, place and size, and tests whether a point lies
 * on it.
 */
#include "card.h"

#include <new>

Card::Card() : code(0), shown(0), mark(0), width(16), height(20), suit(0), rank(1), face(kFaceBack), imageSet(0) {}

Card::Card(int code_, int suit_, int rank_, int face_, int imageSet_)
    : code(code_), shown(0), mark(0), width(16), height(20), suit(suit_), rank(rank_), face(face_),
      imageSet(imageSet_) {}

Card* Card::Create() {
    return new (std::nothrow) Card();
}

Card* Card::Create(int code, int suit, int rank, int face, int imageSet) {
    return new (std::nothrow) Card(code, suit, rank, face, imageSet);
}

void Card::SetCode(int c) {
    // Stored first and kept even when it is not valid; suit and rank then stay as they were.
    code = c;
    // A code from the server may be anything; only a real card names a suit and a rank.
    if (!IsValidCode(c)) return;
    suit = CalcSuit();
    rank = CalcRank();
}

// The edges do not count: a card at x = 10 with width 16 is hit for x from 11 to 25.
int Card::HitTest(int x, int y) const {
    return pos.x < x && x < pos.x + width && pos.y < y && y < pos.y + height;
}

Card& Card::operator=(const Card& other) {
    if (this == &other) return *this;
    code = other.code;
    rank = other.rank;
    suit = other.suit;
    face = other.face;
    imageSet = other.imageSet;
    pos = other.pos;
    width = other.width;
    height = other.height;
    shown = other.shown;
    mark = other.mark;
    return *this;
}
