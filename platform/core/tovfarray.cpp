/*
 * Resizing and removal for the untyped array, moving raw bytes without running constructors or
 * destructors.
 */
#include "tovfarray.h"

int TOVFArray<void>::Realloc(int elemSize) {
    if (capacity <= 0) {
        TOVMem::Free(data);
        data = nullptr;
        capacity = 0;
        if (count > 0) count = 0;
        return 1;
    }
    // Computed in 64 bits: 600 million elements of 4 bytes need 2400000000 bytes, above
    // 0x7FFFFFFF, so the old storage stays.
    long long bytes = (long long)capacity * elemSize;
    // A first storage is a plain allocation: most arrays and strings get theirs once.
    void* grown = bytes > 0x7FFFFFFF ? nullptr
                  : data             ? TOVMem::Realloc(data, (int)bytes)
                                     : TOVMem::Alloc((int)bytes);
    if (!grown) return 0;
    data = grown;
    if (count > capacity) count = capacity;
    return 1;
}

void TOVFArray<void>::Remove(int index, int n, int elemSize) {
    if (index < 0 || n <= 0 || index >= count) return;
    // With count 10, index 7 and n 5, n becomes 3 and no tail is left to move.
    if (n > count - index) n = count - index;
    char* base = static_cast<char*>(data);
    TOVMem::Move(base + index * elemSize, base + (index + n) * elemSize, (count - index - n) * elemSize);
    count -= n;
}
