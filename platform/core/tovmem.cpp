/*
 * Wraps the C heap and memory routines behind int sizes; Alloc and Realloc first pass a shared
 * countdown that FailAfter sets, so running out of memory can be rehearsed.
 */
#include "tovmem.h"

#include <cstdlib>
#include <cstring>

namespace {
int failCountdown = -1;

bool AllocationAllowed() {
    if (failCountdown < 0) return true;
    if (failCountdown == 0) return false;
    --failCountdown;
    return true;
}
} // namespace

void* TOVMem::Alloc(int size) {
    if (size < 0 || !AllocationAllowed()) return nullptr;
    return std::malloc(size > 0 ? (size_t)size : 1);
}

void* TOVMem::Realloc(void* block, int size) {
    if (size < 0 || !AllocationAllowed()) return nullptr;
    // Size 0 asks for one byte: realloc with 0 may free the block and return NULL, which would
    // read as a failure that kept it.
    return std::realloc(block, size > 0 ? (size_t)size : 1);
}

void TOVMem::Free(void* block) { std::free(block); }

void TOVMem::Copy(void* to, const void* from, int size) {
    if (size > 0) std::memcpy(to, from, (size_t)size);
}

void TOVMem::Move(void* to, const void* from, int size) {
    if (size > 0) std::memmove(to, from, (size_t)size);
}

void TOVMem::Zero(void* to, int size) {
    if (size > 0) std::memset(to, 0, (size_t)size);
}

void TOVMem::FailAfter(int n) { failCountdown = n; }
