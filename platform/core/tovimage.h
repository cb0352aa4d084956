#pragma once
#include "tovapi.h"
#include "tovioobject.h"

class TOVCanvas;
class TOVBlendTable8;

// An RGB565 image with per-pixel alpha (0 transparent .. 255 opaque; NULL alpha: every pixel opaque).
// Each row of an image with alpha is kept as runs of opaque, transparent and partly transparent pixels, so
// drawing copies the opaque runs whole, skips the transparent ones and mixes only the rest.
class TOV_API TOVImage : public TOVIoObject {
public:
    static TOVImage* Create(int width, int height); // opaque black pixels
    // An image from the image encoding of .img files and pack items; NULL when the bytes are not one.
    static TOVImage* CreateFromBytes(const unsigned char* data, int size);
    // Top-left at (x, y), clipped. blend 0 draws plain; blend 1 mixes through table (plain without one).
    virtual void Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table);
    // Draws only the pixels' shape in one colour (glyph masks of fonts).
    void DrawTinted(TOVCanvas* canvas, int x, int y, unsigned short colour);

    unsigned short* GetPixels() { return pixels; }
    // Writing the alpha through this pointer is allowed: the runs are found again before the next draw
    // (call FindRuns after writing to have that done at load instead).
    unsigned char* GetAlpha() {
        runsStale = 1;
        return alpha;
    }
    void FindRuns();
    int SetSize(int w, int h, int withAlpha); // reallocates; 0 on failure (the image is then empty)

    // Decodes the image encoding into this image. kOk, or kDamaged with the image left empty.
    int Decode(const unsigned char* data, int size);
    // A mask's pixels are only a shape: fonts draw it in their colour.
    void SetMask(int on) { mask = on ? 1 : 0; }
    int IsMask() const { return mask; }

    // Limits of the decoder: anything larger is refused as damaged.
    enum { kMaxSide = 4096, kHeaderSize = 12 };

    void Free() override;
    void Releasei() override { delete this; }

    int width;
    int height;

protected:
    TOVImage() : width(0), height(0), pixels(nullptr), alpha(nullptr), mask(0), runs(nullptr), runsStale(0) {}
    ~TOVImage() override;
    void FreeRuns();
    // Calls op(kind, screen, pixels, alpha, count) for each clipped piece of each row's runs.
    template <typename Op>
    void ForEachRun(TOVCanvas* canvas, int x, int y, Op op);
    unsigned short* pixels;
    unsigned char* alpha;
    int mask;
    // height + 1 row starts (ints), then each row's opaque and partly transparent runs (one word each). NULL
    // for an opaque image, or when the memory could not be had (every pixel is then mixed, to the same
    // picture).
    void* runs;
    int runsStale;
};
