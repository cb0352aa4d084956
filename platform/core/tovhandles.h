#pragma once
#include "tovapi.h"

// The launch block carries host objects as 32-bit values. On a 64-bit host a pointer does not fit, so the host
// registers the object here and writes its handle; the module's reader resolves the handle back.
class TOV_API TOVHandles {
public:
    // A new handle (never 0) for the object; 0 when the table is full or obj is NULL.
    static unsigned int Register(void* obj);
    static void Unregister(unsigned int handle);
    // The object of a handle, NULL for 0 or for a handle that was never given out.
    static void* Resolve(unsigned int handle);
};
