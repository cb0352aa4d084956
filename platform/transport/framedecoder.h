#pragma once
#include <cstddef>
#include <vector>

#include "tovapi.h"

// Cuts a byte stream into frames: u32 code, u32 payload length, payload, little-endian. Bytes may come in any
// chunks; a frame split over many chunks or several frames in one chunk come out whole and in order. A header
// announcing more than kMaxPayload bytes breaks the stream for good: nothing more is taken or given.
class TOV_API FrameDecoder {
public:
    enum { kHeader = 8, kMaxPayload = 65536 };

    FrameDecoder();
    // Takes n bytes. 1 while the stream is sound, 0 once it is broken.
    int Feed(const void* data, int n);
    // The next whole frame: 1 with code, payload and length set (the payload stays valid until the next
    // Feed or Next), 0 when no whole frame is buffered.
    int Next(unsigned int* code, const unsigned char** payload, int* length);
    int IsBroken() const { return broken; }
    // Bytes held that do not yet make a whole frame, plus whole frames not yet taken.
    int GetBufferedBytes() const { return (int)(buffer.size() - start); }

    // Writes one frame's header into out (kHeader bytes).
    static void WriteHeader(unsigned int code, unsigned int length, unsigned char* out);

private:
    void CheckHeader();

    std::vector<unsigned char> buffer;
    size_t start;   // first byte not yet taken by Next
    size_t checked; // first header not yet checked
    int broken;
};
