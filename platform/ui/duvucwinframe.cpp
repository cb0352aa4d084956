#include "duvucwinframe.h"

#include <new>

#include "tovcanvas.h"

DUVUCWinFrame* DUVUCWinFrame::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCWinFrame(engine, KindPlain);
}

void DUVUCWinFrame::Paint() {
    DUVUCNode::Paint();
    TOVCanvas* c = GetCanvas();
    // A second, inner line makes a frame stand out from a plain box of the same colour.
    if (!visible || !c || border == DUVUWSFrame::kNoColour || size.x < 6 || size.y < 6) return;
    TOVRect r = GetScreenRect();
    c->DrawRect(TOVRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2), Colour565(border));
}
