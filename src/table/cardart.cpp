/*
 * Fills a set of borrowed image slots from a pack and draws one card by laying up to three of them
 * over each other at one corner. Load must run before DrawCard can show anything; an empty slot is
 * passed over by DrawAt, so a card may lack its glyph and still show its background.
 */
#include "cardart.h"

#include "card.h"
#include "tovimage.h"
#include "tovimgmanager.h"

namespace {

void DrawAt(TOVImage* image, TOVCanvas* canvas, int x, int y) {
    if (image) image->Draw(canvas, x, y, 0, nullptr);
}

} // namespace

CardArt::CardArt() {
    Load(nullptr);
}

void CardArt::Load(TOVImgManager* pack) {
    // Clearing first means that a reload keeps no pointer into an earlier pack.
    for (int set = 0; set < kSets; ++set) {
        cardFaces[set] = cardBacks[set] = nullptr;
        for (int s = 0; s < kSuits; ++s) {
            suitImages[set][s] = nullptr;
            for (int r = 0; r < kRanks; ++r)
                rankImages[set][s][r] = nullptr;
        }
    }
    cardAltFace = nullptr;
    if (!pack) return;
    cardBacks[0] = pack->GetImage(kBackImage);
    cardAltFace = pack->GetImage(kAltFaceImage);
    cardFaces[0] = pack->GetImage(kFaceImage);
    for (int s = 0; s < kSuits; ++s) {
        suitImages[0][s] = pack->GetImage(kFirstSuitImage + s);
        // Two suits share a run of rank glyphs: rank 5 is item 21 for suit 2 (16 + 5) and item 7
        // for suit 1 (2 + 5).
        int first = (s == 0 || s == 2) ? kRanksOfSuits0And2 : kRanksOfSuits1And3;
        for (int r = 1; r <= kRanks; ++r)
            rankImages[0][s][r - 1] = pack->GetImage(first + r);
    }
}

void DrawCard(TOVCanvas* canvas, const CardArt& art, Card* card, int x, int y) {
    if (!card) return;
    const int cx = x - 10, cy = y - 5;
    card->SetPos(cx, cy);
    if (!card->IsShown()) return;
    const int face = card->GetFace();
    const int set = card->GetImageSet();
    if (face == Card::kFaceBack) {
        if (set >= 0 && set < CardArt::kSets) DrawAt(art.cardBacks[set], canvas, cx, cy);
        return;
    }
    if (face != Card::kFaceUp && face != Card::kFaceAlt) return;
    // Codes come from the server: only a real card of the loaded set indexes the glyphs.
    const int suit = card->GetSuit(), rank = card->GetRank();
    // The code is tested as well as the indexes, because a card set to code 0 keeps its former
    // suit and rank, and SetSuit and SetRank store whatever they are given.
    if (!Card::IsValidCode(card->GetCode()) || set != 0 || suit < 0 || suit >= CardArt::kSuits || rank < 1 ||
        rank > CardArt::kRanks)
        return;
    DrawAt(face == Card::kFaceUp ? art.cardFaces[0] : art.cardAltFace, canvas, cx, cy);
    DrawAt(art.rankImages[0][suit][rank - 1], canvas, cx, cy);
    DrawAt(art.suitImages[0][suit], canvas, cx, cy);
}
