// Writes the ints and strings that the input describes, hands the bytes over as a receiver gets them and
// reads them back: every value must come back equal, and the reader must end exactly at the end.
//
// Input: a list of items; a tag byte with low bit 0 is an int (the next 4 bytes), with low bit 1 a string of
// (tag >> 1) units (the next 2 bytes each). A tag of 0xFF resets the writer (start a new message).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bytestream.h"
#include "fuzzcheck.h"

using fuzz::Check;

namespace {
struct Item {
    int isString;
    int value;
    std::vector<unsigned short> units;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Item> items;
    ByteStream writer;
    size_t at = 0;
    while (at < size) {
        uint8_t tag = data[at++];
        if (tag == 0xFF) {
            writer.Reset();
            items.clear();
            continue;
        }
        Item item;
        item.isString = tag & 1;
        item.value = 0;
        if (!item.isString) {
            if (size - at < 4) break;
            uint32_t v;
            std::memcpy(&v, data + at, 4);
            at += 4;
            item.value = (int)v;
            writer.WriteInt(item.value);
        } else {
            size_t n = tag >> 1;
            if ((size - at) / 2 < n) n = (size - at) / 2;
            TOVString s;
            for (size_t i = 0; i < n; ++i) {
                unsigned short u = (unsigned short)(data[at + 2 * i] | data[at + 2 * i + 1] << 8);
                item.units.push_back(u);
            }
            at += 2 * n;
            if (n > 0) s.Assign(item.units.data(), (int)n);
            writer.WriteString(s);
        }
        items.push_back(item);
    }
    Check(!writer.IsFailed());
    Check(writer.GetLength() % 4 == 0);

    // The receiver's side: a new buffer with the bytes appended, rewound, read in order.
    ByteStream reader;
    reader.Append(writer.GetData(), writer.GetLength(), 1);
    Check(reader.GetLength() == writer.GetLength());
    reader.Rewind();
    for (const Item& item : items) {
        if (!item.isString) {
            Check(reader.ReadInt() == item.value);
            continue;
        }
        TOVString s;
        reader.ReadString(s);
        Check(s.GetSize() == (int)item.units.size() + 1);
        for (size_t i = 0; i < item.units.size(); ++i)
            Check(*s.GetAt((int)i) == item.units[i]);
        Check(*s.GetAt((int)item.units.size()) == 0);
    }
    Check(!reader.IsOverrun());
    Check(reader.GetOffset() == reader.GetLength());
    reader.ReadInt();
    Check(reader.IsOverrun());
    return 0;
}
