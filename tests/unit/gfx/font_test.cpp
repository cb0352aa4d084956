/*
 * Checks that fonts load from encoded bytes, draw to exact pixels, and measure text the same way
 * they draw it. Most tests encode a small design in memory, load it into a TOVFont, draw on a
 * canvas, and compare the pixels or the ink bounds with the measured extent. A subclass with its
 * own picture for one character shows that drawing and measuring both go through the virtual glyph
 * lookup. A table of damaged byte strings, each built by its own function, checks that a failed
 * load leaves an empty font. Fonts are released by hand, and a font must let go before an image it
 * borrows is released.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontwriter.h"
#include "gfxtesting.h"
#include "tracecapture.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"

using gfxtest::Picture;

namespace {

// A design that fails to encode marks the test as failed but does not stop it; the caller then
// gets whatever bytes there are.
std::vector<unsigned char> FontBytes(const FontDesign& design) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_TRUE(EncodeFont(design, &bytes, &error)) << error;
    return bytes;
}

// A tiny font for pixel-exact pictures: cell 4 x 3; 'A' a 2 x 2 block, 'B' one pixel low in the cell, ' '
// blank.
FontDesign TinyDesign() {
    FontDesign design;
    design.cellWidth = 4;
    design.cellHeight = 3;
    FontGlyph a;
    a.code = 'A';
    a.rows = {"##", "##"};
    FontGlyph b;
    b.code = 'B';
    // The only ink is in column 1 of row 2, so the glyph needs an offset in both directions, while
    // its design width is still 2.
    b.rows = {"..", "..", ".#"};
    FontGlyph space;
    space.code = ' ';
    space.rows = {"."};
    design.glyphs = {a, b, space};
    return design;
}

// The caller owns the font and must release it. The encoded bytes are gone when this returns, so
// the font has to work without them.
TOVFont* Load(const FontDesign& design) {
    TOVFont* f = TOVFont::Create();
    std::vector<unsigned char> bytes = FontBytes(design);
    EXPECT_EQ(f->LoadFmBytes(bytes.data(), (int)bytes.size(), "test"), TOVIoObject::kOk);
    return f;
}

// The bounds are inclusive. They start reversed, so the first pixel found sets all four; while
// count is 0 they describe nothing.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// Ink means a pixel that is not 0, so this works only on a canvas that starts out black, with text
// in another colour.
Ink InkOf(const TOVCanvas& c) {
    Ink k;
    for (int y = 0; y < c.GetHeight(); ++y)
        for (int x = 0; x < c.GetWidth(); ++x)
            if (c.GetPixel(x, y)) {
                k.left = std::min(k.left, x);
                k.top = std::min(k.top, y);
                k.right = std::max(k.right, x);
                k.bottom = std::max(k.bottom, y);
                ++k.count;
            }
    return k;
}

} // namespace

TEST(Font, TinyFontDrawsGlyphsAtTheirOffsetsAndAdvances) {
    TOVFont* f = Load(TinyDesign());
    TOVCanvas canvas(12, 3);
    // Advances are design width + 1: A 3, B 3, space 2.
    EXPECT_EQ(f->TextOut(&canvas, u"AB A", 0, 0), 11);
    // A starts at 0, B at 3, the space at 6 and the last A at 8, which ends the text at 11. The
    // ink of B sits one column into its cell, at x = 4.
    EXPECT_EQ(Picture(canvas), "##......##..\n"
                               "##......##..\n"
                               "....#.......\n");
    f->Release();
}

TEST(Font, CellSizeComesFromCodeMinusOne) {
    TOVFont* f = Load(GameFont8());
    GlyphInfo g;
    // Code -1 asks for the cell size rather than for a glyph, so there is a size but no image.
    EXPECT_EQ(f->GetCharInfo(-1, &g), 0);
    EXPECT_EQ(g.size.x, 6);
    EXPECT_EQ(g.size.y, 9);
    EXPECT_EQ(g.image, nullptr);
    f->Release();

    TOVFont* empty = TOVFont::Create();
    // g still holds 6 x 9 from the loaded font, so the zero below shows that a failed lookup
    // clears the old values instead of leaving them.
    EXPECT_EQ(empty->GetCharInfo(-1, &g), -1);
    EXPECT_EQ(g.size.y, 0);
    EXPECT_EQ(empty->GetCharInfo(-1, nullptr), -1);
    empty->Release();
}

TEST(Font, GameFontHasEveryPrintableAsciiGlyphAndABoxForOtherUnits) {
    TOVFont* f = Load(GameFont8());
    for (int c = 32; c < 127; ++c) {
        GlyphInfo g;
        EXPECT_EQ(f->GetCharInfo(c, &g), 0) << c;
        EXPECT_GT(g.size.x, 0) << c;
        EXPECT_EQ(g.size.y, 9) << c;
        // The space is left out because it has a width but need not have a picture.
        if (c != ' ') {
            EXPECT_NE(g.image, nullptr) << c;
        }
    }
    for (int code : {0x4E2D, 0x00E9, 7, 0xFFFF}) {
        GlyphInfo g;
        EXPECT_EQ(f->GetCharInfo(code, &g), -1);
        ASSERT_NE(g.image, nullptr);
        TOVCanvas canvas(10, 10);
        TOVString text;
        // The text is built from a zero-terminated array, because these codes come from a loop and
        // cannot be written as a literal.
        unsigned short unit[2] = {(unsigned short)code, 0};
        text = unit;
        f->TextOut(&canvas, text, 0, 0);
        EXPECT_GT(gfxtest::CountInk(canvas), 10) << code;
        // The box takes up the cell width of 6, so text the font lacks still takes up room when it
        // is measured.
        EXPECT_EQ(f->GetTextExtent(text).x, 6);
    }
    f->Release();
}

struct ColourCase {
    unsigned long set;
    unsigned short drawn;
};

TEST(Font, ColourRuleTellsRgb565From24Bit) {
    // Values up to 0xFFFF are taken as RGB565 and larger ones as 24-bit RGB. So 0xFFFF is white,
    // not cyan, and 0x10000, the first 24-bit value, has a red of only 1, which is lost in the
    // five bits of red.
    const ColourCase cases[] = {{0xFFFF, 0xFFFF},
                                {0x0000, 0x0000},
                                {0xF64C, 0xF64C},
                                {0x0FFF, 0x0FFF},
                                {0x8451, 0x8451},
                                {0xFFFFFF, 0xFFFF},
                                {0xFF0000, 0xF800},
                                {0x10000, 0x0000},
                                {0xABC6F7, TOVCanvas::FromRgb24(0xABC6F7)},
                                {0xEFCA84, TOVCanvas::FromRgb24(0xEFCA84)}};
    TOVFont* f = Load(TinyDesign());
    for (const ColourCase& c : cases) {
        f->SetColor(c.set);
        EXPECT_EQ(f->GetColor(), c.set);
        EXPECT_EQ(f->GetColor565(), c.drawn) << std::hex << c.set;
        TOVCanvas canvas(2, 2);
        // A background that is none of the expected colours lets the black cases show that the
        // glyph was really drawn.
        canvas.Clear(0x1234);
        f->TextOut(&canvas, u"A", 0, 0);
        EXPECT_EQ(canvas.GetPixel(0, 0), c.drawn) << std::hex << c.set;
    }
    // SetColor returns the colour it replaces in the form it was given, here the 24-bit value of
    // the last case, not its RGB565 form.
    EXPECT_EQ((unsigned long)f->SetColor(0x0841), cases[std::size(cases) - 1].set);
    f->Release();
}

TEST(Font, MeasuringAgreesWithDrawing) {
    TOVFont* f = Load(GameFont8());
    const char16_t* texts[] = {
        u"W", u"i", u"Hello, world!", u"Pot: 12,500", u"j_g|y", u"  x  ", u"\u4E2D!", u"All-in", u""};
    // With a pad of -1 the glyphs move closer together, and the ink must still stay within the
    // measured width.
    for (TOVPoint pad : {TOVPoint(0, 0), TOVPoint(-1, 0), TOVPoint(2, 3)}) {
        f->SetPad(pad);
        for (const char16_t* t : texts) {
            TOVString text(t);
            TOVPoint ext = f->GetTextExtent(text);
            TOVCanvas canvas(200, 40);
            // Starting at (10, 5) leaves free pixels to the left and above, so ink that strays
            // before the start is caught as well.
            EXPECT_EQ(f->TextOut(&canvas, text, 10, 5), ext.x);
            Ink ink = InkOf(canvas);
            if (ink.count) {
                EXPECT_GE(ink.left, 10);
                EXPECT_LT(ink.right, 10 + ext.x) << "pad " << pad.x;
                EXPECT_GE(ink.top, 5);
                EXPECT_LT(ink.bottom, 5 + ext.y);
            }
            // The height is that of one line plus the pad, and it holds for the empty text too.
            EXPECT_EQ(ext.y, 9 + pad.y);
            // Widths add up: a text is as wide as its two halves.
            int n = text.GetLength();
            // The pad counts after each glyph, the last one included, or the halves would not add
            // up. For an odd length the right half takes the extra unit: one unit splits into 0
            // and 1. None of the texts has a line break, where widths would not add.
            EXPECT_EQ(ext.x,
                      f->GetTextExtent(text.Left(n / 2)).x + f->GetTextExtent(text.Right(n - n / 2)).x);
        }
    }
    f->Release();
}

TEST(Font, PadMovesEveryFollowingGlyph) {
    TOVFont* f = Load(TinyDesign());
    EXPECT_EQ(f->GetTextExtent(u"AA").x, 6);
    EXPECT_EQ(f->SetPad(TOVPoint(-1, 0)), 0);
    EXPECT_EQ(f->GetPad().x, -1);
    // Each A now advances 3 - 1 = 2, so two of them take 4 and their blocks touch in the picture
    // below.
    EXPECT_EQ(f->GetTextExtent(u"AA").x, 4);
    TOVCanvas canvas(6, 3);
    f->TextOut(&canvas, u"AA", 0, 0);
    EXPECT_EQ(Picture(canvas), "####..\n####..\n......\n");
    f->Release();
}

TEST(Font, TextFromANegativeXIsTheSameTextCut) {
    TOVFont* f = Load(GameFont8());
    TOVCanvas wide(60, 12), narrow(16, 12);
    // The two texts start 20 pixels apart, at 13 and at -7, so column x of the narrow canvas
    // matches column x + 20 of the wide one. A glyph cut by the left edge must keep its visible
    // part rather than be skipped.
    f->TextOut(&wide, u"Raise 250", 20 - 7, 2);
    f->TextOut(&narrow, u"Raise 250", -7, 2);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(narrow.GetPixel(x, y), wide.GetPixel(x + 20, y)) << x << "," << y;
    // Two blank canvases would also match, so this makes sure that something was drawn.
    EXPECT_GT(gfxtest::CountInk(narrow), 0);
    f->Release();
}

TEST(Font, TextIsClippedAtEveryEdgeAndFarAway) {
    TOVFont* f = Load(GameFont8());
    TOVCanvas canvas(16, 12);
    // The line is 9 high, so y = -9 ends just above the canvas, while 16 and 12 are the first
    // column and row outside it. The last two points lie near the ends of the int range, where
    // simply adding widths to a position could overflow.
    for (TOVPoint at : {TOVPoint(-1000, 0), TOVPoint(0, -9), TOVPoint(16, 0), TOVPoint(0, 12),
                        TOVPoint(-0x7FFFFFFF, -0x7FFFFFFF), TOVPoint(0x7FFFFFF0, 0x7FFFFFF0)})
        f->TextOut(&canvas, u"WWWWWWWWWWWW", at.x, at.y);
    EXPECT_EQ(gfxtest::CountInk(canvas), 0);
    canvas.SetClipRect(TOVRect(0, 0, 2, 11));
    f->TextOut(&canvas, u"MMMM", 0, 0);
    EXPECT_LE(InkOf(canvas).right, 2);
    f->Release();
}

TEST(Font, NewLineStartsALineBelow) {
    TOVFont* f = Load(TinyDesign());
    TOVPoint ext = f->GetTextExtent(u"AAA\nA");
    // The width is that of the widest line, three times 3, not the sum of both lines; the height
    // is two lines of 3.
    EXPECT_EQ(ext.x, 9);
    EXPECT_EQ(ext.y, 6);
    TOVCanvas canvas(9, 6);
    f->TextOut(&canvas, u"A\nA", 1, 0);
    // The second line starts again at x = 1, where the text began, not at the canvas edge, and 3
    // rows lower.
    EXPECT_EQ(Picture(canvas), ".##......\n.##......\n.........\n.##......\n.##......\n.........\n");
    f->Release();
}

TEST(Font, NotColorableDrawsMasksInTheirOwnPixels) {
    TOVFont* f = Load(TinyDesign());
    f->SetColor(0xF800);
    // The result is the old setting, which shows that a font is colourable from the start.
    EXPECT_EQ(f->SetColorable(0), 1);
    TOVCanvas canvas(2, 2);
    f->TextOut(&canvas, u"A", 0, 0);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xFFFF);
    EXPECT_EQ(f->SetColorable(1), 0);
    f->TextOut(&canvas, u"A", 0, 0);
    // The colour set before was kept while it was not in use, so switching back needs no new
    // SetColor.
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xF800);
    f->Release();
}

namespace {

// Draws '1' with a picture of its own, the way the module's image-digit font does.
class DigitFont : public TOVFont {
public:
    // The font borrows the image without adding a reference, so the caller must keep it alive as
    // long as the font may draw.
    static DigitFont* Make(TOVImage* digit) {
        DigitFont* f = new DigitFont();
        f->digit = digit;
        return f;
    }
    // Counts each lookup, so a test can tell whether an operation came through here. Only '1' is
    // answered here; other codes, -1 included, go to the base class. For '1' info must not be
    // null.
    int GetCharInfo(int code, GlyphInfo* info) override {
        ++asked;
        if (code == '1') {
            info->image = digit;
            info->offset = TOVPoint(0, 0);
            info->size = TOVPoint(digit->width, digit->height);
            return 0;
        }
        return TOVFont::GetCharInfo(code, info);
    }
    TOVImage* digit = nullptr;
    int asked = 0;
};

} // namespace

TEST(Font, SubclassGlyphsTakePartInDrawingAndMeasuring) {
    TOVImage* one = gfxtest::Make(gfxtest::Solid(3, 5, 0x07E0));
    ASSERT_NE(one, nullptr);
    DigitFont* f = DigitFont::Make(one);
    std::vector<unsigned char> bytes = FontBytes(TinyDesign());
    ASSERT_EQ(f->LoadFmBytes(bytes.data(), (int)bytes.size(), "digits"), TOVIoObject::kOk);
    f->SetColor(0xF800);

    TOVPoint ext = f->GetTextExtent(u"A1A");
    // The picture of '1' is 3 wide and advances by exactly that, without the extra pixel the
    // encoded glyphs get.
    EXPECT_EQ(ext.x, 3 + 3 + 3);
    EXPECT_EQ(ext.y, 5); // the line is as high as its highest glyph
    int askedWhenMeasuring = f->asked;
    // At least one lookup for each character is required, not exactly one, so a font may ask for a
    // glyph more than once.
    EXPECT_GE(askedWhenMeasuring, 3);

    TOVCanvas canvas(9, 5);
    EXPECT_EQ(f->TextOut(&canvas, u"A1A", 0, 0), ext.x);
    EXPECT_GE(f->asked - askedWhenMeasuring, 3);
    // The image glyph keeps its own colour; the mask glyphs take the font colour.
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xF800);
    // The picture covers columns 3 to 5 and rows 0 to 4, so these two checks hit its opposite
    // corners, and column 6 belongs to the second A.
    EXPECT_EQ(canvas.GetPixel(3, 0), 0x07E0);
    EXPECT_EQ(canvas.GetPixel(5, 4), 0x07E0);
    EXPECT_EQ(canvas.GetPixel(6, 1), 0xF800);

    // Through the canvas too, with the canvas's current font.
    TOVCanvas other(9, 5);
    other.SetFont(f);
    EXPECT_EQ(other.GetTextExtent(u"1").x, 3);
    other.DrawText(u"1", 0, 0);
    EXPECT_EQ(other.GetPixel(2, 4), 0x07E0);
    // The canvas outlives the font here, so it must let go of the font before the release below.
    other.SetFont(nullptr);
    f->Release();
    // Released last, because the font used this image without owning a reference.
    one->Release();
}

TEST(Font, MissingGlyphCanBeAnotherGlyph) {
    TOVFont* f = Load(TinyDesign());
    GlyphInfo g;
    EXPECT_EQ(f->SetMissingGlyph('A'), 0);
    f->GetCharInfo('Z', &g);
    EXPECT_EQ(g.size.x, 3);
    EXPECT_EQ(f->SetMissingGlyph('Q'), -1);
    EXPECT_EQ(f->SetMissingGlyph(-1), 0);
    f->GetCharInfo('Z', &g);
    EXPECT_EQ(g.size.x, 4); // the box fills the cell
    EXPECT_EQ(f->SetStyle(0), 0);
    EXPECT_EQ(f->SetStyle(1), -1);
    EXPECT_EQ(f->SetScale(100), 0);
    EXPECT_EQ(f->GetLineHeight(), 3);
    f->Release();
}

TEST(Font, EmptyFontDrawsAndMeasuresNothing) {
    TOVFont* f = TOVFont::Create();
    TOVCanvas canvas(8, 8);
    EXPECT_EQ(f->TextOut(&canvas, u"abc", 0, 0), 0);
    // A null canvas is accepted here as well and gives a width of 0.
    EXPECT_EQ(f->TextOut(nullptr, u"abc", 0, 0), 0);
    EXPECT_EQ(f->GetTextExtent(u"abc").x, 0);
    EXPECT_EQ(gfxtest::CountInk(canvas), 0);
    f->Release();
}

namespace {

// Writes the low byte first; at + 1 must lie inside the vector.
void PutU16(std::vector<unsigned char>& b, size_t at, unsigned v) {
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

// Encodes a new copy on each call, so a case can spoil its bytes without touching the others.
std::vector<unsigned char> Tiny() {
    return FontBytes(TinyDesign());
}

} // namespace

struct BadFontCase {
    // Also becomes part of the test name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. The bytes are built
    // when the test runs, not when the cases are listed.
    std::vector<unsigned char> (*make)();
};
// Printed by its name, so test names stay short and the same from build to build.
inline void PrintTo(const BadFontCase& c, std::ostream* os) { *os << c.name; }


class FontLoadBad : public ::testing::TestWithParam<BadFontCase> {};

TEST_P(FontLoadBad, GivesAClearFailureAndAnEmptyFont) {
    std::vector<unsigned char> b = GetParam().make();
    // Starting from a loaded font shows that the failed load throws the old glyphs away.
    TOVFont* f = Load(GameFont8());
    TraceCapture trace;
    EXPECT_EQ(f->LoadFmBytes(b.data(), (int)b.size(), "bad.BFT"), TOVIoObject::kDamaged);
    EXPECT_NE(trace.Text().find("bad.BFT"), std::string::npos);
    EXPECT_FALSE(f->IsLoaded());
    GlyphInfo g;
    EXPECT_EQ(f->GetCharInfo('A', &g), -1);
    // An empty font has no box either, unlike a loaded font that is asked for a code it lacks.
    EXPECT_EQ(g.image, nullptr);
    TOVCanvas canvas(8, 8);
    f->TextOut(&canvas, u"A", 0, 0);
    EXPECT_EQ(gfxtest::CountInk(canvas), 0);
    f->Release();
}

// The edits rely on this layout: a 12-byte header with the magic first, the cell size at 4 and 6,
// the glyph count at 8 and the missing glyph's index at 10. Then come 12-byte glyph records with
// the code at 0, the width at 4 and the offset of the rows at 8. The rows follow the records.
INSTANTIATE_TEST_SUITE_P(Forms, FontLoadBad,
                         ::testing::Values(BadFontCase{"empty", [] { return std::vector<unsigned char>(); }},
                                           BadFontCase{"bad_magic",
                                                       [] {
                                                           auto b = Tiny();
                                                           b[0] = 'X';
                                                           return b;
                                                       }},
                                           BadFontCase{"header_only",
                                                       [] {
                                                           auto b = Tiny();
                                                           b.resize(12);
                                                           return b;
                                                       }},
                                           BadFontCase{"glyph_table_cut",
                                                       [] {
                                                           auto b = Tiny();
                                                           // Keeps two whole records and 5 bytes of the third.
                                                           b.resize(12 + 12 * 2 + 5);
                                                           return b;
                                                       }},
                                           BadFontCase{"rows_cut",
                                                       [] {
                                                           auto b = Tiny();
                                                           b.pop_back();
                                                           return b;
                                                       }},
                                           BadFontCase{"zero_cell",
                                                       [] {
                                                           auto b = Tiny();
                                                           PutU16(b, 6, 0);
                                                           return b;
                                                       }},
                                           BadFontCase{"huge_cell",
                                                       [] {
                                                           auto b = Tiny();
                                                           PutU16(b, 4, 5000);
                                                           return b;
                                                       }},
                                           BadFontCase{"more_glyphs_than_bytes",
                                                       [] {
                                                           auto b = Tiny();
                                                           // 60000 records of 12 bytes would need 720000 bytes,
                                                           // far more than the file has.
                                                           PutU16(b, 8, 60000);
                                                           return b;
                                                       }},
                                           BadFontCase{"missing_index_outside",
                                                       [] {
                                                           auto b = Tiny();
                                                           // The three glyphs have indexes 0 to 2, so 3 is the
                                                           // first one outside.
                                                           PutU16(b, 10, 3);
                                                           return b;
                                                       }},
                                           BadFontCase{"codes_out_of_order",
                                                       [] {
                                                           auto b = Tiny();
                                                           // In code order the space comes first, so a space in
                                                           // the second record repeats the first code. Codes
                                                           // must strictly rise; equal neighbours are refused
                                                           // too.
                                                           PutU16(b, 12 + 12, ' ');
                                                           return b;
                                                       }},
                                           BadFontCase{"glyph_too_wide",
                                                       [] {
                                                           auto b = Tiny();
                                                           b[12 + 4] = 200;
                                                           return b;
                                                       }},
                                           BadFontCase{"rows_offset_past_end",
                                                       [] {
                                                           auto b = Tiny();
                                                           // The four bytes make 0x7FFFFFFF, the largest signed
                                                           // 32-bit value, so adding the size of the rows to it
                                                           // would overflow an int.
                                                           b[12 + 8] = 0xFF;
                                                           b[12 + 9] = 0xFF;
                                                           b[12 + 10] = 0xFF;
                                                           b[12 + 11] = 0x7F;
                                                           return b;
                                                       }},
                                           // 500 large glyphs whose records all point at one block of rows.
                                           BadFontCase{"glyphs_sharing_one_row_block",
                                                       [] {
                                                           // The shared block starts at 12 + 12 * 500 = 6012
                                                           // and has 64 rows of 8 bytes, which is 512. Each
                                                           // record is in bounds by itself, but together they
                                                           // ask for 500 * 64 * 64 = 2048000 pixels from a file
                                                           // of 6524 bytes, so only a check on the total can
                                                           // refuse it.
                                                           const int n = 500, rows = 12 + 12 * n;
                                                           std::vector<unsigned char> b((size_t)rows + 512, 0xFF);
                                                           b[0] = 'T', b[1] = 'B', b[2] = 'F', b[3] = 'T';
                                                           PutU16(b, 4, 64);
                                                           PutU16(b, 6, 64);
                                                           PutU16(b, 8, n);
                                                           PutU16(b, 10, 0xFFFF);
                                                           for (int i = 0; i < n; ++i) {
                                                               size_t r = 12 + 12 * (size_t)i;
                                                               // The codes rise by one, so the file is not refused
                                                               // for their order instead.
                                                               PutU16(b, r, 0x100 + i);
                                                               b[r + 2] = b[r + 3] = b[r + 7] = 0;
                                                               b[r + 4] = b[r + 5] = 64;
                                                               b[r + 6] = 8;
                                                               PutU16(b, r + 8, rows);
                                                               PutU16(b, r + 10, 0);
                                                           }
                                                           return b;
                                                       }}),
                         [](const ::testing::TestParamInfo<BadFontCase>& i) {
                             return std::string(i.param.name);
                         });

class FontFile : public gfxtest::Scratch {};

TEST_F(FontFile, LoadsFromAFileAndReportsAMissingOne) {
    Put("Font_8.BFT", FontBytes(GameFont8()));
    TOVFont* f = TOVFont::Create();
    EXPECT_EQ(f->LoadFmFile(ModulePath("Font_8.BFT")), TOVIoObject::kOk);
    EXPECT_TRUE(f->IsLoaded());
    TraceCapture trace;
    // The font is still loaded from the first file, so a missing file must empty it just as
    // damaged bytes do.
    EXPECT_EQ(f->LoadFmFile(ModulePath("Nope.BFT")), TOVIoObject::kMissing);
    EXPECT_NE(trace.Text().find("Nope.BFT"), std::string::npos);
    EXPECT_FALSE(f->IsLoaded());
    f->Release();
}

TEST(FontWriter, RefusesWhatTheReaderWouldRefuse) {
    std::vector<unsigned char> out;
    std::string error;
    FontDesign twice = TinyDesign();
    // A second glyph with the same code would break the strictly rising order that the reader asks
    // for.
    twice.glyphs.push_back(twice.glyphs[0]);
    EXPECT_FALSE(EncodeFont(twice, &out, &error));
    FontDesign noCell = TinyDesign();
    noCell.cellHeight = 0;
    EXPECT_FALSE(EncodeFont(noCell, &out, &error));
    FontDesign badMissing = TinyDesign();
    // The design has no glyph for 'Q', so there is no index to write for it.
    badMissing.missingCode = 'Q';
    EXPECT_FALSE(EncodeFont(badMissing, &out, &error));
    EXPECT_FALSE(error.empty());
}

// The one-pass count must agree with measuring every prefix, whatever the pad, the lines and the glyph
// that stands in for the units the font lacks (also after it changes).
TEST(Font, CountFittingUnitsAgreesWithMeasuringEachPrefix) {
    TOVFont* f = Load(TinyDesign());
    const char16_t* texts[] = {u"",         u"A",        u"AB A", u"AAAA\nB",
                               u"A\nAAAAB", u"\n\nAB\n", u"AzBz", u"A\u00E9z\u4E00B"};
    for (int missing : {-1, (int)'B', (int)' ', -1}) {
        ASSERT_EQ(f->SetMissingGlyph(missing), 0);
        // With a pad of -3 an A advances by 0 and a space by -1, so a longer prefix is not always
        // wider.
        for (int padX : {0, 2, -3}) {
            f->SetPad(TOVPoint(padX, 0));
            for (const char16_t* t : texts) {
                const TOVString text(t);
                for (int width = -1; width <= 16; ++width) {
                    int expected = text.GetLength();
                    // The count ends at the first prefix that is too wide, even if a longer one
                    // would fit again. For "AAAA\nB" without a pad and a width of 7, two units
                    // measure 6 and three measure 9, so the answer is 2. At a width of 12 the
                    // first line just fits, and the shorter second line adds nothing, so all 6
                    // units count.
                    for (int k = 1; k <= text.GetLength(); ++k)
                        if (f->GetTextExtent(text.Left(k)).x > width) {
                            expected = k - 1;
                            break;
                        }
                    EXPECT_EQ(f->CountFittingUnits(text, width), expected)
                        << "missing " << missing << " pad " << padX << " width " << width << " text length "
                        << text.GetLength();
                }
            }
        }
    }
    f->Release();
}
