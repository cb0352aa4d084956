#pragma once
// What the message fuzzers check of the protocol readers, whichever message they read.
#include "bytestream.h"
#include "fuzzcheck.h"

namespace fuzz {

// Entries take at least this many bytes each, so a payload of n bytes holds at most n / size of them.
inline void CheckBounded(int entries, int minEntryBytes, int payload) {
    Check(entries >= 0 && (long long)entries * minEntryBytes <= payload);
}

// A list as read: bounded by the payload, and holding every announced entry when the read succeeded.
template <class List> void CheckList(const List& list, int count, int minEntryBytes, int payload, int r) {
    CheckBounded(list.GetSize(), minEntryBytes, payload);
    if (r == 0) Check(list.GetSize() == count);
}

// A read whose record has nothing to check beyond the stream.
template <class Msg> int ReadPlain(int (*read)(ByteStream&, Msg&), ByteStream& s) {
    Msg m;
    return read(s, m);
}

// Any read: 0 or -1, 0 only when nothing ran past the end, the cursor within the payload, the stream whole.
inline void CheckRead(int r, ByteStream& s, int payload) {
    Check(r == 0 || r == -1);
    if (s.IsOverrun()) Check(r == -1);
    Check(s.GetOffset() >= 0 && s.GetOffset() <= payload);
    Check(!s.IsFailed());
}

} // namespace fuzz
