#include "tovfont.h"

#include <cstring>
#include <new>
#include <typeinfo>

#include "tovbytes.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovmem.h"
#include "tovstring.h"

namespace {
using tovbytes::ReadU16;
using tovbytes::ReadU32;


void Trace(const char* name, const char* why) {
    TOVIoObject::TraceLoad("TOVFont", name ? name : "(font)", why);
}

// Why a font file's header is refused; NULL when it is sound.
const char* HeaderFault(const unsigned char* data, int size) {
    if (!data || size < TOVFont::kHeaderSize || std::memcmp(data, "TBFT", 4) != 0) return "not a font file";
    const int cellW = (int)ReadU16(data + 4), cellH = (int)ReadU16(data + 6);
    const int count = (int)ReadU16(data + 8);
    const unsigned missing = ReadU16(data + 10);
    if (cellW <= 0 || cellH <= 0 || cellW > TOVFont::kMaxCell || cellH > TOVFont::kMaxCell) return "bad cell size";
    if ((long long)TOVFont::kHeaderSize + (long long)count * TOVFont::kGlyphRecordSize > size)
        return "glyph table past the end of the file";
    if (missing != 0xFFFF && (int)missing >= count) return "bad missing-glyph index";
    return nullptr;
}

} // namespace

struct TOVFont::Impl {
    int cellW = 0, cellH = 0;
    int count = 0;
    unsigned short* codes = nullptr; // ascending
    GlyphInfo* glyphs = nullptr;     // images owned
    short ascii[128];                // glyph index of the first units, -1 for none
    int asciiAdvance[128];           // the advance of the first units, the box's where the font lacks one
    int widestAdvance;               // of all glyphs and the box
    GlyphInfo box;                   // the glyph of units the font lacks
    TOVImage* ownBox = nullptr;

    Impl() {
        for (short& a : ascii)
            a = -1;
        box = GlyphInfo();
        IndexAdvances();
    }
    ~Impl() { Clear(); }

    void Clear() {
        for (int i = 0; i < count; ++i)
            if (glyphs[i].image) glyphs[i].image->Release();
        if (ownBox) ownBox->Release();
        TOVMem::Free(codes);
        TOVMem::Free(glyphs);
        codes = nullptr;
        glyphs = nullptr;
        ownBox = nullptr;
        count = cellW = cellH = 0;
        for (short& a : ascii)
            a = -1;
        box = GlyphInfo();
        IndexAdvances();
    }

    // After the glyphs or the box change, so that measuring needs no lookup per unit.
    void IndexAdvances() {
        for (int c = 0; c < 128; ++c)
            asciiAdvance[c] = ascii[c] >= 0 ? glyphs[ascii[c]].size.x : box.size.x;
        widestAdvance = box.size.x;
        for (int i = 0; i < count; ++i)
            if (glyphs[i].size.x > widestAdvance) widestAdvance = glyphs[i].size.x;
    }

    int Find(int code) const {
        if (code >= 0 && code < 128) return ascii[code];
        int lo = 0, hi = count - 1;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (codes[mid] == code) return mid;
            if (codes[mid] < code)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return -1;
    }

    // The glyphs of a file whose header is sound; NULL, or why the file is refused (what was read by then
    // stays for the caller to clear).
    const char* Read(const unsigned char* data, int size) {
        const int n = (int)ReadU16(data + 8);
        const unsigned missing = ReadU16(data + 10);
        if (n > 0) {
            codes = static_cast<unsigned short*>(TOVMem::Alloc(n * 2));
            glyphs = static_cast<GlyphInfo*>(TOVMem::Alloc(n * (int)sizeof(GlyphInfo)));
            if (!codes || !glyphs) return "out of memory";
        }
        // Glyphs may not share rows: a small file could otherwise make a huge font out of one row block.
        const unsigned long long rowRoom =
            (unsigned long long)size - kHeaderSize - (unsigned long long)n * kGlyphRecordSize;
        unsigned long long rowTotal = 0;
        const int height = (int)ReadU16(data + 6);
        for (int i = 0; i < n; ++i)
            if (const char* fault = ReadGlyph(data, size, i, height, rowRoom, &rowTotal)) return fault;
        cellW = (int)ReadU16(data + 4);
        cellH = height;
        if (missing != 0xFFFF)
            box = glyphs[missing];
        else if (!MakeBox())
            return "out of memory";
        IndexAdvances();
        return nullptr;
    }

