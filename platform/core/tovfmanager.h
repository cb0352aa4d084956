#pragma once
#include "tovapi.h"
#include "tovioobject.h"

class TOVString;

// A pack of items addressed by index 0..count-1 (image packs, sound lists). The file is read whole; an item
// is decoded by the subclass on first use and kept until Free. A pack may leave an index empty: that item is
// NULL. A missing, truncated or damaged file leaves an empty pack (count 0) and a trace line.
class TOV_API TOVFManager : public TOVIoObject {
public:
    int LoadFmFile(const TOVString& path) override;
    // The same checks over bytes in memory (copied); the name goes into the trace line. kOk or kDamaged.
    int LoadFmBytes(const void* data, int size, const char* name);

    int GetCount() const { return count; }
    // Borrowed: the pack keeps it. NULL for an index outside the pack, an empty entry or an item that does
    // not decode.
    TOVObject* GetItemByIndexi(int index);
    // The raw bytes of an item (inside the pack's copy of the file); NULL and *size 0 when there are none.
    const unsigned char* GetItemBytes(int index, int* size) const;

    void Free() override; // releases the made items and the bytes
    void Releasei() override { delete this; }

protected:
    TOVFManager();
    ~TOVFManager() override;
    // Decodes one item; NULL when its bytes are not a valid item. The result is owned by the pack.
    virtual TOVObject* CreateItem(int index, const unsigned char* data, int size) = 0;

private:
    int Parse(const char* name);

    unsigned char* bytes;
    int size;
    int count;
    const unsigned char* table; // count pairs (u32 offset, u32 size), checked against size at load
    TOVObject** items;
    unsigned char* tried; // 1 once CreateItem ran for the index
};
