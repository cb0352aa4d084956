// Any bytes as an animation: loading never reads outside them; a loaded one shows a frame at any time.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "quietdebug.h"
#include "tovankimage.h"
#include "tovcanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    if (size > (1u << 24)) return 0;
    TOVANKImage* anim = TOVANKImage::Create();
    if (anim->LoadFmBytes(data, (int)size, "fuzz.ark") == 0) {
        if (anim->GetFrameCount() < 1) __builtin_trap();
        TOVCanvas canvas(16, 12);
        for (int t : {0, 1, 99, 100000, -5, 0x7FFFFFFF, (int)0x80000000}) {
            int f = anim->GetFrameAt(t);
            if (f < 0 || f >= anim->GetFrameCount() || !anim->GetFrame(f)) __builtin_trap();
        }
        anim->Draw(&canvas, -1, -1, 0, nullptr);
    } else if (anim->GetFrameCount() != 0 || anim->width != 0) {
        __builtin_trap();
    }
    anim->Release();
    return 0;
}
