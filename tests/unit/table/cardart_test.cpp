// Drawing a card from its art: the corner, the show modes and the codes that must draw nothing. The art is
// made of tiny solid images so that each drawn picture reads as a few letters.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card.h"
#include "cardart.h"
#include "tovcanvas.h"
#include "tovimage.h"

namespace {

const unsigned short kTable = 0x0000;
const unsigned short kFace = 0xFFFF;
const unsigned short kBack = 0x001F;
const unsigned short kAlt = 0xFFE0;

// A 6 x 4 image filled with colour; with a dot, only that pixel is opaque.
TOVImage* Solid(unsigned short colour, int dotX = -1, int dotY = -1) {
    TOVImage* img = TOVImage::Create(1, 1);
    img->SetSize(6, 4, dotX >= 0);
    for (int i = 0; i < 24; ++i) {
        img->GetPixels()[i] = colour;
        if (dotX >= 0) img->GetAlpha()[i] = (i == dotY * 6 + dotX) ? 255 : 0;
    }
    return img;
}

// Rank glyphs put a dot at (1, 1) in a colour that names (suit, rank); suit symbols one at (4, 2).
unsigned short RankColour(int suit, int rank) {
    return (unsigned short)(0x0100 * (suit + 1) + rank);
}
unsigned short SuitColour(int suit) {
    return (unsigned short)(0x7000 + suit);
}

struct ArtFixture : ::testing::Test {
    CardArt art;
    TOVCanvas canvas{40, 20};
    Card* card = nullptr;
    std::vector<TOVImage*> owned;

    TOVImage* Keep(TOVImage* img) {
        owned.push_back(img);
        return img;
    }
    void SetUp() override {
        art.cardFaces[0] = Keep(Solid(kFace));
        art.cardBacks[0] = Keep(Solid(kBack));
        art.cardAltFace = Keep(Solid(kAlt));
        for (int s = 0; s < 4; ++s) {
            art.suitImages[0][s] = Keep(Solid(SuitColour(s), 4, 2));
            for (int r = 1; r <= 13; ++r)
                art.rankImages[0][s][r - 1] = Keep(Solid(RankColour(s, r), 1, 1));
        }
        card = Card::Create();
        canvas.Clear(kTable);
    }
    void TearDown() override {
        card->Release();
        for (TOVImage* img : owned)
            img->Release();
    }

