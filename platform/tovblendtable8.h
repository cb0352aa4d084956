#pragma once
#include "tovapi.h"
#include "tovobject.h"

// An 8-bit blend: Draw with blend 1 mixes an image pixel with the screen pixel at level / 256 of the image.
class TOV_API TOVBlendTable8 : public TOVObject {
public:
    static TOVBlendTable8* Create(int level); // level 0..256 (the image's share)
    int GetLevel() const { return level; }
    unsigned short Mix(unsigned short image, unsigned short screen) const;

    void Free() override {}
    void Releasei() override { delete this; }

protected:
    explicit TOVBlendTable8(int l) : level(l) {}
    int level;
};
