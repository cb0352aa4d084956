/*
 * Draws one line of a menu and passes presses on to the pane that owns it. The item keeps no
 * selection state: Paint asks the pane whether it is current, and a press goes to PointAt, which
 * opens the sub-menu or chooses the item. Its sub-menu is found among its children by kind.
 */
#include "duvucmenuitem.h"

#include <new>

#include "duvucmenupane.h"
#include "tovcanvas.h"

DUVUCMenuItem* DUVUCMenuItem::Create(DUVUWSEngine* engine, int itemId, const TOVString& caption) {
    DUVUCMenuItem* item = new (std::nothrow) DUVUCMenuItem(engine);
    if (item) {
        item->id = itemId;
        if (caption.GetLength() > 0) item->SetText(caption);
    }
    return item;
}

void DUVUCMenuItem::Draw() {
    Paint();
    if (next) next->Draw();
}

DUVUCMenuPane* DUVUCMenuItem::GetSubMenu() {
    for (DUVUCNode* c = firstChild; c; c = c->next)
        if (c->GetKind() == KindMenuPane) return static_cast<DUVUCMenuPane*>(c);
    return nullptr;
}

DUVUCMenuPane* DUVUCMenuItem::GetPane() {
    return parent && parent->GetKind() == KindMenuPane ? static_cast<DUVUCMenuPane*>(parent) : nullptr;
}

void DUVUCMenuItem::Paint() {
    TOVCanvas* c = GetCanvas();
    if (!visible || !c || size.x <= 0 || size.y <= 0) return;
    TOVRect r = GetScreenRect();
    DUVUCMenuPane* pane = GetPane();
    int current = pane && pane->IsCurrent(this);
    if (current)
        c->FillRect(r, Colour565(focusColour != DUVUWSFrame::kNoColour ? focusColour : 0x3050A0));
    else if (bg != DUVUWSFrame::kNoColour)
        c->FillRect(r, Colour565(bg));
    // The 8 pixels kept free on the right hold the sub-menu mark, which starts 6 pixels from the
    // edge.
    TOVRect textRect(r.left + 4, r.top, r.right - 8, r.bottom);
    DrawCaption(textRect, 0, enabled ? fg : 0x868686);
    if (GetSubMenu()) {
        // A small right-pointing mark for an item that opens a sub-menu.
        unsigned short mark = Colour565(enabled ? 0xFFFFFF : 0x868686);
        // The three lines shrink from cy - 2..cy + 2 to cy - 1..cy + 1 and then to cy, forming the
        // point.
        int cy = (r.top + r.bottom) / 2;
        for (int i = 0; i < 3; ++i)
            c->DrawVLine(r.right - 6 + i, cy - 2 + i, cy + 2 - i, mark);
    }
}

int DUVUCMenuItem::OnPointerDown(const TOVPoint& screen) {
    DUVUCMenuPane* pane = GetPane();
    // A line scrolled out of its pane's view is not there to be pressed.
    if (!pane || !visible || !InClient(screen) || !pane->InClient(screen)) return 0;
    pane->PointAt(this);
    return 1;
}
