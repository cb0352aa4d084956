#pragma once
#include <functional>
#include <string>
#include <vector>

#include "imgwriter.h"

// A small drawing library for the game's art: an RGBA picture in memory, shapes with smoothed edges, paints
// (solid, gradients), text in our own glyph table, outlines and shadows, and the conversion to RGB565.
//
//   Raster r(40, 24);
//   r.Fill(RoundRect(0, 0, 40, 24, 5), Vertical(0, 24, Rgba::Hex(0x3A6FD8), Rgba::Hex(0x1B3C8C)));
//   r.Fill(Frame(RoundRect(0, 0, 40, 24, 5), 1), Rgba::Hex(0x0B1840));
//   r.TextCentered(20, 8, "OK", Rgba::Hex(0xFFFFFF));
//   Image565 img = r.ToImage565();
//
// Coordinates are pixels; pixel (x, y) covers the square x..x+1, y..y+1, so a shape from 0 to 40 fills
// pixels 0..39 exactly.

struct Rgba {
    unsigned char r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() {}
    constexpr Rgba(int r_, int g_, int b_, int a_ = 255)
        : r((unsigned char)r_), g((unsigned char)g_), b((unsigned char)b_), a((unsigned char)a_) {}
    static constexpr Rgba Hex(unsigned rgb, int a = 255) {
        return Rgba((int)((rgb >> 16) & 255), (int)((rgb >> 8) & 255), (int)(rgb & 255), a);
    }
    static Rgba Mix(Rgba from, Rgba to, float t); // t 0 gives from, 1 gives to (alpha too)
    Rgba WithAlpha(int alpha) const { return Rgba(r, g, b, alpha); }
    Rgba Lighter(float t) const { return Mix(*this, Rgba(255, 255, 255, a), t); }
    Rgba Darker(float t) const { return Mix(*this, Rgba(0, 0, 0, a), t); }
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

struct Pt {
    float x = 0, y = 0;
    Pt() {}
    Pt(float x_, float y_) : x(x_), y(y_) {}
};

// A shape: the box it lies in and whether a point is inside.
struct Shape {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::function<bool(float, float)> inside;
};

Shape Rect(float x, float y, float w, float h);
Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Ring(float cx, float cy, float outer, float inner);
Shape Polygon(const std::vector<Pt>& points); // even-odd rule
Shape Segment(Pt a, Pt b, float width);       // a line with round ends
Shape Union(const Shape& a, const Shape& b);
Shape Minus(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Moved(const Shape& s, float dx, float dy);
// The band of a shape's edge, width pixels wide, inside the shape (a border that stays within its box).
Shape Frame(const Shape& s, float width);
// Card suits centred at (cx, cy), size pixels tall.
enum SuitKind { kSpade, kHeart, kDiamond, kClub };
Shape Suit(SuitKind suit, float cx, float cy, float size);
// A triangle pointing up, down, left or right inside the box (arrows of lists and scroll bars).
enum Direction { kUp, kDown, kLeft, kRight };
Shape Arrow(Direction d, float x, float y, float w, float h);

// The colour at a point.
struct Paint {
    std::function<Rgba(float, float)> at;
    Paint(Rgba c) : at([c](float, float) { return c; }) {} // NOLINT: a colour is a paint
    explicit Paint(std::function<Rgba(float, float)> f) : at(std::move(f)) {}
};
Paint Linear(Pt from, Pt to, Rgba c0, Rgba c1);
Paint Vertical(float y0, float y1, Rgba top, Rgba bottom);
Paint Horizontal(float x0, float x1, Rgba left, Rgba right);
Paint Radial(Pt centre, float radius, Rgba inner, Rgba outer);
// Stops at positions 0..1 along from-to.
Paint LinearStops(Pt from, Pt to, const std::vector<std::pair<float, Rgba>>& stops);

class Raster {
public:
    Raster() {}
    Raster(int w, int h, Rgba fill = Rgba());

    int Width() const { return w; }
    int Height() const { return h; }
    Rgba At(int x, int y) const;                             // transparent outside
    void Put(int x, int y, Rgba c);                          // replaces the pixel
    void Blend(int x, int y, Rgba c, float coverage = 1.0f); // paints over the pixel
    void Clear(Rgba c);

    // Paints a shape; edges are smoothed with 4 x 4 samples per pixel.
    void Fill(const Shape& s, const Paint& p);
    void FillRect(int x, int y, int width, int height, Rgba c); // whole pixels, no smoothing
    void HLine(int x0, int x1, int y, Rgba c);
    void VLine(int x, int y0, int y1, Rgba c);
    void Line(Pt a, Pt b, float width, Rgba c) { Fill(Segment(a, b, width), c); }

    // Text in the game font, top-left at (x, y); scale repeats every font pixel scale x scale times.
    static int TextWidth(const std::string& text, int scale = 1);
    static int TextHeight(int scale = 1);
    void Text(int x, int y, const std::string& text, const Paint& p, int scale = 1);
    void TextCentered(int cx, int y, const std::string& text, const Paint& p, int scale = 1);
    // Text with a ring of outline pixels around every stroke.
    void TextOutlined(int x, int y, const std::string& text, const Paint& fill, Rgba outline, int scale = 1,
                      int thickness = 1);

    // Puts src over this raster with its top-left at (x, y).
    void Draw(const Raster& src, int x, int y, float opacity = 1.0f);
    // The same shape in one colour (alpha kept): shadows and glows.
    Raster Silhouette(Rgba c) const;
    // A box blur of radius r (alpha and colour); softens shadows and glows.
    Raster Blurred(int r) const;
    // Adds a ring of colour c, thickness pixels wide, around every visible pixel.
    void Outline(Rgba c, int thickness = 1);
    // A soft shadow of this picture's own shape under it, offset by (dx, dy).
    void DropShadow(int dx, int dy, Rgba c, int blur = 1);
    // Brightness grain of +-amount per pixel, the same for a given seed (felt, wood).
    void Noise(unsigned seed, int amount);
    // Darkens towards the corners; strength 0..1.
    void Vignette(float strength);
    Raster Crop(int x, int y, int width, int height) const;
    // Turned clockwise about its centre, into a raster large enough for every corner (smooth sampling).
    Raster Rotated(float degrees) const;

    // RGB565 with alpha when any pixel is not opaque. dither spreads gradients over the coarser levels.
    Image565 ToImage565(bool dither = false) const;

private:
    int w = 0, h = 0;
    std::vector<Rgba> px;
};
