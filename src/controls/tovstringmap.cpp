/*
 * Stores text pairs in a table of hashSize * hashSize buckets, each the head of a doubly linked
 * chain that owns its nodes. SetHashSize, or a load that supplies the size, must come first, since
 * HashCode returns -1 without a table and storing then fails. Setting, getting and removing all
 * hash the key to a bucket and then search its chain with Find. A stream holds the size, the count
 * and then the pairs; loading puts them back through SetItem, so buckets are worked out afresh.
 */
#include "tovstringmap.h"

#include <new>

#include "tovmem.h"
#include "tovstream.h"

TOVStringMap::TOVStringMap() : hashSize(0), count(0), buckets(nullptr) {}

TOVStringMap::~TOVStringMap() {
    Empty();
    if (buckets) TOVMem::Free(buckets);
    buckets = nullptr;
}

int TOVStringMap::SetHashSize(int n) {
    // The size is set once: a new table would lose the chains hanging from the old one.
    if (hashSize != 0) return -1;
    // Powers of two only, because HashCode uses size - 1 as a bit mask.
    if (n != 4 && n != 8 && n != 16 && n != 32 && n != 64 && n != 128) return -1;
    const int bytes = n * n * (int)sizeof(StringMapNode*);
    StringMapNode** table = static_cast<StringMapNode**>(TOVMem::Alloc(bytes));
    if (!table) return -1;
    // A null head marks an empty bucket, so the table must be zeroed before any lookup.
    TOVMem::Zero(table, bytes);
    buckets = table;
    hashSize = n;
    count = 0;
    return 0;
}

int TOVStringMap::HashCode(const TOVString& key) {
    const int len = key.GetLength();
    if (hashSize == 0 || len == 0) return -1;
    // Only the last 32 units count, so long keys cost no more to hash.
    const TOVString::Unit* u = key.Text() + (len > 32 ? len - 32 : 0);
    const int n = len > 32 ? 32 : len;
    unsigned sum = u[0], x = u[0];
    for (int k = 1; k < n; ++k) {
        sum += u[k];
        x ^= u[k];
    }
    const unsigned mask = (unsigned)hashSize - 1;
    // The sum picks the row and the XOR the column. For "ab" and size 16, 97 + 98 = 195 masks to 3
    // and 97 ^ 98 = 3, giving 3 * 16 + 3 = 51. Order does not count, so "ba" shares that bucket.
    return (int)((sum & mask) * (unsigned)hashSize + (x & mask));
}

StringMapNode* TOVStringMap::Find(int bucket, const TOVString& key) const {
    for (StringMapNode* node = buckets[bucket]; node; node = node->next)
        if (node->key == key) return node;
    return nullptr;
}

int TOVStringMap::SetItem(const TOVString& key, const TOVString& value) {
    const int b = HashCode(key);
    if (b < 0) return -1;
    // An empty value is never stored: it removes the key, and succeeds even if the key was absent.
    if (value.GetLength() == 0) {
        RemoveItem(key);
        return 0;
    }
    if (StringMapNode* found = Find(b, key)) {
        found->value = value;
        return 0;
    }
    StringMapNode* node = new (std::nothrow) StringMapNode();
    if (!node) return -1;
    node->key = key;
    node->value = value;
    StringMapNode* first = buckets[b];
    if (!first) {
        buckets[b] = node;
    } else {
        // New nodes go right after the first one.
        node->prev = first;
        // The head stays put, so adding A, B, C to one bucket gives A, C, B, the order GetNames
        // and SaveToFile follow.
        node->next = first->next;
        if (first->next) first->next->prev = node;
        first->next = node;
    }
    ++count;
    return 0;
}

TOVString TOVStringMap::GetItem(const TOVString& key) {
    const int b = HashCode(key);
    if (b < 0) return TOVString();
    const StringMapNode* node = Find(b, key);
    // As empty values are not stored, an empty result means the key has no entry.
    return node ? node->value : TOVString();
}

int TOVStringMap::RemoveItem(const TOVString& key) {
    const int b = HashCode(key);
    if (b < 0) return 0;
    StringMapNode* node = Find(b, key);
    if (!node) return -1;
    // Removing the head moves the bucket to the next node, whose prev becomes null below.
    if (buckets[b] == node) buckets[b] = node->next;
    if (node->prev) node->prev->next = node->next;
    if (node->next) node->next->prev = node->prev;
    node->next = node->prev = nullptr;
    delete node;
    --count;
    return 0;
}

int TOVStringMap::GetNames(TOVStrings& out) {
    out.RemoveAll();
    const int n = hashSize * hashSize;
    for (int b = 0; b < n; ++b)
        for (const StringMapNode* node = buckets[b]; node; node = node->next)
            out.Add(node->key);
    return 0;
}

// Frees the nodes but keeps the table and its size, so the map can be filled again at once.
int TOVStringMap::Empty() {
    const int n = hashSize * hashSize;
    for (int b = 0; b < n; ++b) {
        StringMapNode* first = buckets[b];
        if (!first) continue;
        while (StringMapNode* node = first->next) {
            first->next = node->next;
            delete node;
        }
        delete first;
        buckets[b] = nullptr;
    }
    count = 0;
    return 0;
}

int TOVStringMap::SaveToFile(TOVStream* stream) {
    if (!stream) return -1;
    if (stream->WriteInt(hashSize) != 0 || stream->WriteInt(count) != 0) return -1;
    const int n = hashSize * hashSize;
    for (int b = 0; b < n; ++b)
        for (const StringMapNode* node = buckets[b]; node; node = node->next)
            if (node->key.ToAsciiFile(stream, 1) != 0 || node->value.ToAsciiFile(stream, 1) != 0) return -1;
    return 0;
}

int TOVStringMap::LoadFmFile(TOVStream* stream) {
    if (!stream) return -1;
    const int size = stream->ReadInt();
    if (stream->Failed()) return -1;
    // A map that already has a size keeps it, and the stored one is ignored. Existing entries stay
    // too, unless a loaded key replaces them.
    if (hashSize == 0) SetHashSize(size);
    const int entries = stream->ReadInt();
    if (stream->Failed()) return -1;
    // The count is outside input: the stream's end, not the count, bounds the reading. What was read before
    // a damaged or missing entry is kept, but the load reports the loss.
    int complete = 1;
    for (int k = 0; k < entries; ++k) {
        TOVString key, value;
        if (key.FromAsciiFile(stream) != 0 || value.FromAsciiFile(stream) != 0) {
            complete = 0;
            break;
        }
        SetItem(key, value);
    }
    // If the stored size was refused, there is still no table: the pairs were read but not kept,
    // and the load fails.
    return (hashSize != 0 && complete) ? 0 : -1;
}
