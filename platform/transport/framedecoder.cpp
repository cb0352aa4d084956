#include "framedecoder.h"

#include "tovbytes.h"

using tovbytes::ReadU32;

FrameDecoder::FrameDecoder() : start(0), checked(0), broken(0) {}

int FrameDecoder::Feed(const void* data, int n) {
    if (broken) return 0;
    if (n <= 0 || !data) return 1;
    // Drop what was taken before growing, so the buffer holds at most one partial frame and the frames not
    // yet taken.
    if (start > 0 && start == buffer.size()) {
        buffer.clear();
        checked = start = 0;
    } else if (start > 4096 && start * 2 > buffer.size()) {
        buffer.erase(buffer.begin(), buffer.begin() + (long)start);
        checked -= start;
        start = 0;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + n);
    CheckHeader();
    return !broken;
}

void FrameDecoder::CheckHeader() {
    // Check every complete header now, so an oversize frame breaks the stream as soon as it is announced.
    while (buffer.size() - checked >= (size_t)kHeader) {
        unsigned int length = ReadU32(&buffer[checked + 4]);
        if (length > (unsigned int)kMaxPayload) {
            broken = 1;
            buffer.resize(checked); // the frames before it are whole and may still be taken
            return;
        }
        if (buffer.size() - checked - kHeader < length) return;
        checked += kHeader + length;
    }
}

int FrameDecoder::Next(unsigned int* code, const unsigned char** payload, int* length) {
    size_t avail = buffer.size() - start;
    if (avail < (size_t)kHeader) return 0;
    unsigned int n = ReadU32(&buffer[start + 4]);
    if (n > (unsigned int)kMaxPayload || avail - kHeader < n) return 0;
    if (code) *code = ReadU32(&buffer[start]);
    if (payload) *payload = buffer.data() + start + kHeader;
    if (length) *length = (int)n;
    start += kHeader + n;
    return 1;
}

void FrameDecoder::WriteHeader(unsigned int code, unsigned int length, unsigned char* out) {
    tovbytes::WriteU32(out, code);
    tovbytes::WriteU32(out + 4, length);
}
