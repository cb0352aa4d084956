/*
 * Builds sounds from raw samples or from item bytes. Both ways check the limits before allocating,
 * give each sound its own sample block and set the count only once that block is filled. The block
 * goes back through Free, which Release and the destructor both call.
 */
#include "tovsound.h"

#include <cstring>
#include <new>

#include "tovbytes.h"
#include "tovmem.h"

namespace {
using tovbytes::ReadU32;
} // namespace

TOVSound* TOVSound::Create(int sampleRate, const short* samples, int count) {
    // The cap on count keeps count * 2 within int.
    if (sampleRate < kMinRate || sampleRate > kMaxRate || count < 0 || count > 0x3FFFFFFF) return nullptr;
    if (count > 0 && !samples) return nullptr;
    TOVSound* s = new (std::nothrow) TOVSound();
    if (!s) return nullptr;
    s->samples = static_cast<short*>(TOVMem::Alloc(count * 2));
    if (!s->samples) {
        s->Release();
        return nullptr;
    }
    TOVMem::Copy(s->samples, samples, count * 2);
    s->rate = sampleRate;
    s->count = count;
    return s;
}

TOVSound* TOVSound::Decode(const unsigned char* data, int size) {
    if (!data || size < 12 || std::memcmp(data, "TSND", 4) != 0) return nullptr;
    unsigned rate = ReadU32(data + 4), n = ReadU32(data + 8);
    // Dividing the bytes left, instead of doubling n, avoids overflow: size 20 allows 4 samples.
    if (rate < kMinRate || rate > kMaxRate || n > (unsigned)(size - 12) / 2) return nullptr;
    TOVSound* s = new (std::nothrow) TOVSound();
    if (!s) return nullptr;
    s->samples = static_cast<short*>(TOVMem::Alloc((int)n * 2));
    if (!s->samples) {
        s->Release();
        return nullptr;
    }
    const unsigned char* p = data + 12;
    for (unsigned i = 0; i < n; ++i)
        s->samples[i] = (short)(unsigned short)tovbytes::ReadU16(p + 2 * i);
    s->rate = (int)rate;
    s->count = (int)n;
    return s;
}

void TOVSound::Free() {
    TOVMem::Free(samples);
    // Cleared because the destructor calls Free again after Release.
    samples = nullptr;
    count = 0;
}
