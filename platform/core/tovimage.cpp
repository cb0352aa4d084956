#include "tovimage.h"

#include <cstring>
#include <new>

#include "tovbytes.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovmem.h"

namespace {
using tovbytes::ReadU16;


// Alpha 0..255 as a mixing level 0..256, so 255 is fully the image.
inline int AlphaLevel(int a) {
    return a + (a >> 7);
}

// The part of a w x h image at (x, y) that the canvas clip leaves; 0 when nothing.
struct Span {
    int x0, y0, x1, y1; // canvas coordinates, inclusive
};

// Eight 16-bit lanes: the compiler gives each operation as one vector instruction where it has them.
typedef unsigned short U16x8 __attribute__((vector_size(16)));

// Blends n pixels of image over screen at their alpha levels: blocks of eight channel by channel in 16-bit
// lanes (63 x 256 still fits in one), the rest one by one in one word. Both give Mix565's result exactly.
inline void BlendPixels(unsigned short* dst, const unsigned short* src, const unsigned char* a, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        U16x8 s, d;
        std::memcpy(&s, src + i, sizeof s);
        std::memcpy(&d, dst + i, sizeof d);
        const unsigned char* l = a + i;
        U16x8 level = {l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]};
        level += level >> 7;
        const U16x8 inv = 256 - level;
        const U16x8 r = ((s >> 11) * level + (d >> 11) * inv) >> 8;
        const U16x8 g = (((s >> 5) & 63) * level + ((d >> 5) & 63) * inv) >> 8;
        const U16x8 b = ((s & 31) * level + (d & 31) * inv) >> 8;
        const U16x8 out = r << 11 | g << 5 | b;
        std::memcpy(dst + i, &out, sizeof out);
    }
    for (; i < n; ++i)
        dst[i] = TOVCanvas::Mix565(src[i], dst[i], AlphaLevel(a[i]));
}

// A few pixels are cheaper stored than handed to memcpy.
inline void CopyPixels(unsigned short* dst, const unsigned short* src, int n) {
    if (n > 8) {
        std::memcpy(dst, src, (size_t)n * 2);
        return;
    }
    for (int i = 0; i < n; ++i)
        dst[i] = src[i];
}

// Kinds of the runs of a row. Mixing at the alpha's level gives the same picture as copying at 255 and as
// skipping at 0, so a partial run may hold any pixels; the other two are shortcuts.
enum RunKind { kClear = 0, kSolid = 1, kPartial = 2 };

inline int KindOf(unsigned char a) {
    return a == 0 ? kClear : (a == 255 ? kSolid : kPartial);
}

// A run as stored: first column, length and kind in one word (sides are at most 4096).
inline unsigned int PackRun(int start, int length, int kind) {
    return (unsigned)start | (unsigned)length << 13 | (unsigned)kind << 26;
}

int ClipImage(const TOVCanvas* canvas, int x, int y, int w, int h, Span* s) {
    TOVRect c = canvas->GetClipRect();
    long long left = x, top = y, right = (long long)x + w - 1, bottom = (long long)y + h - 1;
    if (left < c.left) left = c.left;
    if (top < c.top) top = c.top;
    if (right > c.right) right = c.right;
    if (bottom > c.bottom) bottom = c.bottom;
    if (left > right || top > bottom) return 0;
    s->x0 = (int)left;
    s->y0 = (int)top;
    s->x1 = (int)right;
    s->y1 = (int)bottom;
    return 1;
}

} // namespace

TOVImage::~TOVImage() {
    Free();
}

void TOVImage::Free() {
    FreeRuns();
    if (pixels) TOVMem::Free(pixels);
    if (alpha) TOVMem::Free(alpha);
    pixels = nullptr;
    alpha = nullptr;
    width = height = 0;
}

TOVImage* TOVImage::Create(int w, int h) {
    TOVImage* img = new (std::nothrow) TOVImage();
    return KeepWhole(img, img && img->SetSize(w, h, 0));
}

TOVImage* TOVImage::CreateFromBytes(const unsigned char* data, int size) {
    TOVImage* img = new (std::nothrow) TOVImage();
    return KeepWhole(img, img && img->Decode(data, size) == kOk);
}

void TOVImage::FreeRuns() {
    if (runs) TOVMem::Free(runs);
    runs = nullptr;
    runsStale = 0;
}

// Only the opaque and partly transparent runs are kept: what is not in a run is transparent.
void TOVImage::FindRuns() {
    FreeRuns();
    if (!alpha || width <= 0 || height <= 0) return;
    long long count = 0;
    for (int row = 0; row < height; ++row) {
        const unsigned char* a = alpha + (long long)row * width;
        for (int i = 0; i < width; ++i)
            count += KindOf(a[i]) != kClear && (i == 0 || KindOf(a[i]) != KindOf(a[i - 1]));
    }
    const long long bytes = (long long)(height + 1) * sizeof(int) + count * sizeof(unsigned int);
    if (bytes > 0x7FFFFFFF) return;
    runs = TOVMem::Alloc((int)bytes);
    if (!runs) return;
    int* first = static_cast<int*>(runs);
    unsigned int* out = reinterpret_cast<unsigned int*>(first + height + 1);
    int n = 0;
    for (int row = 0; row < height; ++row) {
        const unsigned char* a = alpha + (long long)row * width;
        first[row] = n;
        for (int start = 0, i = 1; i <= width; ++i) {
            const int kind = KindOf(a[start]);
            if (i < width && KindOf(a[i]) == kind) continue;
            if (kind != kClear) out[n++] = PackRun(start, i - start, kind);
            start = i;
        }
    }
    first[height] = n;
}

