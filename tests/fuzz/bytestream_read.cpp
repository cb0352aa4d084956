// Reads arbitrary bytes as a received message with a mix of ReadInt, ReadPtr and ReadString that the input
// chooses. The cursor must stay within the message, strings within what was there, and an overrun must stick.
//
// Input: byte 0 and 1 give the message length (little-endian, cut to what follows), then the message, then
// one byte per read: low two bits 0 ReadInt, 1 ReadPtr, 2 ReadString, 3 Rewind.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bytestream.h"
#include "fuzzcheck.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t length = (size_t)data[0] | (size_t)data[1] << 8;
    if (length > size - 2) length = size - 2;
    // The listener's copy of exactly the message, so the sanitizer sees a read past it.
    std::vector<uint8_t> message(data + 2, data + 2 + length);
    const uint8_t* ops = data + 2 + length;
    size_t opCount = size - 2 - length;

    ByteStream b;
    b.Append(message.data(), (int)length, 1);
    int total = b.GetLength();
    Check(total >= (int)length && total < (int)length + 4 && total % 4 == 0);
    b.Rewind();

    for (size_t i = 0; i < opCount; ++i) {
        int before = b.GetOffset();
        int wasOverrun = b.IsOverrun();
        switch (ops[i] & 3) {
        case 0: {
            int v = b.ReadInt();
            if (b.IsOverrun()) Check(v == 0);
            break;
        }
        case 1: {
            void* p = b.ReadPtr();
            if (b.IsOverrun()) Check(p == nullptr);
            break;
        }
        case 2: {
            TOVString s;
            b.ReadString(s);
            if (b.IsOverrun()) Check(s.GetSize() == 0);
            Check(2 * s.GetLength() <= total - before);
            break;
        }
        case 3:
            b.Rewind();
            Check(b.GetOffset() == 0 && !b.IsOverrun());
            continue;
        }
        Check(b.GetOffset() >= 0 && b.GetOffset() <= total);
        Check(b.GetOffset() >= before || b.IsOverrun()); // reads never move back
        if (wasOverrun) Check(b.IsOverrun() && b.GetOffset() == total);
        Check(b.GetOffset() % 4 == 0 || b.GetOffset() == total);
        Check(!b.IsFailed());
    }
    return 0;
}
