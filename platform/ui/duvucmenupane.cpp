/*
 * Runs a menu as a tree: a pane holds items, an item may hold a sub-pane, and openSub links each
 * pane to the one open below it. Keys enter at the outer pane and act on the innermost open one.
 * CommitMenu works out the view height and must run after items are added, shown or hidden;
 * ScrollToCurrent then keeps the current line in view and places the lines through Layout. Choices
 * and moves go to the nearest observer up the tree, and a choice also goes to the engine as a
 * command.
 */
#include "duvucmenupane.h"

#include <cstddef>
#include <new>
#include <vector>

#include "duvucmenuitem.h"
#include "duvuwsengine.h"
#include "menupaneobserver.h"
#include "tovcanvas.h"
#include "tovkeys.h"

DUVUCMenuPane::DUVUCMenuPane(DUVUWSEngine* engine)
    : DUVUCWin(engine, KindMenuPane), menuObserver(nullptr), cur(nullptr), openSub(nullptr), scrollTop(0),
      viewHeight(0) {}

DUVUCMenuPane* DUVUCMenuPane::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCMenuPane(engine);
}

void DUVUCMenuPane::ApplyDef(const DUVUWSFrame::NodeDef& def) {
    DUVUCWin::ApplyDef(def);
}

void DUVUCMenuPane::Free() {
    // Both point at nodes below this pane, so they are cleared before the base frees anything.
    cur = nullptr;
    openSub = nullptr;
    DUVUCWin::Free();
}

DUVUCMenuItem* DUVUCMenuPane::FindMenuItem(int wanted) {
    DUVUCNode* n = FindNode(wanted);
    return n && n->GetKind() == KindMenuItem ? static_cast<DUVUCMenuItem*>(n) : nullptr;
}

// The new item gets its size here but no place; that needs CommitMenu. NULL when memory runs out.
DUVUCMenuItem* DUVUCMenuPane::AppendMenuItem(int itemId, const TOVString& caption) {
    DUVUCMenuItem* item = DUVUCMenuItem::Create(engine, itemId, caption);
    if (!item) return nullptr;
    item->SetSize(TOVPoint(size.x, LineHeight()));
    AddChild(item);
    return item;
}

// index counts visible items only, disabled ones included: with A, a hidden B and C, index 1 is C.
// The observer is not told.
int DUVUCMenuPane::SetCurItem(int index, int) {
    int k = 0;
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->GetKind() != KindMenuItem || !c->visible) continue;
        if (k++ == index) {
            cur = static_cast<DUVUCMenuItem*>(c);
            ScrollToCurrent();
            return 1;
        }
    }
    return 0;
}

int DUVUCMenuPane::SetCurItem(DUVUCMenuItem* item, int) {
    if (!item) return 0;
    DUVUCMenuPane* pane = item->GetPane();
    if (!pane) return 0;
    // Only an item of this menu (or of one of its sub-menus).
    for (DUVUCNode* a = pane; a; a = a->GetParent()) {
        if (a == this) {
            // The item becomes current in its own pane, which may be a sub-menu; that sub-menu is
            // not opened.
            pane->cur = item;
            pane->ScrollToCurrent();
            return 1;
        }
    }
    return 0;
}

int DUVUCMenuPane::CommitMenu() {
    int lineH = LineHeight();
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->GetKind() != KindMenuItem) continue;
        if (DUVUCMenuPane* sub = static_cast<DUVUCMenuItem*>(c)->GetSubMenu()) {
            // The position comes first because the sub-menu measures the room below its own top.
            sub->SetPos(TOVPoint(size.x / 3, lineH / 2));
            sub->CommitMenu();
        }
    }
    // A pane higher than the room below its top shows as many whole lines as fit and scrolls.
    int content = ContentHeight();
    int room = RoomBelowTop();
    // 0 means no scrolling. With lines of 20, room for 110 and content of 160, the view is 110 /
    // 20 * 20 = 100, five lines; with room for 15 it is still one line.
    viewHeight = content > room ? (room >= lineH ? room / lineH * lineH : lineH) : 0;
    // The current item must be one that can be shown.
    if (cur && (!cur->visible || cur->GetParent() != this)) cur = nullptr;
    ScrollToCurrent();
    // Picks the first selectable item and tells the observer. If none is selectable, cur stays
    // NULL.
    if (!cur && content > 0) MoveCur(1);
    if (openSub && (!openSub->GetParent() || !openSub->GetParent()->visible)) CloseSubMenu();
    return 1;
}

int DUVUCMenuPane::ContentHeight() {
    int lines = 0;
    for (DUVUCNode* c = firstChild; c; c = c->next)
        lines += c->GetKind() == KindMenuItem && c->visible;
    return lines * LineHeight();
}

int DUVUCMenuPane::RestOffsetY() {
    // A form still sliding is measured where it comes to rest.
    DUVUCNode* f = GetForm();
    // A form now at y 300 and moving to 40 gives -260, so a pane top at 320 is measured as 60.
    return f && f->IsMoving() ? f->GetTgtPos().y - f->GetPos().y : 0;
}

