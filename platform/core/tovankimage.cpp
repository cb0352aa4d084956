/*
 * Parses an animation file into matching arrays of images and durations, then picks the image to
 * draw from the host clock. A load first drops the old frames, checks the header and decodes frame
 * after frame; it ends either complete or emptied by Free. Draw works out the frame index anew on
 * each call, so the only playback state is the origin, which Restart moves to the current time and
 * a load leaves as it was.
 */
#include "tovankimage.h"

#include <cstring>
#include <new>

#include "tovbytes.h"
#include "tovmem.h"
#include "tovosutil.h"
#include "tovstring.h"

namespace {
using tovbytes::ReadU16;
using tovbytes::ReadU32;


void Trace(const char* name, const char* why) {
    TOVIoObject::TraceLoad("TOVANKImage", name ? name : "(animation)", why);
}

} // namespace

TOVANKImage* TOVANKImage::Create() {
    return new (std::nothrow) TOVANKImage();
}

TOVANKImage::~TOVANKImage() {
    Free();
}

void TOVANKImage::Free() {
    // Only the first count slots hold frames, so a load that fails midway releases exactly what it
    // stored.
    for (int i = 0; i < count; ++i)
        if (frames[i]) frames[i]->Release();
    TOVMem::Free(frames);
    TOVMem::Free(durations);
    frames = nullptr;
    durations = nullptr;
    count = 0;
    loop = 0;
    TOVImage::Free();
}

int TOVANKImage::LoadFmFile(const TOVString& path) {
    return LoadWholeFile("TOVANKImage", path, *this);
}

// The animation file: "TARK", u16 frame count (1..kMaxFrames), u16 flags (bit 0: loop), then per frame
// u32 duration in ms, u32 byte length, and that many bytes of the image encoding. Nothing may follow.
int TOVANKImage::LoadFmBytes(const unsigned char* data, int size, const char* name) {
    Free();
    if (!data || size < kHeaderSize || std::memcmp(data, "TARK", 4) != 0) {
        Trace(name, "not an animation file");
        return kDamaged;
    }
    int n = (int)ReadU16(data + 4);
    unsigned flags = ReadU16(data + 6);
    // Each frame needs at least its 8-byte header, so a 24-byte file can hold 2 at most; a larger
    // count is refused before anything is allocated.
    if (n < 1 || n > kMaxFrames || (flags & ~1u) || (long long)n * kFrameHeaderSize > size - kHeaderSize) {
        Trace(name, "bad frame count or flags");
        return kDamaged;
    }
    frames = static_cast<TOVImage**>(TOVMem::Alloc(n * (int)sizeof(TOVImage*)));
    durations = static_cast<int*>(TOVMem::Alloc(n * (int)sizeof(int)));
    if (!frames || !durations) {
        Trace(name, "out of memory");
        Free();
        return kDamaged;
    }
    long long at = kHeaderSize;
    int w = 0, h = 0;
    for (int i = 0; i < n; ++i) {
        unsigned duration = 0, length = 0;
        TOVImage* frame = nullptr;
        if (at + kFrameHeaderSize <= size) {
            duration = ReadU32(data + at);
            length = ReadU32(data + at + 4);
            at += kFrameHeaderSize;
            if (duration <= 0x7FFFFFFF && length <= (unsigned long long)(size - at)) {
                frame = TOVImage::CreateFromBytes(data + at, (int)length);
                at += length;
            }
        }
        if (!frame) {
            Trace(name, "a frame is cut short or not a valid image");
            Free();
            return kDamaged;
        }
        frames[i] = frame;
        durations[i] = (int)duration;
        count = i + 1;
        if (frame->width > w) w = frame->width;
        if (frame->height > h) h = frame->height;
    }
    if (at != size) {
        Trace(name, "bytes after the last frame");
        Free();
        return kDamaged;
    }
    loop = (int)(flags & 1);
    width = w;
    height = h;
    return kOk;
}

int TOVANKImage::GetFrameAt(int ms) const {
    if (count == 0) return -1;
    long long total = 0;
    for (int i = 0; i < count; ++i)
        total += durations[i];
    long long t = (long long)ms - origin;
    // Before the origin the first frame shows; a total of 0 must leave here too, or the modulo
    // would divide by zero.
    if (t < 0 || total == 0) return 0;
    if (loop)
        t %= total;
    else if (t >= total)
        return count - 1;
    // With durations 100 and 50, a looping t of 170 wraps to 20 and gives frame 0, while 120
    // leaves 20 after the first step and gives frame 1. A frame of duration 0 is passed over.
    for (int i = 0; i < count; ++i) {
        if (t < durations[i]) return i;
        t -= durations[i];
    }
    return count - 1;
}

void TOVANKImage::Restart() {
    origin = TOVOSUtil::GetTimer();
}

void TOVANKImage::Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table) {
    TOVImage* frame = GetFrame(GetFrameAt(TOVOSUtil::GetTimer()));
    if (frame) frame->Draw(canvas, x, y, blend, table);
}
