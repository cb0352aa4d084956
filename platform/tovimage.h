#pragma once
#include "tovapi.h"
#include "tovioobject.h"

class TOVCanvas;
class TOVBlendTable8;

// An RGB565 image with per-pixel alpha (0 transparent .. 255 opaque; NULL alpha: every pixel opaque).
class TOV_API TOVImage : public TOVIoObject {
public:
    static TOVImage* Create(int width, int height); // opaque black pixels
    // Top-left at (x, y), clipped. blend 0 draws plain; blend 1 mixes through table (plain without one).
    virtual void Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table);
    // Draws only the pixels' shape in one colour (glyph masks of fonts).
    void DrawTinted(TOVCanvas* canvas, int x, int y, unsigned short colour);

    unsigned short* GetPixels() { return pixels; }
    unsigned char* GetAlpha() { return alpha; }
    int SetSize(int w, int h, int withAlpha); // reallocates; 0 on failure (the image is then empty)

    void Free() override;
    void Releasei() override { delete this; }

    int width;
    int height;

protected:
    TOVImage() : width(0), height(0), pixels(nullptr), alpha(nullptr) {}
    ~TOVImage() override;
    unsigned short* pixels;
    unsigned char* alpha;
};