int DUVUCMenuPane::RoomBelowTop() {
    TOVCanvas* c = GetCanvas();
    // Without a canvas there is no limit, so the pane does not scroll.
    if (!c) return 0x7FFFFFFF;
    return c->GetHeight() - (ClientToScreen(TOVPoint(0, 0)).y + RestOffsetY());
}

void DUVUCMenuPane::Layout() {
    int lineH = LineHeight();
    // Lines scrolled off get negative positions. Eight lines of 20 with scrollTop 40 run from -40
    // to 120, and adding scrollTop back gives the full 160.
    int y = -scrollTop;
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->GetKind() != KindMenuItem || !c->visible) continue;
        c->SetPos(TOVPoint(0, y));
        c->SetSize(TOVPoint(size.x, lineH));
        y += lineH;
    }
    int content = y + scrollTop;
    size.y = viewHeight > 0 && viewHeight < content ? viewHeight : content;
}

void DUVUCMenuPane::ScrollToCurrent() {
    int lineH = LineHeight();
    if (viewHeight > 0 && cur && cur->visible && cur->GetParent() == this) {
        int top = 0;
        for (DUVUCNode* c = firstChild; c && c != cur; c = c->next)
            top += c->GetKind() == KindMenuItem && c->visible ? lineH : 0;
        if (top < scrollTop) scrollTop = top;
        // Scrolls no further than needed: with lines of 20 and a view of 100, a line at 100 ends
        // at 120 and moves scrollTop from 0 to 20.
        if (top + lineH > scrollTop + viewHeight) scrollTop = top + lineH - viewHeight;
    }
    // Fewer lines or a higher view may leave scrollTop too large, so it is limited even without a
    // current item.
    int most = viewHeight > 0 ? ContentHeight() - viewHeight : 0;
    if (scrollTop > most) scrollTop = most;
    if (scrollTop < 0) scrollTop = 0;
    Layout();
}

DUVUCMenuPane* DUVUCMenuPane::GetActivePane() {
    DUVUCMenuPane* p = this;
    while (p->openSub)
        p = p->openSub;
    return p;
}

int DUVUCMenuPane::SelectCurItem() {
    DUVUCMenuPane* p = GetActivePane();
    if (!p->cur) return 0;
    if (p->cur->GetSubMenu()) {
        p->OpenSub(p->cur);
        return 1;
    }
    p->Choose(p->cur);
    return 1;
}

int DUVUCMenuPane::CloseSubMenu() {
    if (!openSub) return 0;
    // Deeper levels close first, so a sub-menu opened again later does not bring back its old
    // child.
    openSub->CloseSubMenu();
    openSub->visible = 0;
    openSub = nullptr;
    return 1;
}

void DUVUCMenuPane::OpenSub(DUVUCMenuItem* item) {
    DUVUCMenuPane* sub = item ? item->GetSubMenu() : nullptr;
    if (!sub || !item->IsSelectable()) return;
    CloseSubMenu();
    TOVPoint p(size.x / 3, LineHeight() / 2);
    sub->SetPos(p);
    // This first pass settles the current item and the size needed for placing; the pass after
    // placing works out the view for the final top.
    sub->CommitMenu();
    if (!sub->cur) return; // nothing in it to show
    // Beside its item, moved up and left as far as the screen needs; one higher than the screen starts at
    // its top and scrolls.
    TOVCanvas* c = GetCanvas();
    if (c) {
        TOVPoint base = item->ClientToScreen(TOVPoint(0, 0));
        base.y += RestOffsetY();
        int h = sub->ContentHeight();
        int w = sub->GetSize().x;
        // On a canvas 240 high with the item at 200, a sub-menu of 60 gets p.y -20 and starts at
        // 180. One of 300 would start at -60, so the next line sets p.y to -200 and it starts at
        // 0.
        if (base.y + p.y + h > c->GetHeight()) p.y = c->GetHeight() - h - base.y;
        if (base.y + p.y < 0) p.y = -base.y;
        if (base.x + p.x + w > c->GetWidth()) p.x = c->GetWidth() - w - base.x;
        sub->SetPos(p);
        sub->CommitMenu();
    }
    // Shown and linked before the observer is called, so the observer finds the sub-menu open.
    sub->visible = 1;
    openSub = sub;
    if (MenuPaneObserver* o = NearestObserver()) o->OnMenuEvent(item->id);
}

// A sub-menu without an observer uses that of the menu above. The walk ends at the first node that
// is neither pane nor item, so an unrelated menu further out is not told.
MenuPaneObserver* DUVUCMenuPane::NearestObserver() {
    for (DUVUCNode* a = this; a; a = a->GetParent()) {
        if (a->GetKind() == KindMenuPane && static_cast<DUVUCMenuPane*>(a)->menuObserver)
            return static_cast<DUVUCMenuPane*>(a)->menuObserver;
        if (a->GetKind() != KindMenuPane && a->GetKind() != KindMenuItem) break;
    }
    return nullptr;
}

