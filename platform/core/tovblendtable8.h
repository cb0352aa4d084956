#pragma once
#include "tovapi.h"
#include "tovobject.h"

// An 8-bit blend: Draw with blend 1 mixes an image pixel with the screen pixel at level / 256 of the image.
// The mix of every pair of channel values is looked up, not computed per pixel.
class TOV_API TOVBlendTable8 : public TOVObject {
public:
    static TOVBlendTable8* Create(int level); // level 0..256 (the image's share); outside values are clamped
    int GetLevel() const { return level; }
    unsigned short Mix(unsigned short image, unsigned short screen) const {
        return (unsigned short)(mix5[(image >> 11)][(screen >> 11)] << 11 |
                                mix6[(image >> 5) & 63][(screen >> 5) & 63] << 5 |
                                mix5[image & 31][screen & 31]);
    }

    void Free() override {}
    void Releasei() override { delete this; }

protected:
    explicit TOVBlendTable8(int l);
    int level;
    unsigned char mix5[32][32]; // [image][screen] for the red and blue channels
    unsigned char mix6[64][64]; // for green
};
