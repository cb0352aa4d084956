#pragma once
#include <vector>

// The writer of one sound item of a sound list (.SNL): "TSND", u32 sample rate, u32 sample count, then the
// samples as little-endian int16 (mono).
std::vector<unsigned char> EncodeSound(int sampleRate, const std::vector<short>& samples);
