// Any bytes as a bitmap font: loading never reads outside them; a loaded font measures exactly what it draws.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "quietdebug.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovstring.h"

// A load must end in one of two states. A loaded font is measured, drawn and queried, and a
// refused one must still report itself not loaded. The size cap also keeps the cast to int exact.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    if (size > (1u << 24)) return 0;
    TOVFont* font = TOVFont::Create();
    if (font->LoadFmBytes(data, (int)size, "fuzz.BFT") == 0) {
        TOVCanvas canvas(16, 12);
        const unsigned short text[] = {'A', 'g', ' ', 0x4E2D, '\n', '~', 0xFFFD, 0xFFFF, 0};
        TOVString s(text);
        for (TOVPoint pad : {TOVPoint(0, 0), TOVPoint(-1, 0), TOVPoint(3, 2)}) {
            font->SetPad(pad);
            TOVPoint ext = font->GetTextExtent(s);
            // The text starts left of and above the 16 x 12 canvas, so clipping must not change
            // the returned width.
            if (font->TextOut(&canvas, s, -4, -3) != ext.x || ext.x < 0 || ext.y < 0) __builtin_trap();
        }
        GlyphInfo g;
        for (int code = -1; code < 300; ++code)
            font->GetCharInfo(code, &g);
    } else if (font->IsLoaded()) {
        __builtin_trap();
    }
    font->Release();
    return 0;
}
