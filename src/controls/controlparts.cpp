#include "controlparts.h"

#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovstring.h"

namespace controlparts {

namespace {

// Where content starts along one side of its cell: 1 at the start, 2 flush with the end, else centred.
int AlignAlong(int code, int cell, int content) {
    switch (code) {
    case 1:
        return 0;
    case 2:
        return cell - content;
    default:
        return (cell - content) >> 1;
    }
}

} // namespace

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
    return TOVPoint(AlignAlong(alignType & 0x0F, cellWidth, content.x),
                    AlignAlong((alignType & 0xF0) >> 4, cellHeight, content.y));
}

} // namespace controlparts
