#pragma once
#include "imagecharrange.h"
#include "tovfarray.h"
#include "tovfont.h"

// A font whose chosen codes are drawn with images and every other code through a base font. The platform's
// TextOut and GetTextExtent ask GetCharInfo for each glyph, so image glyphs draw and measure like any other.
class ImageCharFont : public TOVFont {
public:
    static ImageCharFont* Create();

    int SetBaseFont(TOVFont* font); // counted; NULL allowed
    TOVFont* GetBaseFont() const { return baseFont; }
    // The first range that takes the code keeps the image; otherwise a new range does.
    int AddCharImage(int code, TOVImage* image);
    int GetRangeCount() const { return ranges.GetSize(); }
    const ImageCharRange* GetRange(int k) const { return ranges.GetAt(k); }

    // One style and one size: nothing to change.
    int SetStyle(int style) override;
    int SetScale(int percent) override;
    int SetMissingGlyph(int code) override; // the base font's
    int GetCharInfo(int code, GlyphInfo* info) override;
    // The colour and the line height are the base font's; colourability and pad apply to both.
    int SetColor(unsigned long colour) override;
    unsigned long GetColor() const override;
    int GetLineHeight() const override;
    int SetColorable(int on) override;
    int SetPad(const TOVPoint& p) override;

    void Free() override;
    void Releasei() override { delete this; }

protected:
    ImageCharFont();
    ~ImageCharFont() override;

    TOVFont* baseFont;
    TOVFArray<ImageCharRange> ranges;
};
