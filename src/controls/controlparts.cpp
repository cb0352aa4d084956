#include "controlparts.h"

#include "tovcanvas.h"
#include "tovcontrol.h"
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

TOVString* OwnCopy(const unsigned short* prefix, const TOVString& text) {
    TOVString* copy = TOVString::Create(TOVString::EmptyText());
    if (!copy) return nullptr;
    // Without the room to grow that a string keeps: a list holds many texts, for as long as it shows them.
    const int p = prefix ? TOVTextUtil::Strlen(prefix) : 0, n = TOVTextUtil::Strlen(text.Text());
    if (p + n == 0) return copy;
    copy->Init(p + n + 1, 2);
    if (copy->GetSize() == 0) return copy; // no memory: an empty text, as a copy that cannot grow stays
    if (p > 0) TOVMem::Copy(copy->GetAt(0), prefix, p * 2);
    if (n > 0) TOVMem::Copy(copy->GetAt(p), text.Text(), n * 2);
    *copy->GetAt(p + n) = 0;
    return copy;
}

int ReplaceText(TOVString** slot, const TOVString& text) {
    TOVString* copy = OwnCopy(nullptr, text);
    if (!copy) return -1;
    DropText(slot);
    *slot = copy;
    return 0;
}

void DropText(TOVString** slot) {
    if (*slot) (*slot)->Release();
    *slot = nullptr;
}

int CopyText(int inRange, const TOVString* text, TOVString& out) {
    if (inRange && text)
        out = *text;
    else
        out = u"";
    return inRange ? 0 : -1;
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

TOVPoint PointerAt(const TOVControl* control, unsigned long param) {
    const TOVPoint origin = control->ClientToCanvas(TOVPoint(0, 0));
    return TOVPoint((int)(param & 0xFFFF) - origin.x, (int)((param >> 16) & 0xFFFF) - origin.y);
}

void PassOn(const TOVControl* control, unsigned long msg, unsigned long param) {
    for (int k = 0; k < 2; ++k)
        if (TOVControl* next = control->GetLinked(k)) next->HandleMsg(msg, param);
}

} // namespace controlparts
