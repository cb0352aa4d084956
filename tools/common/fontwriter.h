#pragma once
#include <string>
#include <vector>

// The writer of bitmap fonts (.BFT) and our own glyph table.
//
// A glyph is drawn as rows of '#' (ink) and '.' (paper), top row first, all rows of one width. The writer
// crops the paper around the ink and keeps where the ink was as the glyph's offset.
struct FontGlyph {
    unsigned code = 0;             // UTF-16 unit
    std::vector<std::string> rows; // the design, from the top of the cell
    int advance = -1;              // -1: design width + 1
};

struct FontDesign {
    int cellWidth = 0, cellHeight = 0;
    std::vector<FontGlyph> glyphs;
    int missingCode = -1; // the glyph drawn for units without one; -1 lets the reader draw a box
};

bool EncodeFont(const FontDesign& design, std::vector<unsigned char>* out, std::string* error);

// Our 8-pixel game font: printable ASCII, capitals 7 rows high, descenders 2 rows below, digits of equal
// width, and a box under U+FFFD that stands for every unit the font lacks. Cell 6 x 9.
const FontDesign& GameFont8();

// One glyph of a design by code; NULL when it has none.
const FontGlyph* FindGlyph(const FontDesign& design, unsigned code);
// Width of a glyph's design (the longest row).
int GlyphDesignWidth(const FontGlyph& g);
int GlyphAdvance(const FontGlyph& g);
