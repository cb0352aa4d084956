/*
 * Owns the pixel buffer and draws filled shapes, lines and single pixels into it, passing text on
 * to the selected font. Lines, outlines and Clear all end in FillRect, which cuts its rectangle
 * through ClipToDrawable before it touches memory. The clip is kept within the canvas whenever it
 * is set, so drawing needs no separate check against the canvas edges.
 */
#include "tovcanvas.h"

#include <cstring>
#include <utility>

#include "tovfont.h"
#include "tovmem.h"
#include "tovstring.h"

TOVCanvas::TOVCanvas(int w, int h) : width(0), height(0), pixels(nullptr), font(nullptr), fadedOutCalls(0) {
    // The host decides the size; refuse what cannot be addressed with int offsets.
    if (w > 0 && h > 0 && (long long)w * h * 2 <= 0x7FFFFFFF) {
        pixels = static_cast<unsigned short*>(TOVMem::Alloc(w * h * 2));
        if (pixels) {
            width = w;
            height = h;
            TOVMem::Zero(pixels, w * h * 2);
        }
    }
    // Must follow the size: a canvas left at 0 x 0 gets right and bottom of -1, an empty clip.
    ResetClipRect();
}

TOVCanvas::~TOVCanvas() {
    if (font) font->Release();
    if (pixels) TOVMem::Free(pixels);
}

void TOVCanvas::SetFont(TOVFont* f) {
    ReplaceHeld(font, f);
}

TOVPoint TOVCanvas::GetTextExtent(const TOVString& text) const {
    if (!font) return TOVPoint(0, 0);
    return font->GetTextExtent(text);
}

void TOVCanvas::DrawText(const TOVString& text, int x, int y) {
    if (font) font->TextOut(this, text, x, y);
}

void TOVCanvas::SetClipRect(const TOVRect& r) {
    clip = r.Intersect(TOVRect(0, 0, width - 1, height - 1));
}

void TOVCanvas::ResetClipRect() {
    clip = TOVRect(0, 0, width - 1, height - 1);
}

int TOVCanvas::ClipToDrawable(TOVRect* r) const {
    if (!pixels) return 0;
    *r = r->Intersect(clip);
    return !r->IsEmpty();
}

void TOVCanvas::SetPixel(int x, int y, unsigned short colour) {
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom || !pixels) return;
    pixels[y * width + x] = colour;
}

void TOVCanvas::FillRect(const TOVRect& r, unsigned short colour) {
    TOVRect c = r;
    if (!ClipToDrawable(&c)) return;
    // Both edges are inclusive, so left 3 and right 5 make 3 pixels.
    int n = c.right - c.left + 1;
    unsigned short* first = pixels + c.top * width + c.left;
    for (int i = 0; i < n; ++i)
        first[i] = colour;
    // The other rows copy the first: a block copy beats a loop of stores, but not for a few pixels (lines).
    for (int y = c.top + 1; y <= c.bottom; ++y) {
        unsigned short* row = pixels + y * width + c.left;
        if (n > 8) {
            std::memcpy(row, first, (size_t)n * 2);
            continue;
        }
        for (int i = 0; i < n; ++i)
            row[i] = colour;
    }
}

void TOVCanvas::DrawHLine(int x0, int x1, int y, unsigned short colour) {
    if (x0 > x1) std::swap(x0, x1);
    FillRect(TOVRect(x0, y, x1, y), colour);
}

void TOVCanvas::DrawVLine(int x, int y0, int y1, unsigned short colour) {
    if (y0 > y1) std::swap(y0, y1);
    FillRect(TOVRect(x, y0, x, y1), colour);
}

void TOVCanvas::DrawRect(const TOVRect& r, unsigned short colour) {
    // The line calls swap reversed ends, so without this test an inverted rectangle would still be
    // drawn.
    if (r.right < r.left || r.bottom < r.top) return;
    // Each edge is clipped by itself, so a rectangle partly outside the clip shows no false edge
    // along the clip border.
    DrawHLine(r.left, r.right, r.top, colour);
    DrawHLine(r.left, r.right, r.bottom, colour);
    DrawVLine(r.left, r.top, r.bottom, colour);
    DrawVLine(r.right, r.top, r.bottom, colour);
}

void TOVCanvas::Clear(unsigned short colour) {
    FillRect(clip, colour);
}
