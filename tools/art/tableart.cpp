// The table's image packs: the cards of "Cards_All.RPK" as layers (back, faces, rank glyphs, suit symbols,
// all drawn at one corner), the chips of "Chip.RPK" and the panels, bars, marks and bubbles of
// "SmallPic.RPK". Sizes follow the table's drawing: board cards stand 21 px apart and hole cards 10 px, so a
// card is 19 x 25 with its rank and a small suit in its left 10 px; chips fit piles 14 px apart; a seat panel
// spans the cards and the name and chips texts right of them.
#include <cmath>
#include <string>
#include <vector>

#include "artkit.h"

namespace {

using namespace art;

const int kCardW = 19, kCardH = 25;
const Rgba kCardEdge = Rgba::Hex(0x6E6A5E);
const Rgba kWinGold = Rgba::Hex(0xFFD24A);
// Opaque inks: the table draws these pieces every frame, and opaque pixels are copied, not blended.
const Rgba kPanelInk = Rgba::Hex(0x061233);
const Rgba kPanelEdge = Rgba::Hex(0x5C86D6);

// Suits 0 and 2 share the dark glyphs, 1 and 3 the red ones.
const SuitKind kSuitOf[4] = {kSpade, kHeart, kClub, kDiamond};
bool IsRed(int suit) {
    return suit == 1 || suit == 3;
}
Rgba InkOf(int suit) {
    return IsRed(suit) ? kSuitRed : kSuitBlack;
}

Shape CardShape() {
    return RoundRect(0, 0, kCardW, kCardH, 2.5f);
}

Raster CardBackground(Paint paint, Rgba edge) {
    Raster r(kCardW, kCardH);
    r.Fill(CardShape(), paint);
    r.Fill(Frame(CardShape(), 1), edge);
    return r;
}

Raster FaceBackground() {
    return CardBackground(Vertical(0, kCardH, kCardWhite, Rgba::Hex(0xE6E2D6)), kCardEdge);
}

// The winning cards: warm gold paper with a bright rim, still light enough for red and dark glyphs.
Raster AltFaceBackground() {
    Raster r = CardBackground(Vertical(0, kCardH, Rgba::Hex(0xFFF4C8), Rgba::Hex(0xF6DC8A)), kWinGold);
    r.Fill(Frame(RoundRect(1, 1, kCardW - 2, kCardH - 2, 2), 1), kWinGold.WithAlpha(160));
    return r;
}

// A rank in the card's top-left corner, doubled one pixel over so it reads as bold at this size. "10" is
// drawn narrow so that it stays within the 10 px a covered hole card shows. The glyph's picture ends where
// the rank does: drawn at the card's corner it lands in place, and no transparent rest is walked.
Raster RankGlyph(int rank, int suit) {
    static const char* const kNames[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    Raster r(10, 11);
    std::string text = kNames[rank - 1];
    Rgba ink = InkOf(suit);
    if (text == "10") {
        r.FillRect(2, 2, 1, 7, ink);
        r.Text(4, 2, "0", ink);
        r.Text(5, 2, "0", ink);
        return r;
    }
    r.Text(2, 2, text, ink);
    r.Text(3, 2, text, ink);
    return r;
}

// Small suits as pixel patterns: smoothed shapes of 7 px blur into one another, these stay apart.
const char* const kSmallSuits[4][8] = {
    {"...#...", "..###..", ".#####.", "#######", "#######", ".##.##.", "...#...", "..###.."},
    {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#...", "......."},
    {"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###..", "......."},
    {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#...", "......."},
};

// The suit under the rank and, large, in the lower right.
Raster SuitSymbol(int suit) {
    Raster r(kCardW, kCardH);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x)
            if (kSmallSuits[suit][y][x] == '#') r.Put(1 + x, 11 + y, InkOf(suit));
    r.Fill(Suit(kSuitOf[suit], 13.5f, 18.5f, 10), InkOf(suit));
    return r;
}

void WriteCards(tovdata::BuildContext& ctx) {
    std::vector<Raster> items(37);
    for (int suit = 0; suit < 4; ++suit) {
        int first = IsRed(suit) ? 2 : 16; // suits 0 and 2 at 17..29, 1 and 3 at 3..15
        for (int rank = 1; rank <= 13; ++rank)
            items[first + rank] = RankGlyph(rank, suit);
        items[33 + suit] = SuitSymbol(suit);
    }
    items[30] = CardBack(kCardW, kCardH);
    items[31] = AltFaceBackground();
    items[32] = FaceBackground();
    WriteImagePack(ctx, "Cards_All.RPK", items);
}

// A chip seen from the side, for stacks whose chips lie 3 px apart.
Raster StackChip(Rgba colour) {
    Raster r(13, 5);
    r.Fill(Ellipse(6.5f, 2.8f, 6.5f, 2.2f), colour.Darker(0.45f));
    r.Fill(Ellipse(6.5f, 2.0f, 6.3f, 2.0f), colour);
    for (float x : {2.0f, 6.5f, 11.0f})
        r.Fill(Rect(x - 0.6f, 2.6f, 1.2f, 1.8f), kCardWhite.WithAlpha(210));
    r.Fill(Ellipse(6.5f, 1.9f, 3.4f, 1.0f), colour.Lighter(0.25f));
    return r;
}

// A small pile of a bet: three chips of one colour.
Raster BetPile(Rgba colour) {
    Raster r(12, 9);
    for (int i = 0; i < 3; ++i) {
        Raster chip = StackChip(colour).Crop(0, 0, 12, 5);
        r.Draw(chip, 0, 4 - 2 * i);
    }
    return r;
}

void WriteChips(tovdata::BuildContext& ctx) {
    const Rgba fives = Rgba::Hex(0xC8282E), twentyFives = Rgba::Hex(0x1E9E5A), hundreds = Rgba::Hex(0x2A2E3C);
    WriteImagePack(ctx, "Chip.RPK",
                   {StackChip(fives), StackChip(twentyFives), StackChip(hundreds), BetPile(Rgba::Hex(0x2F74E0)),
                    BetPile(fives)});
}

// The nine 16 x 16 pieces of a panel cut from one rounded box.
std::vector<Raster> PanelPieces() {
    Raster box(48, 48);
    box.Fill(RoundRect(0, 0, 48, 48, 7), kPanelInk);
    box.Fill(Frame(RoundRect(0, 0, 48, 48, 7), 1.2f), kPanelEdge);
    std::vector<Raster> pieces;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            pieces.push_back(box.Crop(16 * x, 16 * y, 16, 16));
    return pieces;
}

Raster TopBar(bool inHand) {
    Raster r(152, 26);
    Shape bar = RoundRect(0, -8, 152, 34, 9);
    r.Fill(bar, Vertical(0, 26, Rgba::Hex(0x0E2A6E), Rgba::Hex(0x061236)));
    r.Fill(Frame(bar, 1.2f), kGold);
    if (inHand) {
        r.Fill(Circle(16, 12, 5), Rgba::Hex(0xC8282E));
        r.Fill(Ring(16, 12, 5, 3.5f), kCardWhite.WithAlpha(200));
    } else {
        for (int s = 0; s < 4; ++s)
            r.Fill(Suit(kSuitOf[s], 49 + 18 * s, 12, 9), (IsRed(s) ? kSuitRed : kIce).WithAlpha(200));
    }
    return r;
}

Raster DealerMark() {
    Raster r(13, 13);
    r.Fill(Circle(6.5f, 6.5f, 6.5f), Rgba::Hex(0x8C8878));
    r.Fill(Circle(6.5f, 6.5f, 5.6f), kCardWhite);
    r.TextCentered(7, 3, "D", kSuitBlack);
    return r;
}

Raster TalkOverlay() {
    Raster r(100, 16);
    r.Fill(RoundRect(0, 0, 100, 16, 7), Rgba::Hex(0x06123A));
    r.Fill(Frame(RoundRect(0, 0, 100, 16, 7), 1), Rgba::Hex(0x3CCB74));
    return r;
}

// A timer face whose filled wedge is the share of the twelve steps still left; the table writes the number
// right of it.
Raster CountdownDigit(int value) {
    Raster r(22, 22);
    Rgba ring = value < 5 ? Rgba::Hex(0xE0402F) : kGold;
    r.Fill(Circle(11, 11, 11), Rgba::Hex(0x06123A));
    std::vector<Pt> wedge = {Pt(11, 11)};
    const int steps = 4 * value;
    for (int i = 0; i <= steps; ++i) {
        const float a = -1.5707963f + 6.2831853f * (float)i / 48.0f;
        wedge.push_back(Pt(11 + 8.5f * std::cos(a), 11 + 8.5f * std::sin(a)));
    }
    r.Fill(Polygon(wedge), ring.Darker(0.2f));
    r.Fill(Ring(11, 11, 11, 9.5f), ring);
    return r;
}

// The chat bubble: 92 px wide, a top, a one-pixel slice repeated for every text row, a bottom and three tails.
const int kBubbleW = 92;
// Dark, so that the table's white text reads on it.
const Rgba kBubble = Rgba::Hex(0x0A1A48);
const Rgba kBubbleEdge = Rgba::Hex(0x9CC4FF);

std::vector<Raster> BubblePieces() {
    Raster whole(kBubbleW, 30);
    whole.Fill(RoundRect(0, 0, kBubbleW, 30, 6), kBubble);
    whole.Fill(Frame(RoundRect(0, 0, kBubbleW, 30, 6), 1), kBubbleEdge);
    Raster below(10, 7), left(7, 10), right(7, 10);
    below.Fill(Polygon({Pt(0, 0), Pt(10, 0), Pt(3, 7)}), kBubble);
    left.Fill(Polygon({Pt(7, 0), Pt(7, 10), Pt(0, 7)}), kBubble);
    right.Fill(Polygon({Pt(0, 0), Pt(0, 10), Pt(7, 7)}), kBubble);
    return {whole.Crop(0, 0, kBubbleW, 9), whole.Crop(0, 14, kBubbleW, 1), whole.Crop(0, 24, kBubbleW, 6), below,
            left, right};
}

Raster SeatPanel() {
    Raster r(95, 26);
    r.Fill(RoundRect(0, 0, 95, 26, 5), Horizontal(0, 95, Rgba::Hex(0x0A1E52), Rgba::Hex(0x06123A)));
    r.Fill(Frame(RoundRect(0, 0, 95, 26, 5), 1), kPanelEdge);
    r.HLine(36, 90, 12, Rgba::Mix(Rgba::Hex(0x0A1E52), kPanelEdge, 0.35f));
    return r;
}

Raster ActionItem(bool selected) {
    Raster r(65, 25);
    if (selected) {
        r.Fill(Frame(RoundRect(0, 0, 65, 25, 6), 2), kGold);
        return r;
    }
    r.Fill(RoundRect(0, 0, 65, 25, 6), Vertical(0, 25, Rgba::Hex(0x2452B0), Rgba::Hex(0x0B2466)));
    r.Fill(Frame(RoundRect(0, 0, 65, 25, 6), 1), Rgba::Hex(0x0A1640));
    return r;
}

void WriteSmallPics(tovdata::BuildContext& ctx) {
    std::vector<Raster> items(52);
    items[12] = DealerMark();
    items[15] = TopBar(true);
    items[16] = TopBar(false);
    std::vector<Raster> panel = PanelPieces();
    for (int i = 0; i < 9; ++i)
        items[19 + i] = panel[i];
    items[28] = TalkOverlay();
    for (int v = 1; v <= 12; ++v)
        items[29 + v] = CountdownDigit(v);
    std::vector<Raster> bubble = BubblePieces();
    for (int i = 0; i < 6; ++i)
        items[42 + i] = bubble[i];
    items[49] = SeatPanel();
    items[50] = ActionItem(false);
    items[51] = ActionItem(true);
    WriteImagePack(ctx, "SmallPic.RPK", items);
}

} // namespace

TOV_GENERATOR(art_table) {
    WriteCards(ctx);
    WriteChips(ctx);
    WriteSmallPics(ctx);
}
