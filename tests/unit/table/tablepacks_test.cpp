// The table's packs as the game folder holds them: every item the table draws is there with a size that fits
// its place, and cards drawn from them read at 240 px (rank and suit, red apart from dark).
#include <string>

#include <gtest/gtest.h>

#include "card.h"
#include "cardart.h"
#include "referencepicture.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovstring.h"

namespace {

struct Pack {
    explicit Pack(const char* name) : pack(TOVImgManager::Create()) {
        std::string path = std::string(TOV_GAME_DIR) + "/" + name;
        loaded = pack->LoadFmFile(TOVString::FromUtf8(path.c_str())) == TOVIoObject::kOk;
    }
    ~Pack() { pack->Release(); }
    TOVImage* At(int i) { return pack->GetImage(i); }
    TOVImgManager* pack;
    bool loaded = false;
};

struct Size {
    int index, maxW, maxH;
};

void ExpectItems(Pack& p, const char* name, const Size* sizes, int n) {
    ASSERT_TRUE(p.loaded) << name;
    for (int i = 0; i < n; ++i) {
        TOVImage* img = p.At(sizes[i].index);
        ASSERT_NE(nullptr, img) << name << " item " << sizes[i].index;
        EXPECT_GT(img->width, 0);
        EXPECT_LE(img->width, sizes[i].maxW) << name << " item " << sizes[i].index;
        EXPECT_LE(img->height, sizes[i].maxH) << name << " item " << sizes[i].index;
    }
}

TEST(TablePacks, CardsHoldEveryLayerAtOneCardSize) {
    Pack p("Cards_All.RPK");
    ASSERT_TRUE(p.loaded);
    for (int i = 3; i <= 36; ++i) {
        if (i == 16) continue;
        TOVImage* img = p.At(i);
        ASSERT_NE(nullptr, img) << i;
        // Board cards stand 21 px apart; the layers all lie on one corner, the ranks within the 10 px a
        // covered hole card shows.
        bool rank = i <= 29;
        EXPECT_EQ(rank ? 10 : 19, img->width) << i;
        EXPECT_EQ(rank ? 11 : 25, img->height) << i;
    }
    for (int i : {0, 1, 2, 16})
        EXPECT_EQ(nullptr, p.At(i)) << i;
}

TEST(TablePacks, ChipsFitTheirPilesAndStacks) {
    Pack p("Chip.RPK");
    const Size sizes[] = {{0, 14, 8}, {1, 14, 8}, {2, 14, 8}, {3, 14, 12}, {4, 14, 12}};
    ExpectItems(p, "Chip.RPK", sizes, 5);
}

TEST(TablePacks, SmallPicturesHoldEveryIndexTheTableDraws) {
    Pack p("SmallPic.RPK");
    const Size sizes[] = {{12, 24, 20}, {15, 240, 80}, {16, 240, 80}, {28, 240, 40}, {42, 100, 16}, {43, 100, 1},
                          {44, 100, 16}, {45, 16, 16}, {46, 16, 16},  {47, 16, 16},  {49, 106, 40}, {50, 67, 27},
                          {51, 67, 27}};
    ExpectItems(p, "SmallPic.RPK", sizes, sizeof sizes / sizeof sizes[0]);
    for (int i = 19; i <= 27; ++i) {
        ASSERT_NE(nullptr, p.At(i)) << i;
        EXPECT_EQ(16, p.At(i)->width) << i;
        EXPECT_EQ(16, p.At(i)->height) << i;
    }
    for (int v = 1; v <= 12; ++v)
        ASSERT_NE(nullptr, p.At(29 + v)) << "countdown " << v;
    // The bubble's parts join: top, slice and bottom are one width.
    EXPECT_EQ(p.At(42)->width, p.At(43)->width);
    EXPECT_EQ(p.At(42)->width, p.At(44)->width);
}

// Red when red clearly leads green and blue, dark when all three are low.
bool IsRed(unsigned short p) {
    int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    return r > 150 && g < 110 && b < 110;
}
bool IsDark(unsigned short p) {
    int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    return r < 90 && g < 90 && b < 110;
}

struct Ink {
    int red = 0, dark = 0;
};

// The glyph pixels of the card's left 10 px (all a covered hole card shows).
Ink CountInk(TOVCanvas& canvas, int cx, int cy) {
    Ink ink;
    for (int y = cy; y < cy + 25; ++y)
        for (int x = cx; x < cx + 10; ++x) {
            unsigned short p = canvas.GetPixel(x, y);
            ink.red += IsRed(p);
            ink.dark += IsDark(p);
        }
    return ink;
}

TEST(TablePacks, EveryCardShowsItsRankAndSuitInItsColour) {
    Pack p("Cards_All.RPK");
    ASSERT_TRUE(p.loaded);
    CardArt art;
    art.Load(p.pack);
    Card* card = Card::Create();
    card->SetShown(1);
    card->SetFace(Card::kFaceUp);
    TOVCanvas canvas(40, 40);
    std::string seen[4][14];
    for (int code = 1; code <= 52; ++code) {
        canvas.Clear(0x0210);
        card->SetCode(code);
        DrawCard(&canvas, art, card, 20, 10);
        Ink ink = CountInk(canvas, 10, 5);
        bool red = card->GetSuit() == 1 || card->GetSuit() == 3;
        EXPECT_GT(red ? ink.red : ink.dark, 12) << code;
        EXPECT_EQ(0, red ? ink.dark : ink.red) << code;
        // Every card of a suit differs from the others in its corner (the rank), and every suit from the
        // others of its colour (the symbol).
        std::string corner;
        for (int y = 5; y < 30; ++y)
            for (int x = 10; x < 20; ++x) {
                unsigned short px = canvas.GetPixel(x, y);
                corner += IsRed(px) || IsDark(px) ? '#' : '.';
            }
        seen[card->GetSuit()][card->GetRank()] = corner;
    }
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r) {
            for (int r2 = r + 1; r2 <= 13; ++r2)
                EXPECT_NE(seen[s][r], seen[s][r2]) << "suit " << s << " ranks " << r << ", " << r2;
            EXPECT_NE(seen[s][r], seen[(s + 2) % 4][r]) << "suits " << s << " and " << (s + 2) % 4;
        }
    card->Release();
}

