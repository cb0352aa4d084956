/*
 * Serializes the launch fields into one exactly sized TOVMem buffer. Write sums the size first,
 * allocates it and appends with PutInt and PutString, which move length on and check no bounds, so
 * the sum and the sequence of puts must change together.
 */
#include "launchblock.h"

#include "tovbytes.h"
#include "tovmem.h"

LaunchBlock::LaunchBlock() : image{0, 0, nullptr, nullptr, 0, 0} {}

LaunchBlock::~LaunchBlock() {
    TOVMem::Free(image.base);
}

int LaunchBlock::Write(const LaunchBlockFields& f) {
    const long long name = ByteCount(f.name);
    const long long url = f.hasServerUrl ? ByteCount(f.serverUrl) : 0;
    const long long need = 5 * 4LL + name + url;
    if (need > 0x7FFFFFFF) return 0;
    // A size over the limit has left the old block as it was; from here on it is gone, even if the
    // allocation fails.
    TOVMem::Free(image.base);
    image = Image{(int)need, 0, static_cast<unsigned char*>(TOVMem::Alloc((int)need)), nullptr, 0, 0};
    if (!image.base) {
        image.capacity = 0;
        return 0;
    }
    image.cursor = image.base;
    PutInt(0);
    PutInt((int)f.connectionHandle);
    PutInt(f.keyWord0);
    PutInt(f.keyWord1);
    PutInt(0);
    PutString(f.name);
    if (f.hasServerUrl) PutString(f.serverUrl);
    image.cursor = image.base;
    return 1;
}

long long LaunchBlock::ByteCount(const TOVString& s) {
    // The units are rounded up to four bytes: 5 units take 10 bytes, padded to 12, and with the
    // count 16.
    return 4 + ((2LL * s.GetLength() + 3) & ~3LL);
}

void LaunchBlock::PutInt(int v) {
    tovbytes::WriteU32(image.base + image.length, (unsigned)v);
    image.length += 4;
}

void LaunchBlock::PutString(const TOVString& s) {
    const int n = s.GetLength();
    PutInt(n);
    const unsigned short* u = s.Text();
    unsigned char* at = image.base + image.length;
    const int padded = (int)ByteCount(s) - 4;
    TOVMem::Zero(at, padded);
    for (int i = 0; i < n; ++i) {
        at[2 * i] = (unsigned char)u[i];
        at[2 * i + 1] = (unsigned char)(u[i] >> 8);
    }
    image.length += padded;
}
