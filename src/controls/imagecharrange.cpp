/*
 * Maps a run of codes to counted images by index, code minus first. SetImage starts, extends or
 * replaces, and GetCharInfo reads a glyph back; first, count and the array must change together.
 */
#include "imagecharrange.h"

#include "tovfont.h"
#include "tovimage.h"

ImageCharRange::ImageCharRange() : first(-1), count(0) {}

ImageCharRange::~ImageCharRange() {
    for (int k = 0; k < images.GetSize(); ++k)
        if (*images.GetAt(k)) (*images.GetAt(k))->Release();
}

int ImageCharRange::SetImage(int code, TOVImage* image) {
    if (count == 0) {
        if (images.Add(1) < 0) return -1;
        first = code;
        count = 1;
        *images.GetAt(0) = image;
        if (image) image->AddRef();
        return 0;
    }
    // Codes far from the range could overflow the arithmetic below; compare in 64 bits.
    const long long c = code, lo = first, hi = (long long)first + count;
    // With first 65 and count 3, 64 goes in front, 68 goes at the end, 65 to 67 replace an image
    // and other codes are refused.
    if (c < lo - 1 || c > hi) return -1;
    if (c == lo - 1) {
        // The array grows before first and count change, so a failure leaves the run as it was.
        if (images.InsertAt(0, 1) < 0) return -1;
        *images.GetAt(0) = image;
        first = code;
        ++count;
    } else if (c == hi) {
        if (images.Add(1) < 0) return -1;
        *images.GetAt(count) = image;
        ++count;
    } else {
        TOVImage** slot = images.GetAt(code - first);
        // Reference first, since the same image may be set again.
        if (image) image->AddRef();
        if (*slot) (*slot)->Release();
        *slot = image;
        return 0;
    }
    if (image) image->AddRef();
    return 0;
}

int ImageCharRange::GetCharInfo(int code, GlyphInfo* out) const {
    const long long k = (long long)code - first;
    if (count == 0 || k < 0 || k >= count) return -1;
    if (!out) return 0;
    TOVImage* image = *images.GetAt((int)k);
    out->image = image;
    out->offset = TOVPoint(0, 0);
    // An image given as NULL is a glyph without pixels or width.
    out->size = image ? TOVPoint(image->width, image->height) : TOVPoint(0, 0);
    return 0;
}
