/*
 * Loads one image file: the path is converted for the host, the file read whole, its bytes decoded
 * into this object and freed, and a failure traced.
 */
#include "tovrawimage.h"

#include <cstdio>
#include <new>

#include "tovdebug.h"
#include "tovmem.h"
#include "tovpath.h"
#include "tovstring.h"

TOVRawImage* TOVRawImage::Create() {
    return new (std::nothrow) TOVRawImage();
}

int TOVRawImage::LoadFmFile(const TOVString& path) {
    Free();
    char host[TOVPath::kMaxPath];
    unsigned char* bytes = nullptr;
    int size = 0;
    // ToHost ends host with a zero even when it refuses the path, so the trace can print it.
    int result = TOVPath::ToHost(path, host, sizeof host) ? TOVPath::ReadFile(host, &bytes, &size) : kMissing;
    if (result == kOk) {
        result = Decode(bytes, size);
        TOVMem::Free(bytes);
    }
    if (result != kOk) {
        char line[TOVPath::kMaxPath + 64];
        std::snprintf(line, sizeof line, "TOVRawImage: %s: %s\n", host,
                      result == kMissing ? "missing" : "not a valid image");
        TOVDebug::OutputA(line);
    }
    return result;
}
