#pragma once
#include <new>

#include "tovfont.h"
#include "tovimage.h"

// A font without a file: every code is a solid w x h cell, so a text of n units measures n * w by h and draws
// as one block in the font colour. A 0 x 0 font has no glyph image at all.
class BlockFont : public TOVFont {
public:
    static BlockFont* Create(int w, int h, unsigned long colour) {
        BlockFont* f = new (std::nothrow) BlockFont(w, h);
        if (f) f->SetColor(colour);
        return f;
    }

    int GetCharInfo(int code, GlyphInfo* info) override {
        if (!info) return -1;
        info->image = code == -1 ? nullptr : glyph;
        info->offset = TOVPoint(0, 0);
        info->size = TOVPoint(cellW, cellH);
        return 0;
    }

    void Free() override {
        if (glyph) glyph->Release();
        glyph = nullptr;
        TOVFont::Free();
    }
    void Releasei() override { delete this; }

protected:
    BlockFont(int w, int h) : cellW(w), cellH(h), glyph(nullptr) {
        if (w > 0 && h > 0) {
            glyph = TOVImage::Create(w, h);
            if (glyph) glyph->SetMask(1);
        }
    }
    ~BlockFont() override {}

    int cellW, cellH;
    TOVImage* glyph;
};

// A solid image of one colour.
inline TOVImage* SolidImage(int w, int h, unsigned short colour) {
    TOVImage* img = TOVImage::Create(w, h);
    if (!img) return nullptr;
    for (int k = 0; k < w * h; ++k)
        img->GetPixels()[k] = colour;
    return img;
}