void DrawItem(Pack& p, int index, TOVCanvas* canvas, int x, int y) {
    TOVImage* img = p.At(index);
    ASSERT_NE(nullptr, img) << index;
    img->Draw(canvas, x, y, 0, nullptr);
}

// A full table as a player sees it, at the places the table draws its pieces: the top bar, five board cards
// (two of them winning), seat panels with two open own cards and six backs, the dealer mark, bet piles, the
// pot stacks, a countdown, a chat bubble and an action item.
TEST(TablePacks, FullTableMatchesItsPicture) {
    Pack cards("Cards_All.RPK"), chips("Chip.RPK"), small("SmallPic.RPK");
    ASSERT_TRUE(cards.loaded && chips.loaded && small.loaded);
    CardArt art;
    art.Load(cards.pack);
    TOVCanvas canvas;
    canvas.Clear(TOVCanvas::FromRgb24(0x123F94));
    DrawItem(small, 15, &canvas, (240 - small.At(15)->width) >> 1, -5);
    Card* card = Card::Create();
    card->SetShown(1);
    const int board[] = {1, 23, 36, 50, 10};
    for (int i = 0; i < 5; ++i) {
        card->SetCode(board[i]);
        card->SetFace(i == 1 || i == 3 ? Card::kFaceAlt : Card::kFaceUp);
        DrawCard(&canvas, art, card, 73 + 21 * i, 77);
    }
    const int anchors[4][2] = {{79, 216}, {25, 25}, {141, 25}, {141, 141}};
    const int own[] = {13, 40};
    for (int seat = 0; seat < 4; ++seat) {
        const int x = anchors[seat][0], y = anchors[seat][1];
        DrawItem(small, 49, &canvas, x - 7, y - 2);
        for (int j = 0; j < 2; ++j) {
            card->SetCode(seat == 0 ? own[j] : Card::kHiddenCode);
            card->SetFace(seat == 0 ? Card::kFaceUp : Card::kFaceBack);
            DrawCard(&canvas, art, card, x + 10 * j, y);
        }
    }
    card->Release();
    DrawItem(small, 12, &canvas, 141 - 24, 25 + 2);
    // Bets: a small blind (pile of kind 2 twice), a big blind (kind 5) and a bet of 40 (four of kind 10).
    DrawItem(chips, 3, &canvas, 23, 50);
    DrawItem(chips, 3, &canvas, 23, 46);
    DrawItem(chips, 4, &canvas, 139, 50);
    for (int i = 0; i < 4; ++i) {
        DrawItem(chips, 4, &canvas, 139 + 14 * i, 125);
        DrawItem(chips, 4, &canvas, 139 + 14 * i, 121);
    }
    const int stackX[] = {110, 90, 70};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 2 + 2 * s; ++k)
            DrawItem(chips, s, &canvas, stackX[s], 107 - 3 * k);
    DrawItem(small, 29 + 4, &canvas, ((240 - small.At(33)->width) >> 1) - 5, 150);
    DrawItem(small, 42, &canvas, 10, 55);
    for (int i = 0; i < 14; ++i)
        DrawItem(small, 43, &canvas, 10, 64 + i);
    DrawItem(small, 44, &canvas, 10, 78);
    DrawItem(small, 46, &canvas, 3, 60);
    DrawItem(small, 50, &canvas, 4, 160);
    DrawItem(small, 50, &canvas, 4, 187);
    DrawItem(small, 51, &canvas, 4, 187);
    std::string diff = MatchReference(&canvas, std::string(TOV_SOURCE_DIR) + "/tests/unit/table/ref/table.png",
                                      std::string(TOV_BINARY_DIR) + "/test-output/table/table.png");
    EXPECT_TRUE(diff.empty()) << diff;
}

} // namespace
