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
    if (pixels) TOVMem::Free(pixels);
    if (alpha) TOVMem::Free(alpha);
    pixels = nullptr;
    alpha = nullptr;
    width = height = 0;
}

TOVImage* TOVImage::Create(int w, int h) {
    TOVImage* img = new (std::nothrow) TOVImage();
    if (!img) return nullptr;
    if (!img->SetSize(w, h, 0)) {
        img->Release();
        return nullptr;
    }
    return img;
}

TOVImage* TOVImage::CreateFromBytes(const unsigned char* data, int size) {
    TOVImage* img = new (std::nothrow) TOVImage();
    if (!img) return nullptr;
    if (img->Decode(data, size) != kOk) {
        img->Release();
        return nullptr;
    }
    return img;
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
    return kOk;
}

void TOVImage::Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table) {
    Span s;
    if (!canvas || !pixels || !canvas->GetWidth() || !ClipImage(canvas, x, y, width, height, &s)) return;
    int n = s.x1 - s.x0 + 1;
    for (int row = s.y0; row <= s.y1; ++row) {
        int from = (row - y) * width + (s.x0 - x);
        const unsigned short* src = pixels + from;
        unsigned short* dst = canvas->GetPixels(s.x0, row);
        const unsigned char* a = alpha ? alpha + from : nullptr;
        if (blend == 1 && table) {
            for (int i = 0; i < n; ++i) {
                int level = a ? a[i] : 255;
                if (level == 0) continue;
                unsigned short p =
                    level == 255 ? src[i] : TOVCanvas::Mix565(src[i], dst[i], AlphaLevel(level));
                dst[i] = table->Mix(p, dst[i]);
            }
        } else if (!a) {
            std::memcpy(dst, src, (size_t)n * 2);
        } else {
            for (int i = 0; i < n; ++i) {
                int level = a[i];
                if (level == 255)
                    dst[i] = src[i];
                else if (level)
                    dst[i] = TOVCanvas::Mix565(src[i], dst[i], AlphaLevel(level));
            }
        }
    }
}

void TOVImage::DrawTinted(TOVCanvas* canvas, int x, int y, unsigned short colour) {
    Span s;
    if (!canvas || !pixels || !canvas->GetWidth() || !ClipImage(canvas, x, y, width, height, &s)) return;
    int n = s.x1 - s.x0 + 1;
    for (int row = s.y0; row <= s.y1; ++row) {
        unsigned short* dst = canvas->GetPixels(s.x0, row);
        const unsigned char* a = alpha ? alpha + (row - y) * width + (s.x0 - x) : nullptr;
        for (int i = 0; i < n; ++i) {
            int level = a ? a[i] : 255;
            if (level == 255)
                dst[i] = colour;
            else if (level)
                dst[i] = TOVCanvas::Mix565(colour, dst[i], AlphaLevel(level));
        }
    }
}
