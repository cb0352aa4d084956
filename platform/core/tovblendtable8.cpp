/*
 * Computes every channel mix for one clamped level up front, in the constructor.
 */
#include "tovblendtable8.h"

#include <new>

TOVBlendTable8::TOVBlendTable8(int l) : level(l < 0 ? 0 : (l > 256 ? 256 : l)) {
    int inv = 256 - level;
    // At level 128, image 31 over screen 0 gives 3968 >> 8 = 15.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            mix5[a][b] = (unsigned char)((a * level + b * inv) >> 8);
    for (int a = 0; a < 64; ++a)
        for (int b = 0; b < 64; ++b)
            mix6[a][b] = (unsigned char)((a * level + b * inv) >> 8);
}

TOVBlendTable8* TOVBlendTable8::Create(int level) {
    return new (std::nothrow) TOVBlendTable8(level);
}
