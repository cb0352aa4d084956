/*
 * Holds a whole pack in one buffer, checks its index once at load and decodes items on demand.
 * Both load calls drop the previous pack first and end in Parse, which publishes table and count
 * only after the index has passed. Lookups rely on that and test just the item number. Raw item
 * pointers lead into the buffer, so they end with the next load or Free.
 */
#include "tovfmanager.h"

#include <cstdio>
#include <cstring>

#include "tovbytes.h"
#include "tovdebug.h"
#include "tovmem.h"
#include "tovpath.h"
#include "tovstring.h"

// Container: "TVPK", u32 version 1, u32 count, then count pairs (u32 offset, u32 size) from the start of the
// file, then the item bytes. Size 0 marks an empty index.
namespace {
using tovbytes::ReadU32;
const int kHeader = 12;
const unsigned kVersion = 1;


void Trace(const char* name, const char* what) {
    char line[600];
    // The name is cut to 400 characters so the reason still fits in the line.
    std::snprintf(line, sizeof line, "pack %.400s: %s\n", name ? name : "(memory)", what);
    TOVDebug::OutputA(line);
}
} // namespace

TOVFManager::TOVFManager()
    : bytes(nullptr), size(0), count(0), table(nullptr), items(nullptr), tried(nullptr) {}

TOVFManager::~TOVFManager() {
    Free();
}

void TOVFManager::Free() {
    // When Parse fails, count is still 0 here, so an items array that was never zeroed is freed
    // without being read.
    if (items) {
        for (int i = 0; i < count; ++i)
            if (items[i]) items[i]->Release();
    }
    TOVMem::Free(items);
    TOVMem::Free(tried);
    TOVMem::Free(bytes);
    items = nullptr;
    tried = nullptr;
    bytes = nullptr;
    table = nullptr;
    size = count = 0;
}

int TOVFManager::LoadFmFile(const TOVString& path) {
    Free();
    char host[TOVPath::kMaxPath];
    int result = ReadWholeFile("pack", path, host, sizeof host, &bytes, &size);
    if (result != kOk) return result;
    return Parse(host);
}

int TOVFManager::LoadFmBytes(const void* data, int n, const char* name) {
    Free();
    if (!data || n <= 0) {
        Trace(name, "empty");
        return kDamaged;
    }
    bytes = static_cast<unsigned char*>(TOVMem::Alloc(n));
    if (!bytes) {
        Trace(name, "out of memory");
        return kDamaged;
    }
    std::memcpy(bytes, data, (size_t)n);
    size = n;
    return Parse(name);
}

int TOVFManager::Parse(const char* name) {
    const char* fault = nullptr;
    unsigned n = 0;
    if (size < kHeader || std::memcmp(bytes, "TVPK", 4) != 0)
        fault = "not a pack";
    else if (ReadU32(bytes + 4) != kVersion)
        fault = "unknown version";
    else {
        // A 100-byte file has room for (100 - 12) / 8 = 11 pairs, so a count of 12 is refused.
        n = ReadU32(bytes + 8);
        // The index must fit in the file: this also bounds a huge count.
        if (n > (unsigned)(size - kHeader) / 8) fault = "index past the end";
    }
    const unsigned char* index = bytes + kHeader;
    for (unsigned i = 0; !fault && i < n; ++i) {
        // 64-bit sums cannot wrap: offset 0xFFFFFFF0 plus length 0x20 would come to 0x10 in 32
        // bits and pass the check.
        unsigned long long off = ReadU32(index + 8 * i), len = ReadU32(index + 8 * i + 4);
        // An empty entry's offset is never used, so it may hold any value.
        if (len == 0) continue;
        // Item bytes may not overlap the header or index: with two entries the lowest valid offset
        // is 28.
        if (off < (unsigned long long)kHeader + 8ull * n || off + len > (unsigned long long)size)
            fault = "item outside the file";
    }
    // A pack with no entries is valid and needs no arrays.
    if (!fault && n > 0) {
        items = static_cast<TOVObject**>(TOVMem::Alloc((int)(n * sizeof(TOVObject*))));
        tried = static_cast<unsigned char*>(TOVMem::Alloc((int)n));
        if (!items || !tried)
            fault = "out of memory";
        else {
            TOVMem::Zero(items, (int)(n * sizeof(TOVObject*)));
            TOVMem::Zero(tried, (int)n);
        }
    }
    if (fault) {
        Trace(name, fault);
        Free();
        return kDamaged;
    }
    table = index;
    count = (int)n;
    return kOk;
}

const unsigned char* TOVFManager::GetItemBytes(int index, int* outSize) const {
    if (outSize) *outSize = 0;
    if (index < 0 || index >= count) return nullptr;
    const unsigned char* entry = table + 8 * index;
    unsigned len = ReadU32(entry + 4);
    if (len == 0) return nullptr;
    if (outSize) *outSize = (int)len;
    return bytes + ReadU32(entry);
}

TOVObject* TOVFManager::GetItemByIndexi(int index) {
    if (index < 0 || index >= count) return nullptr;
    if (!tried[index]) {
        // Set before decoding, so an item that fails to decode stays NULL and is not tried again
        // on each call.
        tried[index] = 1;
        int len = 0;
        const unsigned char* data = GetItemBytes(index, &len);
        if (data) items[index] = CreateItem(index, data, len);
    }
    return items[index];
}
