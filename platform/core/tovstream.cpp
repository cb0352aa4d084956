/*
 * Keeps the whole stream in one memory buffer. Opening for reading loads the file at once; opening
 * for writing only remembers the host path, and the file is written when the last Release calls
 * Free. Reads and writes share one position, and a short read or a write that cannot grow the
 * buffer sets the failed mark, which then stays set.
 */
#include "tovstream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tovbytes.h"
#include "tovmem.h"
#include "tovpath.h"
#include "tovstring.h"

TOVStream::~TOVStream() {
    std::free(bytes);
    std::free(writeFile);
}

TOVStream* TOVStream::Create(const TOVString& path, int mode) {
    char host[TOVPath::kMaxPath];
    if (!TOVPath::ToHost(path, host, sizeof host)) return nullptr;
    TOVStream* s = new (std::nothrow) TOVStream();
    if (!s) return nullptr;
    if (mode == ModeWrite) {
        s->writeFile = strdup(host);
        if (!s->writeFile) {
            s->Release();
            return nullptr;
        }
        return s;
    }
    unsigned char* data = nullptr;
    int n = 0;
    if (TOVPath::ReadFile(host, &data, &n) != 0) {
        s->Release();
        return nullptr;
    }
    // ReadFile's block comes from TOVMem, which uses malloc, so realloc and free here fit it.
    s->bytes = data;
    s->size = s->capacity = n;
    s->pos = 0;
    return s;
}

TOVStream* TOVStream::CreateMemory(const void* data, int size) {
    TOVStream* s = new (std::nothrow) TOVStream();
    if (!s) return nullptr;
    if (data && size > 0) {
        s->Write(data, 1, size);
        s->pos = 0;
    }
    return s;
}

int TOVStream::Reserve(int need) {
    if (need <= capacity) return 1;
    // Doubles from 256, so 700 bytes need 1024; long long keeps the doubling from overflowing.
    long long cap = capacity ? capacity : 256;
    while (cap < need)
        cap *= 2;
    if (cap > 0x7FFFFFFF) return 0;
    void* grown = std::realloc(bytes, (size_t)cap);
    if (!grown) return 0;
    bytes = static_cast<unsigned char*>(grown);
    capacity = (int)cap;
    return 1;
}

int TOVStream::ReadInt() {
    unsigned char b[4];
    if (Read(b, 4, 1) != 1) return 0;
    return (int)tovbytes::ReadU32(b);
}

int TOVStream::Read(void* buf, int unitSize, int n) {
    if (unitSize <= 0 || n <= 0) return 0;
    int whole = Remaining() / unitSize;
    int take = n < whole ? n : whole;
    // With 10 bytes left, 3 items of 4 bytes give 2: pos moves by 8 and the stream is marked
    // failed.
    if (take < n) failed = 1;
    if (take > 0) {
        std::memcpy(buf, bytes + pos, (size_t)take * unitSize);
        pos += take * unitSize;
    }
    return take;
}

int TOVStream::WriteInt(int v) {
    unsigned char b[4];
    tovbytes::WriteU32(b, (unsigned)v);
    return Write(b, 4, 1) == 1 ? 0 : -1;
}

int TOVStream::Write(const void* buf, int unitSize, int n) {
    if (unitSize <= 0 || n <= 0) return 0;
    long long total = (long long)unitSize * n;
    // Tested by subtraction, as pos + total could overflow int. A write is all or nothing.
    if (total > 0x7FFFFFFF - pos || !Reserve(pos + (int)total)) {
        failed = 1;
        return 0;
    }
    std::memcpy(bytes + pos, buf, (size_t)total);
    pos += (int)total;
    if (pos > size) size = pos;
    return n;
}

void TOVStream::Free() {
    if (writeFile) {
        TOVPath::WriteFileAtomically(writeFile, bytes, size);
        std::free(writeFile);
        // Cleared so that a second Free does not write the file again.
        writeFile = nullptr;
    }
}