void DUVUCMenuPane::Choose(DUVUCMenuItem* item) {
    if (!item || !item->IsSelectable() || !engine) return;
    int itemId = item->id;
    // The handlers called below may drop the item or the engine; these references keep both alive
    // until the calls are done, and the id was copied beforehand.
    engine->AddRef();
    item->AddRef();
    if (MenuPaneObserver* o = NearestObserver()) o->OnMenuItemChosen(itemId);
    engine->ReportCommand(itemId, 1, 0);
    item->Release();
    engine->Release();
}

void DUVUCMenuPane::MoveCur(int step) {
    // The shown, enabled items in order; the current one moves with wrap-around. No cap on their number:
    // a friends sub-menu grows by one item per friend.
    std::vector<DUVUCMenuItem*> items;
    int at = -1;
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->GetKind() != KindMenuItem || !static_cast<DUVUCMenuItem*>(c)->IsSelectable()) continue;
        if (c == cur) at = (int)items.size();
        items.push_back(static_cast<DUVUCMenuItem*>(c));
    }
    int n = (int)items.size();
    if (n == 0) return;
    // Adding n keeps the sum from going negative: of three items, up from 0 gives (0 - 1 + 3) % 3
    // = 2. Without a current item, down starts at the first and up at the last.
    int to = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    if (items[(std::size_t)to] == cur) return;
    cur = items[(std::size_t)to];
    ScrollToCurrent();
    if (MenuPaneObserver* o = NearestObserver()) o->OnMenuEvent(cur->id);
}

int DUVUCMenuPane::OnKey(int code) {
    if (!visible || !enabled) return 0;
    DUVUCMenuPane* p = GetActivePane();
    switch (code) {
    case KeyUp:
        p->MoveCur(-1);
        return 1;
    case KeyDown:
        p->MoveCur(1);
        return 1;
    case KeySelect:
    case KeyRight:
        // Right only opens a sub-menu; select also chooses an item that has none.
        if (p->cur && p->cur->GetSubMenu())
            p->OpenSub(p->cur);
        else if (code == KeySelect && p->cur)
            p->Choose(p->cur);
        return 1;
    case KeyLeft:
        if (p != this) {
            // The open pane's parent is its item, and that item's parent is the pane holding
            // openSub. Closing there goes back just one level; in the outer pane, left is used up
            // without effect.
            DUVUCNode* item = p->GetParent();
            DUVUCNode* owner = item ? item->GetParent() : nullptr;
            if (owner && owner->GetKind() == KindMenuPane) static_cast<DUVUCMenuPane*>(owner)->CloseSubMenu();
        }
        return 1;
    default:
        return 0;
    }
}

void DUVUCMenuPane::PointAt(DUVUCMenuItem* item) {
    if (!item || !item->IsSelectable()) return;
    // No scrolling is needed, as a pressed line is already in view.
    cur = item;
    if (item->GetSubMenu())
        OpenSub(item);
    else
        Choose(item);
}

void DUVUCMenuPane::DrawPane() {
    Paint();
    if (!visible) return;
    TOVCanvas* c = GetCanvas();
    if (firstChild && viewHeight > 0 && c) {
        // Only the lines in view: the others lie above or below the pane.
        TOVRect r = GetScreenRect();
        TOVRect old = c->GetClipRect();
        TOVRect clip = r.Intersect(old);
        if (!clip.IsEmpty()) {
            c->SetClipRect(clip);
            firstChild->Draw();
            DrawScrollMarks();
            c->SetClipRect(old);
        }
    } else if (firstChild) {
        firstChild->Draw();
    }
    // Drawn last and outside the clip, because an open sub-menu lies over the lines and may reach
    // beyond this pane.
    if (openSub) openSub->DrawPane();
}

void DUVUCMenuPane::DrawScrollMarks() {
    // Small triangles at the right edge where lines lie beyond the view.
    TOVCanvas* c = GetCanvas();
    if (!c || size.x < 8) return;
    TOVRect r = GetScreenRect();
    unsigned short mark = Colour565(0xFFFFFF);
    int cx = r.right - 4;
    for (int i = 0; i < 3; ++i) {
        if (scrollTop > 0) c->DrawHLine(cx - i, cx + i, r.top + 1 + i, mark);
        // size.y is the height in view: at scrollTop 40 with 100 in view of 160, 140 is less than
        // 160 and the lower mark shows.
        if (scrollTop + size.y < ContentHeight()) c->DrawHLine(cx - i, cx + i, r.bottom - 1 - i, mark);
    }
}

// Only this entry goes on to the siblings; an open sub-menu is drawn through DrawPane, which
// leaves them out.
void DUVUCMenuPane::Draw() {
    DrawPane();
    if (next) next->Draw();
}
