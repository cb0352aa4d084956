#pragma once
#include "tovapi.h"
#include "tovtypes.h"

class TOVFont;
class TOVString;

// The screen: w x h RGB565 pixels in row order without gaps. Every drawing operation is clipped to the clip
// rectangle (inclusive: right and bottom are the last pixels drawn) and to the canvas.
class TOV_API TOVCanvas {
public:
    TOVCanvas(int width = 240, int height = 300); // a canvas that cannot get its pixels has size 0 x 0
    virtual ~TOVCanvas();
    TOVCanvas(const TOVCanvas&) = delete;
    TOVCanvas& operator=(const TOVCanvas&) = delete;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    unsigned short* GetPixels(int x, int y) { return pixels + y * width + x; }
    // One pixel, 0 outside the canvas (tests and screenshots read through it).
    unsigned short GetPixel(int x, int y) const {
        return (pixels && x >= 0 && y >= 0 && x < width && y < height) ? pixels[y * width + x] : 0;
    }
    void SetPixel(int x, int y, unsigned short colour); // clipped like every drawing

    // The host's hook after a fade-out; here it only counts the calls.
    virtual void OnFadedOut() { ++fadedOutCalls; }
    int GetFadedOutCalls() const { return fadedOutCalls; }

    // The selected font stays selected; the canvas holds a reference on it.
    void SetFont(TOVFont* font);
    TOVFont* GetFont() const { return font; }
    TOVPoint GetTextExtent(const TOVString& text) const; // in the current font; (0, 0) without one
    void DrawText(const TOVString& text, int x, int y);  // top-left at (x, y), in the current font and colour

    TOVRect GetClipRect() const { return clip; }
    void SetClipRect(const TOVRect& r); // cut to the canvas; a rectangle outside it clips everything away
    void ResetClipRect();               // the whole canvas
    // Cuts a rectangle to the clip; 0 when nothing of it is left.
    int ClipToDrawable(TOVRect* r) const;

    void DrawHLine(int x0, int x1, int y, unsigned short colour); // both ends drawn, in either order
    void DrawVLine(int x, int y0, int y1, unsigned short colour);
    void FillRect(const TOVRect& r, unsigned short colour); // inclusive rectangle
    void DrawRect(const TOVRect& r, unsigned short colour); // its one-pixel outline
    void Clear(unsigned short colour);                      // the clip rectangle (all of it by default)

    static unsigned short Rgb565(int r, int g, int b) {
        return (unsigned short)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
    // 0xRRGGBB to RGB565.
    static unsigned short FromRgb24(unsigned long rgb) {
        return Rgb565((int)((rgb >> 16) & 0xFF), (int)((rgb >> 8) & 0xFF), (int)(rgb & 0xFF));
    }
    // level / 256 of a and the rest of b, channel by channel (level 0..256), rounded down in each channel.
    static unsigned short Mix565(unsigned short a, unsigned short b, int level) {
        const unsigned long long m =
            Spread565(a) * (unsigned)level + Spread565(b) * (unsigned)(256 - level);
        return (unsigned short)(((m >> 8) & 0x001F) | ((m >> 19) & 0x07E0) | ((m >> 30) & 0xF800));
    }
    // Blue at bit 0, green at 16, red at 33 of one word: a channel times 256 needs at most 14 bits, so one
    // multiply weighs all three without a carry reaching the next channel.
    static unsigned long long Spread565(unsigned short c) {
        return (c & 0x001Fu) | ((unsigned long long)(c & 0x07E0u) << 11) |
               ((unsigned long long)(c & 0xF800u) << 22);
    }

protected:
    int width, height;
    unsigned short* pixels;
    TOVRect clip;
    TOVFont* font;
    int fadedOutCalls;
};
