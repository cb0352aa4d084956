/*
 * Converts between PNG files and arrays of 565 pixels through a temporary buffer of 8-bit RGB,
 * using libpng's simplified API. Without TOV_HAVE_PNG the same functions exist, but reading and
 * writing just trace a message and fail, so callers build either way. Failures are traced with the
 * path and reported as -1 or null.
 */
#include "tovpng.h"

#include <cstdio>
#include <cstring>

#include "tovcanvas.h"
#include "tovdebug.h"
#include "tovmem.h"

#ifdef TOV_HAVE_PNG
#include <png.h>
#endif

namespace {

void Trace(const char* path, const char* why) {
    char line[4200];
    std::snprintf(line, sizeof line, "TOVPng: %s: %s\n", path ? path : "(null)", why);
    TOVDebug::OutputA(line);
}

} // namespace

#ifdef TOV_HAVE_PNG

int TOVPng::IsAvailable() {
    return 1;
}

int TOVPng::Write565(const unsigned short* px, int w, int h, const char* path) {
    if (!px || !path || w <= 0 || h <= 0 || (long long)w * h * 3 > 0x7FFFFFFF) {
        Trace(path, "nothing to write");
        return -1;
    }
    unsigned char* rgb = static_cast<unsigned char*>(TOVMem::Alloc(w * h * 3));
    if (!rgb) {
        Trace(path, "out of memory");
        return -1;
    }
    for (int i = 0; i < w * h; ++i) {
        // Red takes the top five bits, green the middle six and blue the low five: 0xF800 gives r
        // = 31 and g = b = 0, which widens to 255, 0, 0.
        unsigned p = px[i], r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        // Widen so that the top bits come back unchanged when read again.
        rgb[3 * i] = (unsigned char)(r << 3 | r >> 2);
        // Green has six bits, so it shifts by two: g = 32 gives 128 | 2 = 130, and 130 >> 2 is 32
        // again.
        rgb[3 * i + 1] = (unsigned char)(g << 2 | g >> 4);
        rgb[3 * i + 2] = (unsigned char)(b << 3 | b >> 2);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)w;
    image.height = (png_uint_32)h;
    image.format = PNG_FORMAT_RGB;
    // The stride of w * 3 tells libpng that rows follow each other without padding.
    int ok = png_image_write_to_file(&image, path, 0, rgb, w * 3, nullptr);
    TOVMem::Free(rgb);
    if (!ok) {
        Trace(path, image.message[0] ? image.message : "cannot be written");
        return -1;
    }
    return 0;
}

// Returns width * height pixels in a buffer from TOVMem::Alloc that the caller must free. The
// sizes are zeroed first and set only on success, so a failure leaves them at 0.
unsigned short* TOVPng::Read565(const char* path, int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!path || !png_image_begin_read_from_file(&image, path)) {
        Trace(path, image.message[0] ? image.message : "cannot be read");
        return nullptr;
    }
    // Set between begin and finish, this makes libpng deliver 8-bit RGB even when the file holds
    // grey, palette or 16-bit samples.
    image.format = PNG_FORMAT_RGB;
    long long n = (long long)image.width * image.height;
    // With sides up to 8192 the RGB buffer takes at most 8192 * 8192 * 3 = 201326592 bytes, so the
    // casts to int below lose nothing.
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        // The begin call left read state in image, which must be released when the finish call is
        // not reached.
        png_image_free(&image);
        Trace(path, "bad size");
        return nullptr;
    }
    unsigned char* rgb = static_cast<unsigned char*>(TOVMem::Alloc((int)(n * 3)));
    unsigned short* out = static_cast<unsigned short*>(TOVMem::Alloc((int)(n * 2)));
    if (!rgb || !out ||
        !png_image_finish_read(&image, nullptr, rgb, (png_int_32)(image.width * 3), nullptr)) {
        Trace(path, image.message[0] ? image.message : "out of memory");
        png_image_free(&image);
        TOVMem::Free(rgb);
        TOVMem::Free(out);
        return nullptr;
    }
    for (long long i = 0; i < n; ++i)
        out[i] = TOVCanvas::Rgb565(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    TOVMem::Free(rgb);
    if (width) *width = (int)image.width;
    if (height) *height = (int)image.height;
    return out;
}

#else

int TOVPng::IsAvailable() {
    return 0;
}

int TOVPng::Write565(const unsigned short*, int, int, const char* path) {
    Trace(path, "built without PNG support");
    return -1;
}

unsigned short* TOVPng::Read565(const char* path, int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    Trace(path, "built without PNG support");
    return nullptr;
}

#endif

// Write565 reads width * height consecutive units from the address of pixel (0, 0), so this relies
// on canvas rows lying one after another without gaps.
int TOVPng::WriteCanvas(TOVCanvas* canvas, const char* path) {
    if (!canvas || canvas->GetWidth() <= 0) {
        Trace(path, "no canvas");
        return -1;
    }
    return Write565(canvas->GetPixels(0, 0), canvas->GetWidth(), canvas->GetHeight(), path);
}
