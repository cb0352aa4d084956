// Any bytes as an image: decoding never reads outside them; a decoded image draws anywhere on a small canvas.
#include <cstddef>
#include <cstdint>

#include "quietdebug.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovimage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    if (size > (1u << 24)) return 0;
    TOVImage* img = TOVImage::CreateFromBytes(data, (int)size);
    if (img) {
        if (img->width < 1 || img->height < 1 || !img->GetPixels()) __builtin_trap();
        TOVCanvas canvas(16, 12);
        TOVBlendTable8* table = TOVBlendTable8::Create(size & 0xFF);
        const int at[][2] = {{0, 0}, {-3, -2}, {10, 7}, {-img->width + 1, 11}, {15, -img->height + 1}};
        for (const auto& p : at) {
            img->Draw(&canvas, p[0], p[1], 0, nullptr);
            img->Draw(&canvas, p[0], p[1], 1, table);
            img->DrawTinted(&canvas, p[0], p[1], 0xF800);
        }
        table->Release();
        img->Release();
    }
    return 0;
}
