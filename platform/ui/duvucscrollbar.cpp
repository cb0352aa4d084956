/*
 * Draws a scroll bar and turns presses and drags into positions, both through ThumbSpan, so the
 * painted thumb and the place a press maps to agree. A press or drag goes through PositionAt to a
 * new position and then to the observer, while the setters only store values. The position stays
 * within 0..maxPos, and SetMax clamps it again when the range shrinks.
 */
#include "duvucscrollbar.h"

#include <new>

#include "duvuwsengine.h"
#include "scrollbarobserver.h"
#include "tovcanvas.h"

namespace {
const unsigned int kTrack = 0x303848;
const unsigned int kThumb = 0xA0A8B8;
const int kMinThumb = 4;
} // namespace

DUVUCScrollBar::DUVUCScrollBar(DUVUWSEngine* engine)
    : DUVUCWin(engine, KindScrollBar), scrollObserver(nullptr), maxPos(0), body(65536), position(0),
      smallChange(1) {}

DUVUCScrollBar* DUVUCScrollBar::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCScrollBar(engine);
}

void DUVUCScrollBar::ApplyDef(const DUVUWSFrame::NodeDef& def) {
    DUVUCWin::ApplyDef(def);
    // The maximum goes first because SetPosition clamps against it. A 0 for body or step in the
    // package means the default, a full track or 1.
    SetMax(def.extra[0]);
    SetBodySize(def.extra[1] ? def.extra[1] : 65536);
    SetPosition(def.extra[2]);
    smallChange = def.extra[3] ? def.extra[3] : 1;
}

void DUVUCScrollBar::SetMax(int m) {
    maxPos = m < 0 ? 0 : m;
    SetPosition(position);
}

void DUVUCScrollBar::SetPosition(int p) {
    if (p < 0) p = 0;
    if (p > maxPos) p = maxPos;
    position = p;
}

// With a track of 100, body 16384 gives a thumb of 100 * 16384 / 65536 = 25; with maximum 50 and
// position 10 it starts at 75 * 10 / 50 = 15.
void DUVUCScrollBar::ThumbSpan(int* track, int* thumbLen, int* thumbStart) {
    int t = size.y >= size.x ? size.y : size.x;
    long long len;
    if (body >= 256)
        len = (long long)t * (body > 65536 ? 65536 : body) / 65536;
    else
        len = (long long)t * body / ((long long)maxPos + body > 0 ? (long long)maxPos + body : 1);
    if (len < kMinThumb) len = kMinThumb;
    if (len > t) len = t;
    int start = maxPos > 0 ? (int)((long long)(t - len) * position / maxPos) : 0;
    *track = t;
    *thumbLen = (int)len;
    *thumbStart = start;
}

void DUVUCScrollBar::Paint() {
    TOVCanvas* c = GetCanvas();
    if (!visible || !c || size.x <= 0 || size.y <= 0) return;
    TOVRect r = GetScreenRect();
    c->FillRect(r, Colour565(bg != DUVUWSFrame::kNoColour ? bg : kTrack));
    int track, len, start;
    ThumbSpan(&track, &len, &start);
    TOVRect thumb = size.y >= size.x ? TOVRect(r.left, r.top + start, r.right, r.top + start + len - 1)
                                     : TOVRect(r.left + start, r.top, r.left + start + len - 1, r.bottom);
    unsigned int tc = fg != DUVUWSFrame::kNoColour ? fg : kThumb;
    c->FillRect(thumb, Colour565(enabled ? tc : 0x686868));
    if (border != DUVUWSFrame::kNoColour) c->DrawRect(r, Colour565(border));
}

int DUVUCScrollBar::PositionAt(const TOVPoint& screen) {
    int track, len, start;
    ThumbSpan(&track, &len, &start);
    TOVPoint p = ClientPos(screen);
    int along = size.y >= size.x ? p.y : p.x;
    int room = track - len;
    if (room <= 0) return 0;
    // Half the thumb is taken off so that its middle lands under the pointer, and room / 2 rounds
    // to the nearest position.
    long long v = ((long long)(along - len / 2) * maxPos + room / 2) / room;
    return (int)(v < 0 ? 0 : (v > maxPos ? maxPos : v));
}

int DUVUCScrollBar::OnPointerDown(const TOVPoint& screen) {
    if (!enabled || !IsShownInForm() || !InClient(screen)) return 0;
    OnPointerMove(screen);
    return 1;
}

int DUVUCScrollBar::OnPointerMove(const TOVPoint& screen) {
    if (!enabled) return 0;
    int p = PositionAt(screen);
    if (p == position) return 1;
    // Stored before the call, so an observer that asks GetPosition gets the new value.
    position = p;
    if (scrollObserver) scrollObserver->OnScroll(id, position, 0);
    return 1;
}
