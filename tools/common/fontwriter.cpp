/*
 * Turns glyph drawings kept as text into a binary font, and holds the drawings of one built-in
 * font. The table's strings are split into rows once, on the first GameFont8 call, and that design
 * is shared for the rest of the run. EncodeFont takes a design, orders its glyphs by code, and
 * writes a header, one fixed-size record per glyph and then the packed ink bits. The width and
 * advance helpers measure the uncropped drawing, so cropping does not change the spacing.
 */
#include "fontwriter.h"

#include <algorithm>
#include <map>

#include "filewriter.h"

namespace {

// Each entry: the character and its rows separated by '|'. Capitals and digits use rows 0..6; letters with
// descenders reach rows 7 and 8.
struct GlyphText {
    unsigned code;
    const char* rows;
};

// A drawing may stop early: the quote has two rows and nothing below them. The longest row sets
// the advance, so paper columns on the right count. Codes must be unique, or EncodeFont refuses
// the font.
const GlyphText kGlyphs8[] = {
    {' ', "..|..|..|..|..|..|.."},
    {'!', "#|#|#|#|#|.|#"},
    {'"', "#.#|#.#"},
    {'#', ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#."},
    {'$', "..#..|.####|#.#..|.###.|..#.#|####.|..#.."},
    {'%', "##..#|##..#|...#.|..#..|.#...|#..##|#..##"},
    {'&', ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#"},
    {'\'', "#|#"},
    {'(', "..#|.#.|#..|#..|#..|.#.|..#"},
    {')', "#..|.#.|..#|..#|..#|.#.|#.."},
    {'*', ".....|..#..|#.#.#|.###.|#.#.#|..#..|....."},
    {'+', ".....|..#..|..#..|#####|..#..|..#..|....."},
    {',', "..|..|..|..|..|.#|.#|#."},
    {'-', "....|....|....|####|....|....|...."},
    {'.', ".|.|.|.|.|.|#"},
    {'/', "....#|....#|...#.|..#..|.#...|#....|#...."},
    {'0', ".###.|#...#|#..##|#.#.#|##..#|#...#|.###."},
    {'1', "..#..|.##..|..#..|..#..|..#..|..#..|.###."},
    {'2', ".###.|#...#|....#|...#.|..#..|.#...|#####"},
    {'3', "#####|...#.|..#..|...#.|....#|#...#|.###."},
    {'4', "...#.|..##.|.#.#.|#..#.|#####|...#.|...#."},
    {'5', "#####|#....|####.|....#|....#|#...#|.###."},
    {'6', "..##.|.#...|#....|####.|#...#|#...#|.###."},
    {'7', "#####|....#|...#.|..#..|.#...|.#...|.#..."},
    {'8', ".###.|#...#|#...#|.###.|#...#|#...#|.###."},
    {'9', ".###.|#...#|#...#|.####|....#|...#.|.##.."},
    {':', ".|.|#|.|.|.|#"},
    {';', "..|..|.#|..|..|..|.#|#."},
    {'<', "...#|..#.|.#..|#...|.#..|..#.|...#"},
    {'=', "....|....|####|....|####|....|...."},
    {'>', "#...|.#..|..#.|...#|..#.|.#..|#..."},
    {'?', ".###.|#...#|....#|...#.|..#..|.....|..#.."},
    {'@', ".###.|#...#|#.###|#.#.#|#.###|#....|.####"},
    {'A', ".###.|#...#|#...#|#####|#...#|#...#|#...#"},
    {'B', "####.|#...#|#...#|####.|#...#|#...#|####."},
    {'C', ".###.|#...#|#....|#....|#....|#...#|.###."},
    {'D', "###..|#..#.|#...#|#...#|#...#|#..#.|###.."},
    {'E', "#####|#....|#....|####.|#....|#....|#####"},
    {'F', "#####|#....|#....|####.|#....|#....|#...."},
    {'G', ".###.|#...#|#....|#.###|#...#|#...#|.####"},
    {'H', "#...#|#...#|#...#|#####|#...#|#...#|#...#"},
    {'I', "###|.#.|.#.|.#.|.#.|.#.|###"},
    {'J', "..###|...#.|...#.|...#.|...#.|#..#.|.##.."},
    {'K', "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#"},
    {'L', "#....|#....|#....|#....|#....|#....|#####"},
    {'M', "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"},
    {'N', "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#"},
    {'O', ".###.|#...#|#...#|#...#|#...#|#...#|.###."},
    {'P', "####.|#...#|#...#|####.|#....|#....|#...."},
    {'Q', ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#"},
    {'R', "####.|#...#|#...#|####.|#.#..|#..#.|#...#"},
    {'S', ".####|#....|#....|.###.|....#|....#|####."},
    {'T', "#####|..#..|..#..|..#..|..#..|..#..|..#.."},
    {'U', "#...#|#...#|#...#|#...#|#...#|#...#|.###."},
    {'V', "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.."},
    {'W', "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#."},
    {'X', "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},
    {'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."},
    {'Z', "#####|....#|...#.|..#..|.#...|#....|#####"},
    {'[', "###|#..|#..|#..|#..|#..|###"},
    {'\\', "#....|#....|.#...|..#..|...#.|....#|....#"},
    {']', "###|..#|..#|..#|..#|..#|###"},
    {'^', "..#..|.#.#.|#...#"},
    {'_', ".....|.....|.....|.....|.....|.....|.....|.....|#####"},
    {'`', "#.|.#"},
    {'a', "....|....|.##.|...#|.###|#..#|.###"},
    {'b', "#...|#...|###.|#..#|#..#|#..#|###."},
    {'c', "....|....|.###|#...|#...|#...|.###"},
    {'d', "...#|...#|.###|#..#|#..#|#..#|.###"},
    {'e', "....|....|.##.|#..#|####|#...|.###"},
    {'f', ".##|#..|###|#..|#..|#..|#.."},
    {'g', "....|....|.###|#..#|#..#|#..#|.###|...#|###."},
    {'h', "#...|#...|###.|#..#|#..#|#..#|#..#"},
    {'i', "#|.|#|#|#|#|#"},
    {'j', ".#|..|.#|.#|.#|.#|.#|.#|#."},
    {'k', "#...|#...|#..#|#.#.|##..|#.#.|#..#"},
    {'l', "#.|#.|#.|#.|#.|#.|.#"},
    {'m', ".....|.....|####.|#.#.#|#.#.#|#.#.#|#.#.#"},
    {'n', "....|....|###.|#..#|#..#|#..#|#..#"},
    {'o', "....|....|.##.|#..#|#..#|#..#|.##."},
    {'p', "....|....|###.|#..#|#..#|#..#|###.|#...|#..."},
    {'q', "....|....|.###|#..#|#..#|#..#|.###|...#|...#"},
    {'r', "...|...|#.#|##.|#..|#..|#.."},
    {'s', "....|....|.###|#...|.##.|...#|###."},
    {'t', ".#.|.#.|###|.#.|.#.|.#.|..#"},
    {'u', "....|....|#..#|#..#|#..#|#..#|.###"},
    {'v', ".....|.....|#...#|#...#|#...#|.#.#.|..#.."},
    {'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."},
    {'x', "....|....|#..#|#..#|.##.|#..#|#..#"},
    {'y', "....|....|#..#|#..#|#..#|#..#|.###|...#|.##."},
    {'z', "....|....|####|...#|.##.|#...|####"},
    {'{', "..##|.#..|.#..|#...|.#..|.#..|..##"},
    {'|', "#|#|#|#|#|#|#|#|#"},
    {'}', "##..|..#.|..#.|...#|..#.|..#.|##.."},
    {'~', ".....|.....|.#...|#.#.#|...#."},
    {0xFFFD, "#####|#...#|#...#|#...#|#...#|#...#|#####"},
};

// Starts with one row and opens another at each bar, so "#.|.#" gives two rows and a text without
// bars gives one. An empty text gives one empty row, not none.
std::vector<std::string> SplitRows(const char* text) {
    std::vector<std::string> rows(1);
    for (const char* p = text; *p; ++p) {
        if (*p == '|')
            rows.emplace_back();
        else
            rows.back() += *p;
    }
    return rows;
}

FontDesign BuildDesign8() {
    FontDesign design;
    design.cellWidth = 6;
    design.cellHeight = 9;
    for (const GlyphText& g : kGlyphs8) {
        FontGlyph glyph;
        glyph.code = g.code;
        glyph.rows = SplitRows(g.rows);
        design.glyphs.push_back(glyph);
    }
    design.missingCode = 0xFFFD;
    return design;
}

} // namespace

int GlyphDesignWidth(const FontGlyph& g) {
    size_t w = 0;
    for (const std::string& r : g.rows)
        w = std::max(w, r.size());
    return (int)w;
}

// An advance of 0 is a real value and is kept; only a negative one asks for the derived width. An
// 'A' of five columns moves the pen by 6, a '!' of one column by 2.
int GlyphAdvance(const FontGlyph& g) {
    return g.advance >= 0 ? g.advance : GlyphDesignWidth(g) + 1;
}

// Linear search, first match wins. The pointer leads into design.glyphs, so it is valid only while
// that vector is unchanged.
const FontGlyph* FindGlyph(const FontDesign& design, unsigned code) {
    for (const FontGlyph& g : design.glyphs)
        if (g.code == code) return &g;
    return nullptr;
}

const FontDesign& GameFont8() {
    static const FontDesign design = BuildDesign8();
    return design;
}

bool EncodeFont(const FontDesign& design, std::vector<unsigned char>* out, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (design.cellWidth < 1 || design.cellHeight < 1 || design.cellWidth > 64 || design.cellHeight > 64)
        return fail("cell size out of range");
    // The map puts the records in rising code order whatever the order of the design, and emplace
    // refuses a code that is already there.
    std::map<unsigned, const FontGlyph*> byCode;
    for (const FontGlyph& g : design.glyphs) {
        if (g.code > 0xFFFF) return fail("glyph code beyond 16 bits");
        if (!byCode.emplace(g.code, &g).second) return fail("glyph code twice: " + std::to_string(g.code));
    }
    // Keeps every index below 0xFFFF, the header's value for no missing glyph.
    if (byCode.size() > 0xFFFE) return fail("too many glyphs");
    int missingIndex = 0xFFFF;
    if (design.missingCode >= 0) {
        auto it = byCode.find((unsigned)design.missingCode);
        if (it == byCode.end()) return fail("the missing-glyph code has no glyph");
        // The position in code order, since the records follow the map and not design.glyphs. In
        // the game font U+FFFD is the highest of 96 codes, so it gets index 95.
        missingIndex = (int)std::distance(byCode.begin(), it);
    }

    out->clear();
    for (char c : {'T', 'B', 'F', 'T'})
        out->push_back((unsigned char)c);
    AppendU16(out, (unsigned)design.cellWidth);
    AppendU16(out, (unsigned)design.cellHeight);
    AppendU16(out, (unsigned)byCode.size());
    AppendU16(out, (unsigned)missingIndex);
    std::vector<unsigned char> rows;
    // The header and each record take 12 bytes, so the start of the bit data is known before any
    // glyph is packed: 96 glyphs put it at 12 + 12 * 96 = 1164.
    size_t dataStart = 12 + 12 * byCode.size();
    for (const auto& entry : byCode) {
        const FontGlyph& g = *entry.second;
        int w = GlyphDesignWidth(g), h = (int)g.rows.size();
        auto ink = [&g](int x, int y) { return x < (int)g.rows[y].size() && g.rows[y][x] == '#'; };
        // The box starts inside out, so the first ink pixel sets all four sides and a glyph
        // without ink keeps x1 below x0.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (ink(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Both ends count, hence the + 1; without ink both sizes are 0. The comma has ink in
        // columns 0..1 and rows 5..7, which gives a 2 x 3 crop at offset 0, 5.
        int cw = x1 >= x0 ? x1 - x0 + 1 : 0, ch = y1 >= y0 ? y1 - y0 + 1 : 0;
        int advance = GlyphAdvance(g);
        if (cw > 64 || ch > 64 || advance > 255) return fail("glyph too large: " + std::to_string(g.code));
        // A blank glyph would otherwise store its width and height as the offset.
        if (cw == 0) x0 = y0 = 0;
        AppendU16(out, g.code);
        out->push_back((unsigned char)(signed char)x0);
        out->push_back((unsigned char)(signed char)y0);
        out->push_back((unsigned char)cw);
        out->push_back((unsigned char)ch);
        out->push_back((unsigned char)advance);
        out->push_back(0);
        // Counted from the start of the output; rows holds the bits of the glyphs before this one.
        // A blank glyph adds no bits, so the next glyph gets the same offset.
        AppendU32(out, (unsigned)(dataStart + rows.size()));
        // Each row starts on a new byte: 5 columns take 1 byte, 9 take 2.
        int stride = (cw + 7) / 8;
        for (int y = 0; y < ch; ++y) {
            for (int b = 0; b < stride; ++b) {
                unsigned char bits = 0;
                for (int k = 0; k < 8; ++k) {
                    int x = b * 8 + k;
                    // The leftmost pixel is the highest bit, so "#...#" becomes 0x88. Bits past
                    // the crop stay 0.
                    if (x < cw && ink(x0 + x, y0 + y)) bits |= (unsigned char)(0x80 >> k);
                }
                rows.push_back(bits);
            }
        }
    }
    out->insert(out->end(), rows.begin(), rows.end());
    return true;
}
