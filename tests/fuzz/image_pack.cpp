// Any bytes as an image pack: every index, inside and outside the pack, gives an image or NULL, never a read
// outside the bytes.
#include <cstddef>
#include <cstdint>

#include "quietdebug.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovimgmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    if (size > (1u << 24)) return 0;
    TOVImgManager* pack = TOVImgManager::Create();
    pack->LoadFmBytes(data, (int)size, "fuzz.RPK");
    TOVCanvas canvas(16, 12);
    int n = pack->GetCount();
    for (int i = -1; i <= n && i < 64; ++i) {
        TOVImage* img = pack->GetImage(i);
        if (img) {
            if (i < 0 || i >= n || img != pack->GetImage(i)) __builtin_trap();
            img->Draw(&canvas, -2, 3, 0, nullptr);
        }
    }
    pack->Release();
    return 0;
}
