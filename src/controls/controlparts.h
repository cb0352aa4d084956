#pragma once
#include "tovobject.h"
#include "tovtypes.h"

class TOVCanvas;
class TOVFont;
class TOVImage;
class TOVString;

// What the grid and the group menu share inside: their font and blend-table slots, custom sizes, the size of
// an item's content and where the alignment type puts it in its cell.
namespace controlparts {

// Puts object into slot k of slots[0 .. n - 1], holding it and dropping what was there; -1 when k is out of
// range.
template <class T> int SetSlot(T** slots, int n, int k, T* object) {
    if (k < 0 || k >= n) return -1;
    Hold(object);
    Drop(slots[k]);
    slots[k] = object;
    return 0;
}

template <class T> T* GetSlot(T* const* slots, int n, int k) {
    return k >= 0 && k < n ? slots[k] : nullptr;
}

// A size given by the caller (v != 0) or, with 0, left to the control; the caller lays itself out again.
void SetCustomSize(int* custom, int* size, int v);

// The extent of an item's text, measured with the canvas's font when there is a canvas, and of its image in
// front of it.
TOVPoint ContentSize(TOVCanvas* canvas, TOVFont* font, const TOVString& text, const TOVImage* image);

// Where the alignment type puts content in a cell: low nibble 1 left, 2 right, else centred; high nibble
// 0x10 top, 0x20 bottom, else centred.
TOVPoint AlignOffset(int alignType, int cellWidth, int cellHeight, const TOVPoint& content);

} // namespace controlparts
