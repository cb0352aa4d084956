/*
 * Packs byte blocks into one file image: a header, a table with offset and size per item, then the
 * blocks in the same order.
 */
#include "packwriter.h"

#include "filewriter.h"

bool EncodePack(const std::vector<std::vector<unsigned char>>& items, std::vector<unsigned char>* out,
                std::string* error) {
    // Items of 5 and 3 bytes give a header of 12 + 16 = 28, offsets 28 and 33, and a total of 36.
    const unsigned long long header = 12 + 8ull * items.size();
    unsigned long long total = header;
    for (const auto& item : items)
        total += item.size();
    // Checked before the casts below, so the offsets and sizes fit in 32 bits.
    if (total > 0x7FFFFFFFull) {
        if (error) *error = "pack larger than 2 GiB";
        return false;
    }
    out->clear();
    out->reserve((size_t)total);
    for (char c : {'T', 'V', 'P', 'K'})
        out->push_back((unsigned char)c);
    AppendU32(out, 1);
    AppendU32(out, (unsigned)items.size());
    unsigned offset = (unsigned)header;
    for (const auto& item : items) {
        AppendU32(out, item.empty() ? 0 : offset);
        AppendU32(out, (unsigned)item.size());
        offset += (unsigned)item.size();
    }
    for (const auto& item : items)
        out->insert(out->end(), item.begin(), item.end());
    return true;
}

bool WritePack(const std::string& path, const std::vector<std::vector<unsigned char>>& items,
               std::string* error) {
    std::vector<unsigned char> bytes;
    return EncodePack(items, &bytes, error) && WriteWholeFile(path, bytes, error);
}
