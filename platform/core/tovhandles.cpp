#include "tovhandles.h"

namespace {
// Handles are small indices plus a tag, so that a stray number from a damaged block rarely resolves.
const unsigned int kTag = 0x7A000000u;
const int kSlots = 64;
void* slots[kSlots];
} // namespace

unsigned int TOVHandles::Register(void* obj) {
    if (!obj) return 0;
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i] == obj) return kTag | (unsigned)(i + 1);
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!slots[i]) {
            slots[i] = obj;
            return kTag | (unsigned)(i + 1);
        }
    }
    return 0;
}

void TOVHandles::Unregister(unsigned int handle) {
    if ((handle & 0xFF000000u) != kTag) return;
    unsigned int i = (handle & 0x00FFFFFFu) - 1;
    if (i < (unsigned)kSlots) slots[i] = nullptr;
}

void* TOVHandles::Resolve(unsigned int handle) {
    if ((handle & 0xFF000000u) != kTag) return nullptr;
    unsigned int i = (handle & 0x00FFFFFFu) - 1;
    return i < (unsigned)kSlots ? slots[i] : nullptr;
}
