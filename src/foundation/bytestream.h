#pragma once
#include "tovstring.h"
#include "userkey.h"

// The message buffer: writes and reads connection messages and the launch block. 32-bit little-endian ints;
// a string is an int32 unit count, the units, then padding to a multiple of 4 bytes.
//
// Everything read here is outside input, so reads are bounded: a read past the written length reads nothing,
// yields 0 or the empty string and marks the stream overrun; a string count that is negative or larger than
// what is left does the same and moves the cursor to the end. A failed allocation keeps the old storage,
// refuses the write and marks the stream failed; a failed stream must not be sent, reads as empty, and
// becomes usable again with Reset.
class ByteStream {
public:
    ByteStream();
    // Reads length bytes where they lie, without a copy; they must outlive the stream. Such a stream is
    // read-only: every write fails it (Reset does not make it writable).
    ByteStream(const void* data, int length);
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    void Reset();
    // When need >= capacity the capacity doubles until it is at least need; 1 when need fits, 0 (and the
    // stream failed) when the storage cannot grow that far.
    int Reserve(int need);
    void WriteInt(int v) {
        // Inline while the int fits (the message writers' usual case); Reserve's rules otherwise.
        if (failed || borrowed || length >= capacity - 4) return WriteIntGrowing(v);
        cursor[0] = (unsigned char)v;
        cursor[1] = (unsigned char)((unsigned)v >> 8);
        cursor[2] = (unsigned char)((unsigned)v >> 16);
        cursor[3] = (unsigned char)((unsigned)v >> 24);
        cursor += 4;
        length += 4;
    }
    void WriteString(const TOVString& s);
    void Append(const void* data, int n, int align); // align: n rounded up to a multiple of 4

    void Rewind();
    int ReadInt();
    void* ReadPtr();
    void ReadString(TOVString& out);
    // As ReadString, but an empty string is left with no storage (count 0) instead of its terminator alone:
    // for a field whose empty value is dropped at once, it saves an allocation and its free.
    void ReadStringOrNone(TOVString& out);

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
    void ReadUnits(TOVString& out, int emptyKeepsTerminator);
    void WriteIntGrowing(int v);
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
    int borrowed; // base is the caller's bytes
};
