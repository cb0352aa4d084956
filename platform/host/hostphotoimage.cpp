/*
 * Fetches a picture's bytes through the content service, decodes them and keeps a copy resampled
 * to the wanted size. The service, width and height must be set before Load, which otherwise
 * returns -1 without fetching.
 */
#include "hostphotoimage.h"

#include <new>

#include "tovengine.h"
#include "tovmem.h"
#include "tovstring.h"

HostPhotoImage* HostPhotoImage::Create() {
    return new (std::nothrow) HostPhotoImage();
}

int HostPhotoImage::Load(const TOVString& path, int, int) {
    SetSize(0, 0, 0);
    if (!content || wantWidth <= 0 || wantHeight <= 0 || wantWidth > kMaxSide || wantHeight > kMaxSide) return -1;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (content->FetchPicture(path, &bytes, &size) != 0) return -1;
    TOVImage* picture = TOVImage::CreateFromBytes(bytes, size);
    // Freed before the result is tested, so a failed decode does not leak the bytes.
    TOVMem::Free(bytes);
    if (!picture) return -1;
    ScaleFrom(picture);
    picture->Release();
    // ScaleFrom returns nothing; a width still at 0 is how its failure shows.
    return width > 0 ? 0 : -1;
}

void HostPhotoImage::ScaleFrom(TOVImage* picture) {
    if (picture->width <= 0 || picture->height <= 0) return;
    const int withAlpha = picture->GetAlpha() != nullptr;
    if (!SetSize(wantWidth, wantHeight, withAlpha)) return;
    for (int y = 0; y < height; ++y) {
        // Rounds down: 3 source rows spread over 6 give 0, 0, 1, 1, 2, 2, never reaching
        // picture->height.
        const int sy = (int)((long long)y * picture->height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = (int)((long long)x * picture->width / width);
            pixels[y * width + x] = picture->GetPixels()[sy * picture->width + sx];
            if (withAlpha) alpha[y * width + x] = picture->GetAlpha()[sy * picture->width + sx];
        }
    }
}
