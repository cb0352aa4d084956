#include "duvucmenupane.h"

#include <cstddef>
#include <new>
#include <vector>

#include "duvucmenuitem.h"
#include "duvuwsengine.h"
#include "menupaneobserver.h"
#include "tovcanvas.h"

DUVUCMenuPane::DUVUCMenuPane(DUVUWSEngine* engine)
    : DUVUCWin(engine, KindMenuPane), menuObserver(nullptr), cur(nullptr), openSub(nullptr) {}

DUVUCMenuPane* DUVUCMenuPane::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCMenuPane(engine);
}

void DUVUCMenuPane::ApplyDef(const DUVUWSFrame::NodeDef& def) {
    DUVUCWin::ApplyDef(def);
}

void DUVUCMenuPane::Free() {
    cur = nullptr;
    openSub = nullptr;
    DUVUCWin::Free();
}

DUVUCMenuItem* DUVUCMenuPane::FindMenuItem(int wanted) {
    DUVUCNode* n = FindNode(wanted);
    return n && n->GetKind() == KindMenuItem ? static_cast<DUVUCMenuItem*>(n) : nullptr;
}

DUVUCMenuItem* DUVUCMenuPane::AppendMenuItem(int itemId, const TOVString& caption) {
    DUVUCMenuItem* item = DUVUCMenuItem::Create(engine, itemId, caption);
    if (!item) return nullptr;
    item->SetSize(TOVPoint(size.x, LineHeight()));
    AddChild(item);
    return item;
}

int DUVUCMenuPane::SetCurItem(int index, int) {
    int k = 0;
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->GetKind() != KindMenuItem || !c->visible) continue;
        if (k++ == index) {
            cur = static_cast<DUVUCMenuItem*>(c);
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
            pane->cur = item;
            return 1;
        }
    }
    return 0;
}

int DUVUCMenuPane::CommitMenu() {
    int lineH = LineHeight();
    int y = 0;
    int any = 0;
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->GetKind() != KindMenuItem) continue;
        DUVUCMenuItem* item = static_cast<DUVUCMenuItem*>(c);
        if (item->visible) {
            item->SetPos(TOVPoint(0, y));
            item->SetSize(TOVPoint(size.x, lineH));
            y += lineH;
            any = 1;
        }
        if (DUVUCMenuPane* sub = item->GetSubMenu()) {
            sub->CommitMenu();
            sub->SetPos(TOVPoint(size.x / 3, lineH / 2));
        }
    }
    size.y = y;
    // The current item must be one that can be shown.
    if (cur && (!cur->visible || cur->GetParent() != this)) cur = nullptr;
    if (!cur && any) MoveCur(1);
    if (openSub && (!openSub->GetParent() || !openSub->GetParent()->visible)) CloseSubMenu();
    return 1;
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
    openSub->CloseSubMenu();
    openSub->visible = 0;
    openSub = nullptr;
    return 1;
}

void DUVUCMenuPane::OpenSub(DUVUCMenuItem* item) {
    DUVUCMenuPane* sub = item ? item->GetSubMenu() : nullptr;
    if (!sub || !item->IsSelectable()) return;
    CloseSubMenu();
    sub->CommitMenu();
    if (!sub->cur) return; // nothing in it to show
    // Keep the sub-menu on the screen.
    TOVCanvas* c = GetCanvas();
    if (c) {
        TOVRect r = sub->GetScreenRect();
        TOVPoint p = sub->GetPos();
        if (r.bottom >= c->GetHeight()) p.y -= r.bottom - c->GetHeight() + 1;
        if (r.right >= c->GetWidth()) p.x -= r.right - c->GetWidth() + 1;
        sub->SetPos(p);
    }
    sub->visible = 1;
    openSub = sub;
    if (MenuPaneObserver* o = NearestObserver()) o->OnMenuEvent(item->id);
}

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
    int to = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    if (items[(std::size_t)to] == cur) return;
    cur = items[(std::size_t)to];
    if (MenuPaneObserver* o = NearestObserver()) o->OnMenuEvent(cur->id);
}

int DUVUCMenuPane::OnKey(int code) {
    if (!visible || !enabled) return 0;
    DUVUCMenuPane* p = GetActivePane();
    switch (code) {
    case 4:
        p->MoveCur(-1);
        return 1;
    case 5:
        p->MoveCur(1);
        return 1;
    case 1:
    case 7:
        if (p->cur && p->cur->GetSubMenu())
            p->OpenSub(p->cur);
        else if (code == 1 && p->cur)
            p->Choose(p->cur);
        return 1;
    case 6:
        if (p != this) {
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
    cur = item;
    if (item->GetSubMenu())
        OpenSub(item);
    else
        Choose(item);
}

void DUVUCMenuPane::DrawPane() {
    Paint();
    if (!visible) return;
    if (firstChild) firstChild->Draw();
    if (openSub) openSub->DrawPane();
}

void DUVUCMenuPane::Draw() {
    DrawPane();
    if (next) next->Draw();
}
