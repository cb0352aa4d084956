#pragma once
#include "tovapi.h"
#include "tovobject.h"

class TOVString;

// A byte stream over a file or over memory. Integers are 32-bit little-endian. Reads are bounded: a read past
// the end reads nothing, gives 0 and marks the stream failed.
class TOV_API TOVStream : public TOVObject {
public:
    enum { ModeRead = 0, ModeWrite = 1 };

    // Opens a file of the game or save folders (see TOVPath); NULL when it cannot be opened.
    static TOVStream* Create(const TOVString& path, int mode);
    // A stream over a copy of the given bytes (reading), or an empty growing buffer (data NULL, for writing).
    static TOVStream* CreateMemory(const void* data, int size);

    int ReadInt();
    // Reads n items of unitSize bytes; the number of whole items read.
    int Read(void* buf, int unitSize, int n);
    int WriteInt(int v);                             // 0 ok, -1 failed
    int Write(const void* buf, int unitSize, int n); // the number of items written

    int Remaining() const { return size - pos; }
    int Failed() const { return failed; }
    void SkipToEnd() { pos = size; }
    int GetSize() const { return size; }
    const unsigned char* GetBytes() const { return bytes; }

    void Free() override; // writes a file stream out and drops the bytes
    void Releasei() override { delete this; }

private:
    TOVStream() : bytes(nullptr), size(0), capacity(0), pos(0), failed(0), writeFile(nullptr) {}
    ~TOVStream() override;
    int Reserve(int need);

    unsigned char* bytes;
    int size;
    int capacity;
    int pos;
    int failed;
    char* writeFile; // host path written on Free, for write streams over files
};
