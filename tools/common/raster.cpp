/*
 * Draws pictures in memory from shapes, paints and the game font. A shape is a bounding box plus
 * an inside test, and a paint is a function from a point to a colour; both use floating-point
 * pixel coordinates with y growing downwards. Fill joins them: it samples the test, asks the paint
 * and hands the result to Blend, through which lines, text and Draw also pass. Outline, shadow,
 * blur and rotation build a second raster from the first. ToImage565 reduces the colours, so it
 * belongs at the end of the drawing.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

#include "fontwriter.h"

namespace {

float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

int Round255(float v) {
    int i = (int)std::lround(v);
    return i < 0 ? 0 : (i > 255 ? 255 : i);
}

// Lets a figure be written once around 0, 0 in units of its size: with cx 10 and size 20, x = 15
// reaches the test as 0.25. The box extends 0.55 each way, a little more than the half unit the
// suits use.
Shape Unit(float cx, float cy, float size, std::function<bool(float, float)> in) {
    Shape s;
    s.x0 = cx - size * 0.55f;
    s.y0 = cy - size * 0.55f;
    s.x1 = cx + size * 0.55f;
    s.y1 = cy + size * 0.55f;
    s.inside = [cx, cy, size, in](float x, float y) { return in((x - cx) / size, (y - cy) / size); };
    return s;
}

bool InCircle(float u, float v, float cu, float cv, float r) {
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// Inside the triangle a, b, c (either winding).
bool InTriangle(float u, float v, Pt a, Pt b, Pt c) {
    // The sign of this cross product tells on which side of the line p to q the point lies; 0 is
    // on it. Signs that disagree mean outside, so the winding does not matter.
    auto side = [](Pt p, Pt q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    float d1 = side(a, b, u, v), d2 = side(b, c, u, v), d3 = side(c, a, u, v);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

const FontGlyph* GlyphFor(char c) {
    const FontDesign& font = GameFont8();
    // The cast keeps bytes from 0x80 up at 128..255 where char is signed. The font has no glyph
    // there, so each byte of a multi-byte UTF-8 character shows the box.
    const FontGlyph* g = FindGlyph(font, (unsigned char)c);
    return g ? g : FindGlyph(font, (unsigned)font.missingCode);
}

} // namespace

Rgba Rgba::Mix(Rgba from, Rgba to, float t) {
    t = Clamp01(t);
    return Rgba(Round255(from.r + (to.r - from.r) * t), Round255(from.g + (to.g - from.g) * t),
                Round255(from.b + (to.b - from.b) * t), Round255(from.a + (to.a - from.a) * t));
}

// ---- shapes

Shape Rect(float x, float y, float w, float h) {
    Shape s;
    s.x0 = x;
    s.y0 = y;
    s.x1 = x + w;
    s.y1 = y + h;
    // Left and top edges belong to the rectangle, right and bottom do not, so two that touch share
    // no sample.
    s.inside = [=](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; };
    return s;
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
    float r = std::min(radius, std::min(w, h) / 2);
    Shape s = Rect(x, y, w, h);
    s.inside = [=](float px, float py) {
        if (px < x || px >= x + w || py < y || py >= y + h) return false;
        // The nearest point of an inner rectangle that leaves r on each side. Near a corner this
        // is the centre of the corner circle: with the corner at 0, 0 and r = 5, the point 1, 1
        // gives 16 + 16 = 32 against 25 and is outside.
        float cx = std::min(std::max(px, x + r), x + w - r);
        float cy = std::min(std::max(py, y + r), y + h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    };
    return s;
}

Shape Circle(float cx, float cy, float r) {
    return Ellipse(cx, cy, r, r);
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    Shape s;
    s.x0 = cx - rx;
    s.y0 = cy - ry;
    s.x1 = cx + rx;
    s.y1 = cy + ry;
    s.inside = [=](float x, float y) {
        if (rx <= 0 || ry <= 0) return false;
        float u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0f;
    };
    return s;
}

Shape Ring(float cx, float cy, float outer, float inner) {
    return Minus(Circle(cx, cy, outer), Circle(cx, cy, inner));
}

Shape Polygon(const std::vector<Pt>& points) {
    Shape s;
    if (points.empty()) {
        // Set even without points, since Union and the other combiners call inside without testing
        // it.
        s.inside = [](float, float) { return false; };
        return s;
    }
    s.x0 = s.x1 = points[0].x;
    s.y0 = s.y1 = points[0].y;
    for (const Pt& p : points) {
        s.x0 = std::min(s.x0, p.x);
        s.y0 = std::min(s.y0, p.y);
        s.x1 = std::max(s.x1, p.x);
        s.y1 = std::max(s.y1, p.y);
    }
    s.inside = [points](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Pt &a = points[i], &b = points[j];
            // Each edge that crosses the point's height to its right flips the answer. The unequal
            // comparison counts a shared corner once and skips level edges, so b.y - a.y is not 0.
            // For the square 0..4, the point 1, 2 flips only at the side x = 4 and is inside.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    return s;
}

Shape Segment(Pt a, Pt b, float width) {
    float r = width / 2;
    Shape s;
    s.x0 = std::min(a.x, b.x) - r;
    s.y0 = std::min(a.y, b.y) - r;
    s.x1 = std::max(a.x, b.x) + r;
    s.y1 = std::max(a.y, b.y) + r;
    s.inside = [=](float x, float y) {
        float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // Projects the point on the line and stops at the ends, which gives round caps. When a and
        // b coincide, t is 0 and the result is a disc.
        float t = len2 > 0 ? Clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2) : 0;
        float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
        return ex * ex + ey * ey <= r * r;
    };
    return s;
}

Shape Union(const Shape& a, const Shape& b) {
    Shape s;
    s.x0 = std::min(a.x0, b.x0);
    s.y0 = std::min(a.y0, b.y0);
    s.x1 = std::max(a.x1, b.x1);
    s.y1 = std::max(a.y1, b.y1);
    auto ia = a.inside, ib = b.inside;
    s.inside = [ia, ib](float x, float y) { return ia(x, y) || ib(x, y); };
    return s;
}

Shape Minus(const Shape& a, const Shape& b) {
    Shape s = a;
    auto ia = a.inside, ib = b.inside;
    s.inside = [ia, ib](float x, float y) { return ia(x, y) && !ib(x, y); };
    return s;
}

Shape Intersect(const Shape& a, const Shape& b) {
    Shape s;
    // For shapes that do not meet, the box may turn inside out; the test still answers no
    // everywhere.
    s.x0 = std::max(a.x0, b.x0);
    s.y0 = std::max(a.y0, b.y0);
    s.x1 = std::min(a.x1, b.x1);
    s.y1 = std::min(a.y1, b.y1);
    auto ia = a.inside, ib = b.inside;
    s.inside = [ia, ib](float x, float y) { return ia(x, y) && ib(x, y); };
    return s;
}

Shape Moved(const Shape& s, float dx, float dy) {
    Shape m = s;
    m.x0 += dx;
    m.x1 += dx;
    m.y0 += dy;
    m.y1 += dy;
    auto in = s.inside;
    m.inside = [in, dx, dy](float x, float y) { return in(x - dx, y - dy); };
    return m;
}

Shape Frame(const Shape& s, float width) {
    Shape f = s;
    auto in = s.inside;
    f.inside = [in, width](float x, float y) {
        // A point is frame when it is inside but one of eight probes, all one width away, is not;
        // 0.7071 shortens the diagonal ones to that length. The frame lies within the shape, so
        // the box can stay. In a rectangle from 0 to 10 with width 2, x = 1 probes -1 and is
        // frame, while 5, 5 is not.
        if (!in(x, y)) return false;
        const float d = width, e = width * 0.7071f;
        const float probe[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (const auto& p : probe)
            if (!in(x + p[0], y + p[1])) return true;
        return false;
    };
    return f;
}

Shape Suit(SuitKind suit, float cx, float cy, float size) {
    switch (suit) {
    case kHeart:
        return Unit(cx, cy, size, [](float u, float v) {
            return InCircle(u, v, -0.235f, -0.2f, 0.255f) || InCircle(u, v, 0.235f, -0.2f, 0.255f) ||
                   InTriangle(u, v, Pt(-0.475f, -0.12f), Pt(0.475f, -0.12f), Pt(0, 0.47f));
        });
    case kSpade:
        return Unit(cx, cy, size, [](float u, float v) {
            return InCircle(u, v, -0.225f, 0.08f, 0.24f) || InCircle(u, v, 0.225f, 0.08f, 0.24f) ||
                   InTriangle(u, v, Pt(-0.455f, 0.0f), Pt(0.455f, 0.0f), Pt(0, -0.48f)) ||
                   InTriangle(u, v, Pt(0, 0.05f), Pt(-0.2f, 0.48f), Pt(0.2f, 0.48f));
        });
    case kDiamond:
        // The edge is where the scaled distances add up to 1: size 100 gives 74 across and 100
        // high.
        return Unit(cx, cy, size,
                    [](float u, float v) { return std::fabs(u) / 0.37f + std::fabs(v) / 0.5f <= 1; });
    case kClub:
    default:
        return Unit(cx, cy, size, [](float u, float v) {
            return InCircle(u, v, 0, -0.24f, 0.215f) || InCircle(u, v, -0.235f, 0.07f, 0.215f) ||
                   InCircle(u, v, 0.235f, 0.07f, 0.215f) || InCircle(u, v, 0, 0, 0.13f) ||
                   InTriangle(u, v, Pt(0, 0.0f), Pt(-0.19f, 0.48f), Pt(0.19f, 0.48f));
        });
    }
}

Shape Arrow(Direction d, float x, float y, float w, float h) {
    switch (d) {
    case kUp:
        return Polygon({Pt(x + w / 2, y), Pt(x + w, y + h), Pt(x, y + h)});
    case kDown:
        return Polygon({Pt(x, y), Pt(x + w, y), Pt(x + w / 2, y + h)});
    case kLeft:
        return Polygon({Pt(x, y + h / 2), Pt(x + w, y), Pt(x + w, y + h)});
    case kRight:
    default:
        return Polygon({Pt(x, y), Pt(x + w, y + h / 2), Pt(x, y + h)});
    }
}

// ---- paints

Paint Linear(Pt from, Pt to, Rgba c0, Rgba c1) {
    return LinearStops(from, to, {{0.0f, c0}, {1.0f, c1}});
}

Paint Vertical(float y0, float y1, Rgba top, Rgba bottom) {
    return Linear(Pt(0, y0), Pt(0, y1), top, bottom);
}

Paint Horizontal(float x0, float x1, Rgba left, Rgba right) {
    return Linear(Pt(x0, 0), Pt(x1, 0), left, right);
}

Paint Radial(Pt c, float radius, Rgba inner, Rgba outer) {
    return Paint([=](float x, float y) {
        float d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
        return Rgba::Mix(inner, outer, radius > 0 ? d / radius : 1);
    });
}

// Stops must come in rising order of position. A point is projected on the line, and the end
// colours hold beyond the first and last stop. Two stops at 0.5 make a hard edge: 0.5 itself takes
// the earlier colour, anything above it starts from the later.
Paint LinearStops(Pt from, Pt to, const std::vector<std::pair<float, Rgba>>& stops) {
    return Paint([=](float x, float y) {
        if (stops.empty()) return Rgba();
        float dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? Clamp01(((x - from.x) * dx + (y - from.y) * dy) / len2) : 0;
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                return Rgba::Mix(stops[i - 1].second, stops[i].second,
                                 span > 0 ? (t - stops[i - 1].first) / span : 1);
            }
        }
        return stops.back().second;
    });
}

// ---- raster

Raster::Raster(int width, int height, Rgba fill)
    : w(std::max(width, 0)), h(std::max(height, 0)), px((size_t)w * h, fill) {}

// Reading outside gives Rgba(), which lets Outline, Crop and Rotated look past the edge without
// tests of their own.
Rgba Raster::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Rgba();
    return px[(size_t)y * w + x];
}

void Raster::Put(int x, int y, Rgba c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[(size_t)y * w + x] = c;
}

// Source-over blending on colours that are not premultiplied. Dividing by the combined alpha keeps
// the full tone of a half-covered colour on an empty pixel; only its alpha is halved. White at
// coverage 0.5 over opaque black has sa 0.5 and oa 1, which gives 127.5, rounded to 128.
void Raster::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Rgba& d = px[(size_t)y * w + x];
    float sa = c.a / 255.0f * Clamp01(coverage), da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) {
        d = Rgba();
        return;
    }
    auto ch = [&](int s, int t) { return Round255((s * sa + t * da * (1 - sa)) / oa); };
    d = Rgba(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Round255(oa * 255));
}

void Raster::Clear(Rgba c) {
    std::fill(px.begin(), px.end(), c);
}

void Raster::Fill(const Shape& s, const Paint& p) {
    if (!s.inside) return;
    int x0 = std::max(0, (int)std::floor(s.x0) - 1), y0 = std::max(0, (int)std::floor(s.y0) - 1);
    int x1 = std::min(w - 1, (int)std::ceil(s.x1) + 1), y1 = std::min(h - 1, (int)std::ceil(s.y1) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Sixteen samples in a 4 x 4 grid give the coverage. For a rectangle starting at x =
            // 0.5, pixel 0 has its sample columns 0.625 and 0.875 inside, so 8 hits and half
            // coverage. The paint is asked once, at the pixel's centre.
            int hits = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    hits += s.inside(x + (i + 0.5f) / 4, y + (j + 0.5f) / 4) ? 1 : 0;
            if (hits) Blend(x, y, p.at(x + 0.5f, y + 0.5f), hits / 16.0f);
        }
    }
}

void Raster::FillRect(int x, int y, int width, int height, Rgba c) {
    for (int yy = std::max(y, 0); yy < std::min(y + height, h); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + width, w); ++xx)
            Blend(xx, yy, c);
}

void Raster::HLine(int x0, int x1, int y, Rgba c) {
    // Both ends are drawn, in either order: 3 to 7 is 5 pixels.
    FillRect(std::min(x0, x1), y, std::abs(x1 - x0) + 1, 1, c);
}

void Raster::VLine(int x, int y0, int y1, Rgba c) {
    FillRect(x, std::min(y0, y1), 1, std::abs(y1 - y0) + 1, c);
}

int Raster::TextWidth(const std::string& text, int scale) {
    int width = 0;
    // Includes the space after the last glyph: "Hi" is 6 + 2 = 8 at scale 1.
    for (char c : text)
        width += GlyphAdvance(*GlyphFor(c)) * scale;
    return width;
}

int Raster::TextHeight(int scale) {
    return GameFont8().cellHeight * scale;
}

void Raster::Text(int x, int y, const std::string& text, const Paint& p, int scale) {
    int pen = x;
    for (char c : text) {
        const FontGlyph& g = *GlyphFor(c);
        // Glyph row 0 lands on y, and each ink mark becomes a square of scale pixels. The paint is
        // asked per pixel in raster coordinates, so a gradient runs across the whole text.
        for (size_t row = 0; row < g.rows.size(); ++row)
            for (size_t col = 0; col < g.rows[row].size(); ++col)
                if (g.rows[row][col] == '#') {
                    int gx = pen + (int)col * scale, gy = y + (int)row * scale;
                    for (int j = 0; j < scale; ++j)
                        for (int i = 0; i < scale; ++i)
                            Blend(gx + i, gy + j, p.at(gx + i + 0.5f, gy + j + 0.5f));
                }
        pen += GlyphAdvance(g) * scale;
    }
}

void Raster::TextCentered(int cx, int y, const std::string& text, const Paint& p, int scale) {
    // The advance after the last glyph is spacing, not ink: leave it out of the centring.
    int width = TextWidth(text, scale) - (text.empty() ? 0 : scale);
    Text(cx - width / 2, y, text, p, scale);
}

void Raster::TextOutlined(int x, int y, const std::string& text, const Paint& fill, Rgba outline, int scale,
                          int thickness) {
    // Room for the outline, which cannot leave its raster.
    int m = thickness + 1;
    Raster layer(TextWidth(text, scale) + 2 * m, TextHeight(scale) + 2 * m);
    // Paints are given in this raster's coordinates; the layer is offset.
    int ox = x - m, oy = y - m;
    auto at = fill.at;
    layer.Text(m, m, text, Paint([at, ox, oy](float px, float py) { return at(px + ox, py + oy); }), scale);
    // Done on the layer, so the outline follows the text and not the picture already under it.
    layer.Outline(outline, thickness);
    Draw(layer, ox, oy);
}

void Raster::Draw(const Raster& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            Rgba c = src.px[(size_t)sy * src.w + sx];
            if (c.a) Blend(x + sx, y + sy, c, opacity);
        }
}

Raster Raster::Silhouette(Rgba c) const {
    Raster out(w, h);
    for (size_t i = 0; i < px.size(); ++i)
        out.px[i] = Rgba(c.r, c.g, c.b, px[i].a * c.a / 255);
    return out;
}

// A box blur split into a horizontal and a vertical pass, so the work grows with r and not with
// its square. With r = 1, a lone opaque pixel spreads as alpha 85 and then 28 over a 3 x 3 block.
Raster Raster::Blurred(int r) const {
    if (r <= 0) return *this;
    // Premultiplied sums, so transparent pixels do not darken the edges.
    std::vector<float> acc((size_t)w * h * 4), tmp((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        float a = px[i].a / 255.0f;
        acc[4 * i] = px[i].r * a;
        acc[4 * i + 1] = px[i].g * a;
        acc[4 * i + 2] = px[i].b * a;
        acc[4 * i + 3] = px[i].a;
    }
    auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 4; ++k) {
                    float sum = 0;
                    for (int d = -r; d <= r; ++d) {
                        int xx = horizontal ? x + d : x, yy = horizontal ? y : y + d;
                        if (xx >= 0 && yy >= 0 && xx < w && yy < h) sum += in[((size_t)yy * w + xx) * 4 + k];
                    }
                    // The divisor stays the same at the borders, so missing neighbours count as
                    // transparent and the picture fades there.
                    out[((size_t)y * w + x) * 4 + k] = sum / (2 * r + 1);
                }
    };
    pass(acc, tmp, true);
    pass(tmp, acc, false);
    Raster out(w, h);
    for (size_t i = 0; i < px.size(); ++i) {
        float a = acc[4 * i + 3];
        if (a <= 0) continue;
        // Alpha was summed in 0..255 and the colours as colour * alpha / 255, so this factor
        // undoes the premultiplying.
        float k = 255.0f / a;
        out.px[i] = Rgba(Round255(acc[4 * i] * k), Round255(acc[4 * i + 1] * k), Round255(acc[4 * i + 2] * k),
                         Round255(a));
    }
    return out;
}

void Raster::Outline(Rgba c, int thickness) {
    Raster ring(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int most = 0;
            // Finds the strongest alpha within a disc. The added thickness rounds the limit: at 1
            // it is 2, which lets the diagonal neighbours in; at 2 it is 6, which takes 2, 1 but
            // not 2, 2.
            for (int dy = -thickness; dy <= thickness; ++dy)
                for (int dx = -thickness; dx <= thickness; ++dx)
                    if (dx * dx + dy * dy <= thickness * thickness + thickness)
                        most = std::max(most, (int)At(x + dx, y + dy).a);
            if (most) ring.Put(x, y, c.WithAlpha(most * c.a / 255));
        }
    // The ring also lies under the picture, so soft edge pixels blend into the outline colour.
    ring.Draw(*this, 0, 0);
    *this = ring;
}

void Raster::DropShadow(int dx, int dy, Rgba c, int blur) {
    // The size does not grow: a shadow that reaches past the border is cut, so the picture needs a
    // margin.
    Raster out(w, h);
    out.Draw(Silhouette(c).Blurred(blur), dx, dy);
    out.Draw(*this, 0, 0);
    *this = out;
}

void Raster::Noise(unsigned seed, int amount) {
    unsigned s = seed * 2654435761u + 1;
    for (Rgba& c : px) {
        s = s * 1103515245u + 12345u;
        // Taken from the high half because the low bits of such a generator repeat quickly. An
        // amount of 3 gives 0..6 less 3, so -3..3; amount must not be negative. One value serves
        // all three channels, and the same seed repeats the same grain.
        int d = (int)((s >> 16) % (unsigned)(2 * amount + 1)) - amount;
        c = Rgba(Round255(c.r + d), Round255(c.g + d), Round255(c.b + d), c.a);
    }
}

void Raster::Vignette(float strength) {
    float cx = w / 2.0f, cy = h / 2.0f, far = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance is 1 at the corners; squared, it gives a pixel halfway there a quarter
            // of the strength.
            float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy)) / far;
            Rgba& c = px[(size_t)y * w + x];
            c = c.Darker(strength * d * d);
        }
}

Raster Raster::Crop(int x, int y, int width, int height) const {
    Raster out(width, height);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx)
            out.Put(xx, yy, At(x + xx, y + yy));
    return out;
}

Raster Raster::Rotated(float degrees) const {
    float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    // The small slack keeps a quarter turn from growing a pixel through rounding.
    int nw = (int)std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-3f);
    int nh = (int)std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-3f);
    Raster out(nw, nh);
    float cx = w / 2.0f, cy = h / 2.0f, ncx = nw / 2.0f, ncy = nh / 2.0f;
    // Bilinear over premultiplied colour, so the transparent outside does not darken the edges.
    auto sample = [this](float x, float y, float* acc) {
        int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
        float fx = x - x0, fy = y - y0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                Rgba p = At(x0 + i, y0 + j);
                float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy) * p.a / 255.0f;
                acc[0] += p.r * wgt;
                acc[1] += p.g * wgt;
                acc[2] += p.b * wgt;
                acc[3] += wgt;
            }
    };
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            float dx = x + 0.5f - ncx, dy = y + 0.5f - ncy;
            // Turns backwards from each target pixel to its source, so the result has no holes.
            // The - 0.5 goes from pixel centres to the indexes that sample uses. A positive angle
            // turns clockwise on the screen.
            float sx = c * dx + s * dy + cx - 0.5f, sy = -s * dx + c * dy + cy - 0.5f;
            float acc[4] = {0, 0, 0, 0};
            sample(sx, sy, acc);
            // Skips pixels with almost no alpha, where the division below would magnify rounding
            // noise.
            if (acc[3] <= 0.002f) continue;
            out.Put(x, y,
                    Rgba(Round255(acc[0] / acc[3]), Round255(acc[1] / acc[3]), Round255(acc[2] / acc[3]),
                         Round255(acc[3] * 255)));
        }
    return out;
}

Image565 Raster::ToImage565(bool dither) const {
    // Thresholds 0..15, repeated every four pixels. They are halved for red and blue, which lose
    // three bits, and quartered for green, which loses two. Red 100 is 12.5 steps of 8: the eight
    // cells of 8 or more lift it to 13, the others leave 12, so the area averages 12.5.
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Image565 img;
    img.width = w;
    img.height = h;
    img.pixels.resize(px.size());
    bool opaque = true;
    for (const Rgba& c : px)
        opaque = opaque && c.a == 255;
    // Left empty for an opaque picture, which is how Image565 marks one.
    if (!opaque) img.alpha.resize(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = (size_t)y * w + x;
            const Rgba& c = px[i];
            int b = dither ? kBayer[y & 3][x & 3] : 0;
            // The min catches the top end, where 255 + 7 would give 32 and spill out of the
            // five-bit field.
            int r5 = std::min(31, (c.r + b / 2) >> 3), g6 = std::min(63, (c.g + b / 4) >> 2),
                b5 = std::min(31, (c.b + b / 2) >> 3);
            img.pixels[i] = c.a ? (unsigned short)(r5 << 11 | g6 << 5 | b5) : 0;
            if (!opaque) img.alpha[i] = c.a;
        }
    return img;
}
