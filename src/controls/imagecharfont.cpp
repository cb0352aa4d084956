/*
 * Answers glyph requests from image ranges first and from the base font for the rest. AddCharImage
 * fills the ranges and GetCharInfo searches them in the same order. Colour, line height and
 * missing glyph go straight to the base font; without one, those calls do nothing or give 0.
 */
#include "imagecharfont.h"

#include <new>

#include "tovimage.h"

ImageCharFont::ImageCharFont() : baseFont(nullptr) {}

// The ranges' array destroys every range, and each range drops its images.
ImageCharFont::~ImageCharFont() {}

ImageCharFont* ImageCharFont::Create() {
    return new (std::nothrow) ImageCharFont();
}

void ImageCharFont::Free() {
    SetBaseFont(nullptr);
    TOVFont::Free();
}

int ImageCharFont::SetBaseFont(TOVFont* font) {
    // The new reference comes first, so giving the current base font again cannot release it in
    // between.
    if (font) font->AddRef();
    if (baseFont) baseFont->Release();
    baseFont = font;
    return 0;
}

int ImageCharFont::AddCharImage(int code, TOVImage* image) {
    for (int k = 0; k < ranges.GetSize(); ++k)
        if (ranges.GetAt(k)->SetImage(code, image) == 0) return 0;
    const int k = ranges.Add(1);
    if (k < 0) return -1;
    return ranges.GetAt(k)->SetImage(code, image);
}

int ImageCharFont::GetCharInfo(int code, GlyphInfo* info) {
    // Ranges may come to overlap, as when 65 to 67 grows onto 68 held by another range; searching
    // in AddCharImage's order finds the newer image.
    for (int k = 0; k < ranges.GetSize(); ++k)
        if (ranges.GetAt(k)->GetCharInfo(code, info) == 0) return 0;
    return baseFont ? baseFont->GetCharInfo(code, info) : 0;
}

int ImageCharFont::SetStyle(int) {
    return 0;
}

int ImageCharFont::SetScale(int) {
    return 0;
}

int ImageCharFont::SetMissingGlyph(int code) {
    if (baseFont) baseFont->SetMissingGlyph(code);
    return 0;
}

int ImageCharFont::SetColor(unsigned long c) {
    return baseFont ? baseFont->SetColor(c) : 0;
}

unsigned long ImageCharFont::GetColor() const {
    return baseFont ? baseFont->GetColor() : 0;
}

int ImageCharFont::GetLineHeight() const {
    return baseFont ? baseFont->GetLineHeight() : 0;
}

int ImageCharFont::SetColorable(int on) {
    TOVFont::SetColorable(on);
    return baseFont ? baseFont->SetColorable(on) : 0;
}

int ImageCharFont::SetPad(const TOVPoint& p) {
    TOVFont::SetPad(p);
    if (baseFont) baseFont->SetPad(p);
    return 0;
}
