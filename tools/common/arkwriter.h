#pragma once
#include <string>
#include <vector>

#include "imgwriter.h"

// The writer of animations (.ark): frames shown one after another for their durations.
struct AnimFrame {
    Image565 image;
    int durationMs = 100;
};

// false with *error set for no frames, too many frames or a frame that cannot be encoded.
bool EncodeAnimation(const std::vector<AnimFrame>& frames, bool loop, std::vector<unsigned char>* out,
                     std::string* error);

enum { kAnimMaxFrames = 1024 };
