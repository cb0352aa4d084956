#pragma once
#include "tovapi.h"
#include "tovioobject.h"
#include "tovtypes.h"

class TOVCanvas;
class TOVImage;
class TOVString;

struct GlyphInfo {
    TOVImage* image; // borrowed; NULL for a glyph without pixels
    TOVPoint offset; // where the image goes from the pen position
    TOVPoint size;   // the advance (x) and the line height (y)
};

// A bitmap font (.BFT). Colours: a value above 0xFFFF is 24-bit 0xRRGGBB (0xFFFFFF is white); any other value
// is RGB565. TextOut and GetTextExtent take every glyph through the virtual GetCharInfo, so a subclass can
// replace glyphs (digits drawn as images). A glyph image that is a mask (TOVImage::IsMask) is drawn in the
// font colour; any other glyph image is drawn as it is.
//
// Layout of a text: the pen starts at the top-left point; each glyph moves it by its advance plus pad.x.
// A '\n' starts a new line; a line is as high as the cell or its highest glyph, plus pad.y. Measuring walks
// exactly the same way, so the extent is where drawing ends.
class TOV_API TOVFont : public TOVIoObject {
public:
    static TOVFont* Create();

    int LoadFmFile(const TOVString& path) override;
    // The same over bytes in memory; name only goes into the trace line. kOk or kDamaged.
    int LoadFmBytes(const unsigned char* data, int size, const char* name);

    // A bitmap font has one style and one size: 0 for the regular style (0) and for 100 percent, -1
    // otherwise.
    virtual int SetStyle(int style);
    virtual int SetScale(int percent);
    // The glyph drawn for units the font lacks: the glyph of code, or the font's box (-1). 0, or -1 when the
    // font has no glyph for code.
    virtual int SetMissingGlyph(int code);
    // Code -1 gives the cell size in size. 0 when the code has a glyph; -1 otherwise (the box glyph and its
    // size are still filled, so unknown units stay visible).
    virtual int GetCharInfo(int code, GlyphInfo* info);
    virtual int SetColor(unsigned long colour); // returns the previous colour
    virtual unsigned long GetColor() const { return colour; }
    virtual int GetLineHeight() const;     // cell height plus pad.y
    virtual int SetColorable(int on);      // 0: mask glyphs keep their own pixels; returns the previous value
    virtual int SetPad(const TOVPoint& p); // extra space after every glyph (x) and line (y); returns 0
    virtual TOVPoint GetPad() const { return pad; }
    // Draws text with its top-left at (x, y); returns its width (the same as GetTextExtent's).
    virtual int TextOut(TOVCanvas* canvas, const TOVString& text, int x, int y);
    virtual TOVPoint GetTextExtent(const TOVString& text);
    // How many leading units of text fit maxWidth: the first n + 1 of them measure wider (GetTextExtent's
    // width), or n is the whole length. One pass and no strings, for fitting text every frame.
    int CountFittingUnits(const TOVString& text, int maxWidth);

    unsigned short GetColor565() const; // the colour rule applied to GetColor()
    static unsigned short ToRgb565(unsigned long colour);
    int GetColorable() const { return colorable; }
    int IsLoaded() const;

    void Free() override;
    void Releasei() override { delete this; }

    // Limits of the reader: larger cells or glyphs are refused as damaged.
    enum { kMaxCell = 64, kHeaderSize = 12, kGlyphRecordSize = 12 };

protected:
    TOVFont();
    ~TOVFont() override;

    unsigned long colour;
    int colorable;
    TOVPoint pad;
    struct Impl;
    Impl* impl;

private:
    // The one walk behind drawing and measuring; draws when canvas is not NULL.
    TOVPoint Layout(TOVCanvas* canvas, const TOVString& text, int x, int y);
};
