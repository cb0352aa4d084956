#pragma once
#include "tovapi.h"
#include "tovobject.h"

// One sound of a sound list: 16-bit signed mono PCM at a sample rate. Item bytes: "TSND", u32 sample rate
// (4000..48000), u32 sample count, then the samples as little-endian int16.
class TOV_API TOVSound : public TOVObject {
public:
    enum { kMinRate = 4000, kMaxRate = 48000 };

    // A copy of the samples; NULL for a rate out of range, a negative count or no memory.
    static TOVSound* Create(int sampleRate, const short* samples, int count);
    // Decodes item bytes; NULL when they are not a whole, valid sound.
    static TOVSound* Decode(const unsigned char* data, int size);

    int GetSampleRate() const { return rate; }
    int GetSampleCount() const { return count; }
    const short* GetSamples() const { return samples; }
    int GetDurationMs() const { return (int)((long long)count * 1000 / rate); }

    void Free() override;
    void Releasei() override { delete this; }

private:
    TOVSound() : rate(0), count(0), samples(nullptr) {}
    ~TOVSound() override { Free(); }

    int rate;
    int count;
    short* samples;
};
