#pragma once
#include "tovstring.h"
#include "userkey.h"

// The message buffer: writes and reads connection messages and the launch block. 32-bit little-endian ints;
// a string is an int32 unit count, the units, then padding to a multiple of 4 bytes.
//
// Everything read here is outside input, so reads are bounded: a read past the written length reads nothing,
// yields 0 or the empty string and marks the stream overrun. A failed allocation keeps the old storage, refuses
// the write and marks the stream failed; a failed stream must not be sent.
class ByteStream {
public:
    ByteStream();
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    void Reset();
    int Reserve(int need); // 1 when need fits (growing as needed), 0 when it cannot
    void WriteInt(int v);
    void WriteString(const TOVString& s);
    void Append(const void* data, int n, int align);

    void Rewind();
    int ReadInt();
    void* ReadPtr();
    void ReadString(TOVString& out);

    // Key order on the wire: most messages carry word1 first; a few carry word0 first.
    void WriteKey(const UserKey& k) {
        WriteInt(k.word1);
        WriteInt(k.word0);
    }
    void WriteKeyWord0First(const UserKey& k) {
        WriteInt(k.word0);
        WriteInt(k.word1);
    }
    UserKey ReadKey() {
        int w1 = ReadInt();
        int w0 = ReadInt();
        return UserKey(w0, w1);
    }
    UserKey ReadKeyWord0First() {
        int w0 = ReadInt();
        int w1 = ReadInt();
        return UserKey(w0, w1);
    }

    int IsOverrun() const { return overrun; }
    int IsFailed() const { return failed; }
    int BytesLeft() const { return length - (int)(cursor - base); }
    int GetCapacity() const { return capacity; }
    int GetLength() const { return length; }
    const unsigned char* GetData() const { return base; }
    int GetOffset() const { return (int)(cursor - base); }

    // The byte count of a string's units with padding: (2n + 3) with the two lowest bits cleared.
    static int PaddedUnits(int n) { return (2 * n + 3) & ~3; }

private:
    void MarkOverrun() {
        overrun = 1;
        cursor = base + length;
    }

    int capacity;
    int length;
    unsigned char* base;
    unsigned char* cursor;
    int overrun;
    int failed;
};
