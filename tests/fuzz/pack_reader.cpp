// Any bytes as a pack: loading never reads outside them, and every item's bytes lie inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "quietdebug.h"
#include "tovfmanager.h"

namespace {
class Item : public TOVObject {
public:
    void Free() override {}
    void Releasei() override { delete this; }
};

class AnyPack : public TOVFManager {
public:
    static AnyPack* Create() { return new AnyPack(); }

protected:
    TOVObject* CreateItem(int, const unsigned char* data, int size) override {
        // Touch every byte, so a range outside the copy shows under the sanitizer.
        unsigned sum = 0;
        for (int i = 0; i < size; ++i)
            sum += data[i];
        return (sum & 1) ? nullptr : new Item();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    AnyPack* pack = AnyPack::Create();
    if (pack->LoadFmBytes(data, (int)size, "fuzz") == TOVIoObject::kOk) {
        int n = pack->GetCount();
        if (n < 0 || (size_t)n * 8 + 12 > size) std::abort();
        for (int i = -1; i <= n && i < 4096; ++i) {
            int len = 0;
            const unsigned char* item = pack->GetItemBytes(i, &len);
            if (item && len <= 0) std::abort();
            pack->GetItemByIndexi(i);
        }
    } else if (pack->GetCount() != 0) {
        std::abort();
    }
    pack->Release();
    return 0;
}
