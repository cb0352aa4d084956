#pragma once
#include "bytestream.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "userkey.h"

// Field helpers that the room and the table protocol share.

// 0 while every read stayed inside the payload, -1 after a read past its end.
inline int WireResult(const ByteStream& s) {
    return s.IsOverrun() ? -1 : 0;
}

// One field in wire order: an int, a key (word1 first), a string, or a fixed run of ints.
inline void ReadField(ByteStream& s, int& v) {
    v = s.ReadInt();
}
inline void ReadField(ByteStream& s, UserKey& k) {
    k = s.ReadKey();
}
inline void ReadField(ByteStream& s, TOVString& t) {
    s.ReadString(t);
}
template <int N> void ReadField(ByteStream& s, int (&v)[N]) {
    for (int i = 0; i < N; ++i)
        v[i] = s.ReadInt();
}

// Reads the fields in the order given; WireResult after the last. A read past the end leaves the later
// fields 0 or empty, as the stream reads them.
template <class... Field> int ReadFields(ByteStream& s, Field&... fields) {
    (ReadField(s, fields), ...);
    return WireResult(s);
}

// Reads n entries one by one and keeps only those read whole: 0 when all n were read, -1 at the first read
// past the end or for a negative n. Every entry takes at least one int, so a huge announced count ends at the
// end of the payload; nothing is reserved from the count.
template <class T, class ReadEntry>
int ReadWireList(ByteStream& s, int n, TOVFArray<T>& out, ReadEntry readEntry) {
    out.RemoveAll();
    if (s.IsOverrun() || n < 0) return -1;
    for (int i = 0; i < n; ++i) {
        int at = out.Add(1);
        if (at < 0) return -1;
        if (readEntry(s, *out.GetAt(at)) < 0 || s.IsOverrun()) {
            out.Remove(at);
            return -1;
        }
    }
    return 0;
}

// Writes the text cut to its first maxUnits units.
inline void WriteCutString(ByteStream& s, const TOVString& text, int maxUnits) {
    if (text.GetLength() <= maxUnits) {
        s.WriteString(text);
        return;
    }
    TOVString cut = text.Left(maxUnits);
    // A cut that could not be allocated is empty: fail the message rather than send a blank line.
    if (cut.GetLength() != maxUnits) s.Reserve(-1);
    s.WriteString(cut);
}
