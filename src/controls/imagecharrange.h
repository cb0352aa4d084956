#pragma once
#include "tovfarray.h"

class TOVImage;
struct GlyphInfo;

// A run of consecutive character codes drawn with images: image k is the glyph of code first + k. It grows by
// one code at either end. Holds a reference on each image.
class ImageCharRange {
public:
    ImageCharRange();
    ~ImageCharRange();

    // 0 when the range takes the code (empty, next to it or inside it), -1 when the code is elsewhere.
    int SetImage(int code, TOVImage* image);
    // 0 with the glyph of a covered code, -1 otherwise.
    int GetCharInfo(int code, GlyphInfo* out) const;

    int GetFirst() const { return first; }
    int GetCount() const { return count; }

private:
    int first; // -1 while empty
    int count;
    TOVFArray<TOVImage*> images;
};