    // Glyph i from its record: the checks, then its image, white where a bit of its rows is set.
    const char* ReadGlyph(const unsigned char* data, int size, int i, int height, unsigned long long rowRoom,
                          unsigned long long* rowTotal) {
        const unsigned char* rec = data + kHeaderSize + i * kGlyphRecordSize;
        int code = (int)ReadU16(rec);
        int ox = (signed char)rec[2], oy = (signed char)rec[3];
        int w = rec[4], h = rec[5], adv = rec[6];
        unsigned long long off = ReadU32(rec + 8);
        int stride = (w + 7) / 8;
        if (i > 0 && code <= codes[i - 1]) return "glyph codes out of order";
        if (w > kMaxCell || h > kMaxCell || rec[7] != 0) return "bad glyph size";
        if (off + (unsigned long long)stride * h > (unsigned long long)size) return "glyph rows past the end of the file";
        if ((*rowTotal += (unsigned long long)stride * h) > rowRoom) return "more glyph rows than the file holds";
        GlyphInfo g;
        g.image = nullptr;
        g.offset = TOVPoint(ox, oy);
        g.size = TOVPoint(adv, height);
        if (w > 0 && h > 0) {
            g.image = TOVImage::Create(w, h);
            if (!g.image || !g.image->SetSize(w, h, 1)) {
                if (g.image) g.image->Release();
                return "out of memory";
            }
            g.image->SetMask(1);
            unsigned short* px = g.image->GetPixels();
            unsigned char* a = g.image->GetAlpha();
            const unsigned char* rows = data + off;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    px[y * w + x] = 0xFFFF;
                    a[y * w + x] = (rows[y * stride + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                }
            g.image->FindRuns();
        }
        codes[i] = (unsigned short)code;
        glyphs[i] = g;
        count = i + 1;
        if (code < 128) ascii[code] = (short)i;
        return nullptr;
    }

    // An outlined box inside the cell, so a unit without a glyph is seen, not lost.
    int MakeBox() {
        int w = cellW > 3 ? cellW - 2 : 1, h = cellH > 2 ? cellH - 2 : 1;
        ownBox = TOVImage::Create(w, h);
        if (!ownBox || !ownBox->SetSize(w, h, 1)) return 0;
        ownBox->SetMask(1);
        unsigned short* px = ownBox->GetPixels();
        unsigned char* a = ownBox->GetAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                px[y * w + x] = 0xFFFF;
                a[y * w + x] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 255 : 0;
            }
        ownBox->FindRuns();
        box.image = ownBox;
        box.offset = TOVPoint(0, 1);
        box.size = TOVPoint(cellW, cellH);
        return 1;
    }
};

TOVFont::TOVFont() : colour(0xFFFF), colorable(1), pad(0, 0), impl(new (std::nothrow) Impl()) {}

TOVFont::~TOVFont() {
    delete impl;
}

TOVFont* TOVFont::Create() {
    TOVFont* f = new (std::nothrow) TOVFont();
    return KeepWhole(f, f && f->impl);
}

void TOVFont::Free() {
    if (impl) impl->Clear();
}

int TOVFont::IsLoaded() const {
    return impl && impl->cellH > 0;
}

int TOVFont::LoadFmFile(const TOVString& path) {
    return LoadWholeFile("TOVFont", path, *this);
}

// The font file: "TBFT", u16 cell width, u16 cell height, u16 glyph count, u16 missing-glyph index (0xFFFF:
// the reader's box), then per glyph u16 code (ascending), i8 offset x, i8 offset y, u8 width, u8 height,
// u8 advance, u8 0, u32 offset of its rows in the file; each row ceil(width / 8) bytes, leftmost pixel in the
// high bit.
int TOVFont::LoadFmBytes(const unsigned char* data, int size, const char* name) {
    Free();
    if (!impl) return kDamaged;
    const char* fault = HeaderFault(data, size);
    if (!fault) fault = impl->Read(data, size);
    if (!fault) return kOk;
    Trace(name, fault);
    Free();
    return kDamaged;
}

int TOVFont::SetStyle(int style) {
    return style == 0 ? 0 : -1;
}
int TOVFont::SetScale(int percent) {
    return percent == 100 ? 0 : -1;
}

int TOVFont::SetMissingGlyph(int code) {
    if (!IsLoaded()) return -1;
    if (code == -1) {
        if (!impl->ownBox && !impl->MakeBox()) return -1;
        impl->box.image = impl->ownBox;
        impl->box.offset = TOVPoint(0, 1);
        impl->box.size = TOVPoint(impl->cellW, impl->cellH);
        impl->IndexAdvances();
        return 0;
    }
    int i = impl->Find(code);
    if (i < 0) return -1;
    impl->box = impl->glyphs[i];
    impl->IndexAdvances();
    return 0;
}

int TOVFont::GetCharInfo(int code, GlyphInfo* info) {
    if (!info) return -1;
    if (!impl || impl->cellH <= 0) { // IsLoaded, without a call per glyph
        *info = GlyphInfo();
        return -1;
    }
    if (code == -1) {
        info->image = nullptr;
        info->offset = TOVPoint(0, 0);
        info->size = TOVPoint(impl->cellW, impl->cellH);
        return 0;
    }
    int i = impl->Find(code);
    if (i >= 0) {
        *info = impl->glyphs[i];
        return 0;
    }
    *info = impl->box;
    return -1;
}

