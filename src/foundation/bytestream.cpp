#include "bytestream.h"

#include "tovbytes.h"
#include "tovhandles.h"
#include "tovmem.h"

namespace {
// No message comes near this; it keeps the doubling and the int lengths clear of overflow.
const long long kMaxCapacity = 0x40000000LL;
} // namespace

ByteStream::ByteStream()
    : capacity(256), length(0), base(nullptr), cursor(nullptr), overrun(0), failed(0), borrowed(0) {
    base = static_cast<unsigned char*>(TOVMem::Alloc(capacity));
    if (!base) {
        capacity = 0;
        failed = 1;
    }
    cursor = base;
}

ByteStream::ByteStream(const void* data, int n)
    : capacity(0), length(0), base(nullptr), cursor(nullptr), overrun(0), failed(0), borrowed(1) {
    if (data && n > 0) {
        // Never written through: Reserve refuses every write of a borrowed stream.
        base = static_cast<unsigned char*>(const_cast<void*>(data));
        capacity = length = n;
    }
    cursor = base;
}

ByteStream::~ByteStream() {
    if (!borrowed) TOVMem::Free(base);
}

// A new message may succeed where the last one failed; a buffer that never got its storage stays failed.
void ByteStream::Reset() {
    length = 0;
    cursor = base;
    overrun = 0;
    failed = base ? 0 : 1;
}

int ByteStream::Reserve(int need) {
    if (need < 0 || borrowed) {
        failed = 1;
        return 0;
    }
    if (need < capacity) return 1;
    // need >= capacity, so a buffer that has storage doubles at least once.
    long long grown = capacity > 0 ? capacity * 2LL : 256;
    while (grown < need)
        grown *= 2;
    if (grown > kMaxCapacity) { // a need this large is no message: refuse instead of overflowing
        failed = 1;
        return 0;
    }
    int offset = (int)(cursor - base);
    void* block = TOVMem::Realloc(base, (int)grown);
    if (!block) {
        failed = 1;
        return 0;
    }
    base = static_cast<unsigned char*>(block);
    cursor = base + offset;
    capacity = (int)grown;
    return 1;
}

void ByteStream::WriteIntGrowing(int v) {
    if (failed || !Reserve(length + 4)) return;
    tovbytes::WriteU32(cursor, (unsigned)v);
    cursor += 4;
    length += 4;
}

void ByteStream::WriteString(const TOVString& s) {
    int n = s.GetLength();
    long long padded = ((long long)n * 2 + 3) & ~3LL;
    // Both parts or neither: a count without its units would mislead the reader.
    if (failed) return;
    if (length + 4 + padded > kMaxCapacity) {
        failed = 1;
        return;
    }
    if (!Reserve(length + 4 + (int)padded)) return;
    WriteInt(n);
    const unsigned short* u = s.Text();
    for (int i = 0; i < n; ++i) {
        cursor[2 * i] = (unsigned char)u[i];
        cursor[2 * i + 1] = (unsigned char)(u[i] >> 8);
    }
    TOVMem::Zero(cursor + 2 * n, (int)padded - 2 * n);
    cursor += padded;
    length += (int)padded;
}

void ByteStream::Append(const void* data, int n, int align) {
    if (n < 0 || (n > 0 && !data) || failed) return;
    long long m = align ? (((long long)n + 3) & ~3LL) : n;
    if (length + m > kMaxCapacity) {
        failed = 1;
        return;
    }
    if (!Reserve(length + (int)m)) return;
    TOVMem::Copy(cursor, data, n);
    TOVMem::Zero(cursor + n, (int)m - n);
    cursor += m;
    length += (int)m;
}

void ByteStream::Rewind() {
    cursor = base;
    overrun = 0;
}

// A failed buffer reads as empty.
int ByteStream::ReadInt() {
    if (overrun || failed || BytesLeft() < 4) {
        MarkOverrun();
        return 0;
    }
    int v = (int)tovbytes::ReadU32(cursor);
    cursor += 4;
    return v;
}

void* ByteStream::ReadPtr() {
    unsigned int handle = (unsigned int)ReadInt();
    return overrun ? nullptr : TOVHandles::Resolve(handle);
}

void ByteStream::ReadString(TOVString& out) {
    ReadUnits(out, 1);
}

void ByteStream::ReadStringOrNone(TOVString& out) {
    ReadUnits(out, 0);
}

void ByteStream::ReadUnits(TOVString& out, int emptyKeepsTerminator) {
    out.FreeData();
    int n = ReadInt();
    if (overrun) return;
    if (n < 0 || (long long)n * 2 > BytesLeft()) {
        MarkOverrun();
        return;
    }
    if (n == 0 && !emptyKeepsTerminator) return; // no units and no padding to pass
    // Exactly n units and a terminator, with no room to grow: a zero-length string has count 1, and a room
    // of many users keeps every name as it came.
    out.Init(n + 1, 2);
    if (out.GetSize() != n + 1) {
        failed = 1;
        MarkOverrun();
        return;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    TOVMem::Copy(out.GetAt(0), cursor, n * 2); // the wire's byte order is the machine's
#else
    for (int i = 0; i < n; ++i)
        *out.GetAt(i) = (unsigned short)tovbytes::ReadU16(cursor + 2 * i);
#endif
    *out.GetAt(n) = 0;
    int padded = PaddedUnits(n);
    int left = BytesLeft();
    cursor += padded < left ? padded : left; // missing pad bytes carry no meaning
}
