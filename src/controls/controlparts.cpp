#include "controlparts.h"

#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovstring.h"

namespace controlparts {

void SetCustomSize(int* custom, int* size, int v) {
    if (v != 0) {
        *custom = 1;
        *size = v;
    } else {
        *custom = 0;
    }
}

TOVPoint ContentSize(TOVCanvas* canvas, TOVFont* font, const TOVString& text, const TOVImage* image) {
    TOVPoint content;
    if (canvas)
        content = canvas->GetTextExtent(text);
    else if (font)
        content = font->GetTextExtent(text);
    if (image) {
        content.x += image->width;
        if (image->height > content.y) content.y = image->height;
    }
    return content;
}

TOVPoint AlignOffset(int alignType, int cellWidth, int cellHeight, const TOVPoint& content) {
    TOVPoint d;
    switch (alignType & 0x0F) {
    case 1:
        d.x = 0;
        break;
    case 2:
        d.x = cellWidth - content.x;
        break;
    default:
        d.x = (cellWidth - content.x) >> 1;
        break;
    }
    switch (alignType & 0xF0) {
    case 0x10:
        d.y = 0;
        break;
    case 0x20:
        d.y = cellHeight - content.y;
        break;
    default:
        d.y = (cellHeight - content.y) >> 1;
        break;
    }
    return d;
}

} // namespace controlparts
