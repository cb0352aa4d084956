/*
 * Builds one sound item in memory, header first.
 */
#include "soundwriter.h"

#include "filewriter.h"

std::vector<unsigned char> EncodeSound(int sampleRate, const std::vector<short>& samples) {
    std::vector<unsigned char> out = {'T', 'S', 'N', 'D'};
    AppendU32(&out, (unsigned)sampleRate);
    AppendU32(&out, (unsigned)samples.size());
    // The unsigned cast keeps the bit pattern, so -1 becomes 0xFFFF.
    for (short s : samples)
        AppendU16(&out, (unsigned)(unsigned short)s);
    return out;
}
