#pragma once
#include "tovapi.h"
#include "tovimage.h"

// A whole image from its own file (.img / .IMG), in the image encoding of TOVImage::Decode.
class TOV_API TOVRawImage : public TOVImage {
public:
    static TOVRawImage* Create();

    // kOk; kMissing or kDamaged with an empty image and a trace line.
    int LoadFmFile(const TOVString& path) override;

protected:
    TOVRawImage() {}
};
