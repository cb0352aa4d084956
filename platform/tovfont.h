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
// replace glyphs (digits drawn as images).
class TOV_API TOVFont : public TOVIoObject {
public:
    static TOVFont* Create();

    int LoadFmFile(const TOVString& path) override;

    // Code -1 gives the cell size in size. 0 when the code has a glyph; -1 otherwise (size still set).
    virtual int GetCharInfo(int code, GlyphInfo* info);
    virtual int TextOut(TOVCanvas* canvas, const TOVString& text, int x, int y);
    virtual TOVPoint GetTextExtent(const TOVString& text);

    int SetColor(unsigned long colour); // returns the previous colour
    unsigned long GetColor() const { return colour; }
    unsigned short GetColor565() const;
    void SetColorable(int on) { colorable = on; }
    int GetColorable() const { return colorable; }
    void SetPad(const TOVPoint& p) { pad = p; } // extra space after every glyph (x) and line (y)
    TOVPoint GetPad() const { return pad; }

    void Free() override;
    void Releasei() override { delete this; }

protected:
    TOVFont();
    ~TOVFont() override;

    unsigned long colour;
    int colorable;
    TOVPoint pad;
    struct Impl;
    Impl* impl;
};
