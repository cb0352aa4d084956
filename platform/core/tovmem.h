#pragma once
#include "tovapi.h"

// Byte blocks of the core library. Alloc and Realloc return NULL when the memory cannot be had;
// a failed Realloc leaves the old block as it was.
class TOV_API TOVMem {
public:
    static void* Alloc(int size);
    static void* Realloc(void* block, int size);
    static void Free(void* block);
    static void Copy(void* to, const void* from, int size);
    static void Move(void* to, const void* from, int size); // overlap allowed
    static void Zero(void* to, int size);

    // Test hook: after n more successful Alloc/Realloc calls every further one fails; -1 switches it off.
    static void FailAfter(int n);
};