int TOVFont::SetColor(unsigned long c) {
    unsigned long old = colour;
    colour = c;
    return (int)old;
}

unsigned short TOVFont::ToRgb565(unsigned long c) {
    return c > 0xFFFF ? TOVCanvas::FromRgb24(c & 0xFFFFFF) : (unsigned short)c;
}

unsigned short TOVFont::GetColor565() const {
    return ToRgb565(GetColor());
}

int TOVFont::GetLineHeight() const {
    return (impl ? impl->cellH : 0) + pad.y;
}

int TOVFont::SetColorable(int on) {
    int old = colorable;
    colorable = on;
    return old;
}

int TOVFont::SetPad(const TOVPoint& p) {
    pad = p;
    return 0;
}

TOVPoint TOVFont::Layout(TOVCanvas* canvas, const TOVString& text, int x, int y) {
    GlyphInfo cell;
    if (GetCharInfo(-1, &cell) != 0) cell.size = TOVPoint(0, 0);
    TOVPoint p = GetPad();
    unsigned short ink = GetColor565();
    const unsigned short* units = text.Text();
    int n = text.GetLength();
    long long pen = 0, widest = 0, top = 0;
    int lineH = cell.size.y;
    // A font that is no subclass answers GetCharInfo from its own table: looked up here, without a call
    // per glyph (long texts are measured often).
    const bool plain = impl && impl->cellH > 0 && typeid(*this) == typeid(TOVFont);
    for (int i = 0; i <= n; ++i) {
        if (i == n || units[i] == '\n') {
            if (pen > widest) widest = pen;
            top += lineH + p.y;
            pen = 0;
            lineH = cell.size.y;
            continue;
        }
        GlyphInfo asked;
        const GlyphInfo* gp = &asked;
        if (plain) {
            const int at = impl->Find(units[i]);
            gp = at >= 0 ? &impl->glyphs[at] : &impl->box;
        } else {
            asked = GlyphInfo();
            GetCharInfo(units[i], &asked);
        }
        const GlyphInfo& g = *gp;
        if (canvas && g.image) {
            long long gx = x + pen + g.offset.x, gy = y + top + g.offset.y;
            // A glyph whose start does not fit an int lies far outside any canvas.
            if (gx > -0x40000000LL && gx < 0x40000000LL && gy > -0x40000000LL && gy < 0x40000000LL) {
                if (g.image->IsMask() && colorable)
                    g.image->DrawTinted(canvas, (int)gx, (int)gy, ink);
                else
                    g.image->Draw(canvas, (int)gx, (int)gy, 0, nullptr);
            }
        }
        pen += g.size.x + p.x;
        if (g.size.y > lineH) lineH = g.size.y;
    }
    if (widest > 0x7FFFFFFF) widest = 0x7FFFFFFF;
    if (top > 0x7FFFFFFF) top = 0x7FFFFFFF;
    return TOVPoint((int)widest, top > 0 ? (int)top : 0);
}

int TOVFont::TextOut(TOVCanvas* canvas, const TOVString& text, int x, int y) {
    if (!canvas) return 0;
    return Layout(canvas, text, x, y).x;
}

TOVPoint TOVFont::GetTextExtent(const TOVString& text) {
    return Layout(nullptr, text, 0, 0);
}

int TOVFont::CountFittingUnits(const TOVString& text, int maxWidth) {
    // Layout's width rule, prefix by prefix. Every prefix measures at least 0 and no width exceeds the int
    // range, and a finished line was measured while it was open: only the open line's pen needs testing.
    const int n = text.GetLength();
    if (n == 0 || maxWidth < 0) return 0;
    if (maxWidth == 0x7FFFFFFF) return n;
    const long long padX = GetPad().x;
    const unsigned short* units = text.Text();
    const bool plain = impl && impl->cellH > 0 && typeid(*this) == typeid(TOVFont);
    long long pen = 0;
    if (plain) {
        // A text too short to reach maxWidth even in its widest glyphs fits without a look at its units.
        const long long widestStep = impl->widestAdvance + padX;
        if ((long long)n * (widestStep > 0 ? widestStep : 0) <= maxWidth) return n;
        const int* asciiAdvance = impl->asciiAdvance;
        for (int i = 0; i < n; ++i) {
            const unsigned u = units[i];
            if (u < 128 && u != '\n') {
                pen += asciiAdvance[u] + padX;
            } else if (u == '\n') {
                pen = 0;
            } else {
                const int at = impl->Find((int)u);
                pen += (at >= 0 ? impl->glyphs[at].size.x : impl->box.size.x) + padX;
            }
            if (pen > maxWidth) return i;
        }
        return n;
    }
    for (int i = 0; i < n; ++i) {
        if (units[i] == '\n') {
            pen = 0;
            continue;
        }
        GlyphInfo g = GlyphInfo();
        GetCharInfo(units[i], &g);
        pen += g.size.x + padX;
        if (pen > maxWidth) return i;
    }
    return n;
}
