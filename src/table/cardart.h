#pragma once

class Card;
class TOVCanvas;
class TOVImage;
class TOVImgManager;

// The card pictures of "Cards_All.RPK" by role, and the drawing of one card from them (the scene's
// DrawCard forwards here). Only image set 0 is loaded; set 1 stays empty. The images are borrowed from the
// pack, which must outlive the art.
struct CardArt {
    // Item numbers of the pack.
    enum {
        kBackImage = 30,
        kAltFaceImage = 31, // optional: the alternate face is drawn only when the pack has it
        kFaceImage = 32,
        kFirstSuitImage = 33,     // 33 + suit
        kRanksOfSuits0And2 = 16,  // 16 + rank: 17..29
        kRanksOfSuits1And3 = 2    // 2 + rank: 3..15
    };
    enum { kSets = 2, kSuits = 4, kRanks = 13 };

    CardArt();
    // Fills image set 0 from the pack; a missing item leaves its slot NULL. A NULL pack clears the art.
    void Load(TOVImgManager* pack);

    TOVImage* cardFaces[kSets];
    TOVImage* cardBacks[kSets];
    TOVImage* cardAltFace;
    TOVImage* suitImages[kSets][kSuits];
    TOVImage* rankImages[kSets][kSuits][kRanks]; // by rank - 1
};

// Draws the card with its corner at (x - 10, y - 5) and stores that corner as the card's position, shown or
// not. Face 1 draws the back of the card's image set; faces 0 and 2 draw the face background (the alternate
// one for 2), the rank glyph and the suit symbol, only for a code 1..52 of image set 0; anything else draws
// nothing. Missing images are skipped.
void DrawCard(TOVCanvas* canvas, const CardArt& art, Card* card, int x, int y);