template <typename Op>
void TOVImage::ForEachRun(TOVCanvas* canvas, int x, int y, Op op) {
    Span s;
    if (!canvas || !pixels || !canvas->GetWidth() || !ClipImage(canvas, x, y, width, height, &s)) return;
    if (runsStale) FindRuns();
    const int ix0 = s.x0 - x, ix1 = s.x1 - x;
    const int* first = static_cast<const int*>(runs);
    const unsigned int* all = runs ? reinterpret_cast<const unsigned int*>(first + height + 1) : nullptr;
    const int whole = ix0 == 0 && ix1 == width - 1;
    for (int row = s.y0; row <= s.y1; ++row) {
        const int iy = row - y;
        const long long base = (long long)iy * width;
        unsigned short* dst = canvas->GetPixels(s.x0, row) - ix0; // the screen under column 0
        const unsigned short* src = pixels + base;
        if (!alpha || !all) {
            op(alpha ? (int)kPartial : (int)kSolid, dst + ix0, src + ix0, alpha ? alpha + base + ix0 : nullptr,
               ix1 - ix0 + 1);
            continue;
        }
        const unsigned char* a = alpha + base;
        const unsigned int *run = all + first[iy], *end = all + first[iy + 1];
        if (whole) { // most images are drawn whole: no run needs cutting
            for (; run < end; ++run) {
                const int from = (int)(*run & 0x1FFF);
                op((int)(*run >> 26), dst + from, src + from, a + from, (int)(*run >> 13 & 0x1FFF));
            }
            continue;
        }
        for (; run < end; ++run) {
            int from = (int)(*run & 0x1FFF), to = from + (int)(*run >> 13 & 0x1FFF) - 1;
            if (from < ix0) from = ix0;
            if (to > ix1) to = ix1;
            if (from <= to) op((int)(*run >> 26), dst + from, src + from, a + from, to - from + 1);
        }
    }
}

int TOVImage::SetSize(int w, int h, int withAlpha) {
    Free();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return 0;
    int n = w * h;
    pixels = static_cast<unsigned short*>(TOVMem::Alloc(n * 2));
    if (pixels && withAlpha) alpha = static_cast<unsigned char*>(TOVMem::Alloc(n));
    if (!pixels || (withAlpha && !alpha)) {
        Free();
        return 0;
    }
    TOVMem::Zero(pixels, n * 2);
    if (alpha) std::memset(alpha, 255, (size_t)n);
    width = w;
    height = h;
    runsStale = alpha ? 1 : 0;
    return 1;
}

// The image encoding: "TIMG", u16 width, u16 height, u8 kind (0 opaque, 1 colour key, 2 alpha), u8 0,
// u16 key colour, then width * height RGB565 values, then (kind 2) width * height alpha bytes.
int TOVImage::Decode(const unsigned char* data, int size) {
    Free();
    if (!data || size < kHeaderSize || std::memcmp(data, "TIMG", 4) != 0) return kDamaged;
    int w = (int)ReadU16(data + 4), h = (int)ReadU16(data + 6);
    int kind = data[8];
    unsigned key = ReadU16(data + 10);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || kind > 2 || data[9] != 0) return kDamaged;
    long long n = (long long)w * h;
    long long need = kHeaderSize + n * 2 + (kind == 2 ? n : 0);
    if (need != size) return kDamaged;

    const unsigned char* src = data + kHeaderSize;
    int transparent = 0;
    if (kind == 1) {
        for (long long i = 0; i < n && !transparent; ++i)
            transparent = ReadU16(src + 2 * i) == key;
    } else if (kind == 2) {
        const unsigned char* a = src + n * 2;
        for (long long i = 0; i < n && !transparent; ++i)
            transparent = a[i] != 255;
    }
    // A fully opaque image keeps no alpha, so it draws by whole rows.
    if (!SetSize(w, h, transparent)) return kDamaged;
    for (long long i = 0; i < n; ++i)
        pixels[i] = (unsigned short)ReadU16(src + 2 * i);
    if (transparent && kind == 1) {
        for (long long i = 0; i < n; ++i)
            alpha[i] = pixels[i] == key ? 0 : 255;
    } else if (transparent) {
        std::memcpy(alpha, src + n * 2, (size_t)n);
    }
    FindRuns();
    return kOk;
}

void TOVImage::Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table) {
    if (blend == 1 && table) {
        ForEachRun(canvas, x, y,
                   [table](int kind, unsigned short* dst, const unsigned short* src, const unsigned char* a, int n) {
                       if (kind == kSolid) {
                           for (int i = 0; i < n; ++i)
                               dst[i] = table->Mix(src[i], dst[i]);
                       } else if (kind == kPartial) {
                           for (int i = 0; i < n; ++i)
                               dst[i] = table->Mix(TOVCanvas::Mix565(src[i], dst[i], AlphaLevel(a[i])), dst[i]);
                       }
                   });
        return;
    }
    ForEachRun(canvas, x, y,
               [](int kind, unsigned short* dst, const unsigned short* src, const unsigned char* a, int n) {
                   if (kind == kSolid)
                       CopyPixels(dst, src, n);
                   else if (kind == kPartial)
                       BlendPixels(dst, src, a, n);
               });
}

void TOVImage::DrawTinted(TOVCanvas* canvas, int x, int y, unsigned short colour) {
    ForEachRun(canvas, x, y,
               [colour](int kind, unsigned short* dst, const unsigned short*, const unsigned char* a, int n) {
                   if (kind == kSolid) {
                       for (int i = 0; i < n; ++i)
                           dst[i] = colour;
                   } else if (kind == kPartial) {
                       for (int i = 0; i < n; ++i)
                           dst[i] = TOVCanvas::Mix565(colour, dst[i], AlphaLevel(a[i]));
                   }
               });
}
