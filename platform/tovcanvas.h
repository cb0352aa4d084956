#pragma once
#include "tovapi.h"
#include "tovtypes.h"

class TOVFont;
class TOVString;

// The screen: w x h RGB565 pixels in row order without gaps. Every drawing operation is clipped to the clip
// rectangle (inclusive: right and bottom are the last pixels drawn) and to the canvas.
class TOV_API TOVCanvas {
public:
    TOVCanvas(int width = 240, int height = 300);
    virtual ~TOVCanvas();
    TOVCanvas(const TOVCanvas&) = delete;
    TOVCanvas& operator=(const TOVCanvas&) = delete;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    unsigned short* GetPixels(int x, int y) { return pixels + y * width + x; }

    // The host's hook after a fade-out; here it only counts the calls.
    virtual void OnFadedOut() { ++fadedOutCalls; }
    int GetFadedOutCalls() const { return fadedOutCalls; }

    // The selected font stays selected; the canvas holds a reference on it.
    void SetFont(TOVFont* font);
    TOVFont* GetFont() const { return font; }
    TOVPoint GetTextExtent(const TOVString& text) const; // in the current font; (0, 0) without one
    void DrawText(const TOVString& text, int x, int y);  // top-left at (x, y), in the current font and colour

    TOVRect GetClipRect() const { return clip; }
    void SetClipRect(const TOVRect& r); // cut to the canvas
    void ResetClipRect();               // the whole canvas

    void DrawHLine(int x0, int x1, int y, unsigned short colour);
    void FillRect(const TOVRect& r, unsigned short colour); // inclusive rectangle
    void Clear(unsigned short colour);

    static unsigned short Rgb565(int r, int g, int b) {
        return (unsigned short)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }

protected:
    int width, height;
    unsigned short* pixels;
    TOVRect clip;
    TOVFont* font;
    int fadedOutCalls;
};
