#pragma once
#include "tovstring.h"

// What the host puts into the launch block.
struct LaunchBlockFields {
    LaunchBlockFields() : connectionHandle(0), keyWord0(0), keyWord1(0), hasServerUrl(0) {}
    unsigned int connectionHandle; // from TOVHandles::Register; 0 for no connection
    int keyWord0;
    int keyWord1;
    TOVString name;
    int hasServerUrl;
    TOVString serverUrl;
};

// The launch block the host hands out for query (0, 7). The module reads it as an object of its own message
// buffer class, so the host lays the block out as that class does: capacity, length, base and cursor, then
// the overrun and failed flags, clear. The runner writes it here and links no module code.
class LaunchBlock {
public:
    LaunchBlock();
    ~LaunchBlock();
    LaunchBlock(const LaunchBlock&) = delete;
    LaunchBlock& operator=(const LaunchBlock&) = delete;

    // Items in order: a number the module ignores, the connection, the own key's two words, another
    // ignored number, the name and, only when given, the server address; 32-bit little-endian numbers, a
    // string as its unit count, the units and padding to four bytes. Replaces what was written before; 1,
    // or 0 when the storage cannot be had.
    int Write(const LaunchBlockFields& f);
    void* Get() { return &image; } // the object the module reads
    int GetLength() const { return image.length; }

private:
    struct Image {
        int capacity;
        int length;
        unsigned char* base; // TOVMem storage, as the module's buffer keeps it
        unsigned char* cursor;
        int overrun;
        int failed;
    };
    static long long ByteCount(const TOVString& s); // a string's count, units and padding
    void PutInt(int v);
    void PutString(const TOVString& s);

    Image image;
};