    // The 6 x 4 block at the corner as letters: . table, W face, B back, A alternate face, r rank, s suit.
    std::string Picture(int cx, int cy) {
        std::string out;
        for (int y = cy; y < cy + 4; ++y) {
            for (int x = cx; x < cx + 6; ++x) {
                unsigned short p = canvas.GetPixel(x, y);
                char c = '?';
                if (p == kTable) c = '.';
                else if (p == kFace) c = 'W';
                else if (p == kBack) c = 'B';
                else if (p == kAlt) c = 'A';
                else if (p == RankColour(card->GetSuit(), card->GetRank())) c = 'r';
                else if (p == SuitColour(card->GetSuit())) c = 's';
                out += c;
            }
            out += '\n';
        }
        return out;
    }
    bool CanvasUntouched() {
        for (int y = 0; y < canvas.GetHeight(); ++y)
            for (int x = 0; x < canvas.GetWidth(); ++x)
                if (canvas.GetPixel(x, y) != kTable) return false;
        return true;
    }
};

TEST_F(ArtFixture, ShowModesDrawAtTheCornerTenLeftFiveUp) {
    card->SetCode(27);
    card->SetShown(1);
    struct Case {
        int face;
        const char* picture;
    } cases[] = {
        {Card::kFaceUp, "WWWWWW\nWrWWWW\nWWWWsW\nWWWWWW\n"},
        {Card::kFaceBack, "BBBBBB\nBBBBBB\nBBBBBB\nBBBBBB\n"},
        {Card::kFaceAlt, "AAAAAA\nArAAAA\nAAAAsA\nAAAAAA\n"},
        {3, "......\n......\n......\n......\n"},
        {-1, "......\n......\n......\n......\n"},
    };
    for (const Case& c : cases) {
        canvas.Clear(kTable);
        card->SetFace(c.face);
        DrawCard(&canvas, art, card, 20, 10);
        EXPECT_EQ(10, card->GetPos().x);
        EXPECT_EQ(5, card->GetPos().y);
        EXPECT_EQ(c.picture, Picture(10, 5)) << "face " << c.face;
    }
}

// Every suit and rank boundary picks its own glyph and symbol.
TEST_F(ArtFixture, EveryCodeBoundaryDrawsItsOwnGlyphs) {
    card->SetShown(1);
    card->SetFace(Card::kFaceUp);
    for (int code : {1, 13, 14, 26, 27, 39, 40, 52}) {
        canvas.Clear(kTable);
        card->SetCode(code);
        DrawCard(&canvas, art, card, 20, 10);
        EXPECT_EQ("WWWWWW\nWrWWWW\nWWWWsW\nWWWWWW\n", Picture(10, 5)) << code;
    }
}

// A code the server should not send draws no face; the back does not depend on the code.
TEST_F(ArtFixture, CodesOutsideTheDeckDrawNoFaceButTheirBack) {
    card->SetShown(1);
    for (int code : {0, 53, -1, -7, 1 << 30}) {
        card->SetCode(code);
        for (int face : {Card::kFaceUp, Card::kFaceAlt}) {
            canvas.Clear(kTable);
            card->SetFace(face);
            DrawCard(&canvas, art, card, 20, 10);
            EXPECT_TRUE(CanvasUntouched()) << "code " << code << " face " << face;
        }
        card->SetFace(Card::kFaceBack);
        DrawCard(&canvas, art, card, 20, 10);
        EXPECT_EQ("BBBBBB\nBBBBBB\nBBBBBB\nBBBBBB\n", Picture(10, 5)) << code;
    }
}

// Suit and rank set apart from the code (the dormant setters) must not index past the glyph tables either.
TEST_F(ArtFixture, StrayedSuitOrRankDrawsNothing) {
    card->SetShown(1);
    card->SetFace(Card::kFaceUp);
    card->SetCode(5);
    for (int bad : {-1, 4, 99}) {
        card->SetSuit(bad);
        DrawCard(&canvas, art, card, 20, 10);
        EXPECT_TRUE(CanvasUntouched()) << "suit " << bad;
    }
    card->SetSuit(0);
    for (int bad : {0, 14, -3}) {
        card->SetRank(bad);
        DrawCard(&canvas, art, card, 20, 10);
        EXPECT_TRUE(CanvasUntouched()) << "rank " << bad;
    }
}

TEST_F(ArtFixture, OnlyImageSetZeroHasFacesAndAnUnknownSetNoBack) {
    card->SetShown(1);
    card->SetCode(9);
    for (int set : {1, 2, -1}) {
        card->SetImageSet(set);
        card->SetFace(Card::kFaceUp);
        DrawCard(&canvas, art, card, 20, 10);
        card->SetFace(Card::kFaceBack);
        DrawCard(&canvas, art, card, 20, 10);
        EXPECT_TRUE(CanvasUntouched()) << "set " << set;
    }
}

TEST_F(ArtFixture, HiddenCardStoresItsCornerAndDrawsNothing) {
    card->SetCode(9);
    card->SetFace(Card::kFaceUp);
    DrawCard(&canvas, art, card, 100, 50);
    EXPECT_EQ(90, card->GetPos().x);
    EXPECT_EQ(45, card->GetPos().y);
    EXPECT_TRUE(CanvasUntouched());
}

// The alternate face is optional in the pack: without it the glyphs still mark the winning card.
TEST_F(ArtFixture, MissingImagesAreSkipped) {
    card->SetShown(1);
    card->SetCode(27);
    card->SetFace(Card::kFaceAlt);
    art.cardAltFace = nullptr;
    DrawCard(&canvas, art, card, 20, 10);
    EXPECT_EQ("......\n.r....\n....s.\n......\n", Picture(10, 5));
    CardArt empty;
    canvas.Clear(kTable);
    for (int face : {0, 1, 2}) {
        card->SetFace(face);
        DrawCard(&canvas, empty, card, 20, 10);
    }
    EXPECT_TRUE(CanvasUntouched());
    DrawCard(&canvas, art, nullptr, 20, 10);
}

// Drawn near the edge, the card is clipped by the canvas.
TEST_F(ArtFixture, CardAtTheEdgeIsClipped) {
    card->SetShown(1);
    card->SetCode(1);
    card->SetFace(Card::kFaceBack);
    DrawCard(&canvas, art, card, 7, 3);
    EXPECT_EQ(kBack, canvas.GetPixel(0, 0));
    EXPECT_EQ(kBack, canvas.GetPixel(2, 1));
    EXPECT_EQ(kTable, canvas.GetPixel(3, 0));
    EXPECT_EQ(kTable, canvas.GetPixel(0, 2));
}

} // namespace
