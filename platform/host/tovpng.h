#pragma once
#include "tovapi.h"

class TOVCanvas;

// Screenshots: RGB565 pixels to and from PNG files (host paths, UTF-8). A pixel written and read back is the
// same RGB565 value. Without PNG support in the build every call fails with a trace line.
class TOV_API TOVPng {
public:
    static int IsAvailable();
    // The whole canvas at its size (240 x 300 by default). 0 ok, -1 failed.
    static int WriteCanvas(TOVCanvas* canvas, const char* hostPath);
    static int Write565(const unsigned short* pixels, int width, int height, const char* hostPath);
    // The pixels of a PNG as RGB565 in a block of TOVMem (the caller frees it); NULL when it cannot be read.
    static unsigned short* Read565(const char* hostPath, int* width, int* height);
};
