#pragma once
#include "tovfarray.h"
#include "tovobject.h"
#include "tovtypes.h"

class TOVCanvas;
class TOVControl;
class TOVFont;
class TOVImage;
class TOVString;

// What the grid and the group menu share inside: their font and blend-table slots, their items' texts and the
// making of an item, custom sizes, the size of an item's content and where the alignment type puts it in its
// cell, the pointer's place and the passing on of messages.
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

// Empties every slot, dropping what it held.
template <class T> void ClearSlots(T** slots, int n) {
    for (int k = 0; k < n; ++k)
        SetSlot(slots, n, k, (T*)nullptr);
}

// The control's own copy of prefix (NULL for none) followed by text, up to text's first terminator and sized
// to fit; NULL when it cannot be allocated.
TOVString* OwnCopy(const unsigned short* prefix, const TOVString& text);
// An own copy of text in *slot, in place of what was there; -1 and no change when no copy can be made.
int ReplaceText(TOVString** slot, const TOVString& text);
// Releases the own copy in *slot, if any.
void DropText(TOVString** slot);
// out = the text of an item (a missing text reads as ""); "" and -1 when there is no such item.
int CopyText(int inRange, const TOVString* text, TOVString& out);

// After items.Add or items.InsertAt made item i (i < 0: it could not) and filled reports whether it could be
// filled: i, or -1 with the item taken out again.
template <class Item> int KeepIfFilled(TOVFArray<Item>& items, int i, int filled) {
    if (i < 0) return -1;
    if (filled < 0) {
        items.Remove(i, 1);
        return -1;
    }
    return i;
}

// A size given by the caller (v != 0) or, with 0, left to the control; the caller lays itself out again.
void SetCustomSize(int* custom, int* size, int v);

// The extent of an item's text, measured with the canvas's font when there is a canvas, and of its image in
// front of it.
TOVPoint ContentSize(TOVCanvas* canvas, TOVFont* font, const TOVString& text, const TOVImage* image);

// Where the alignment type puts content in a cell: low nibble 1 left, 2 right, else centred; high nibble
// 0x10 top, 0x20 bottom, else centred.
TOVPoint AlignOffset(int alignType, int cellWidth, int cellHeight, const TOVPoint& content);

// Where a pointer message's param puts the pointer, relative to the control's top-left corner.
TOVPoint PointerAt(const TOVControl* control, unsigned long param);
// Hands a message on to the two controls linked to this one.
void PassOn(const TOVControl* control, unsigned long msg, unsigned long param);

} // namespace controlparts
