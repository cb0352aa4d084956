/*
 * Keeps a tree of screen nodes as first-child and next-sibling links, and moves, draws and
 * searches it. Sibling order is also drawing order, so a later sibling lies over an earlier one.
 * Update advances the slides by the engine's clock, and Draw paints from the positions this
 * leaves; since positions are relative, a moving parent carries its children along. Linking in
 * refuses a node that already has a parent, and Remove clears that link, so a node must be taken
 * out of one place before it can go to another.
 */
#include "duvucnode.h"

#include <cstddef>
#include <new>
#include <vector>

#include "duvucform.h"
#include "duvuwsengine.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"

// A fresh plain node is visible and enabled yet paints nothing, as it has no colours, image key or
// text until ApplyDef or the setters supply them.
DUVUCNode::DUVUCNode(DUVUWSEngine* e, int k)
    : next(nullptr), firstChild(nullptr), tag(0), id(0), visible(1), enabled(1), focused(0),
      observer(nullptr), parent(nullptr), engine(e), kind(k), moving(0), moveStart(0), moveMs(0),
      fadeFactor(256), bg(DUVUWSFrame::kNoColour), fg(DUVUWSFrame::kNoColour), border(DUVUWSFrame::kNoColour),
      focusColour(DUVUWSFrame::kNoColour), imageKey(0), fontIndex(0), font(nullptr), hasText(0), textNo(0),
      textMode(0), flags(0) {
    extra[0] = extra[1] = extra[2] = extra[3] = 0;
}

DUVUCNode* DUVUCNode::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCNode(engine, KindPlain);
}

void DUVUCNode::Free() {
    ReleaseAllChild();
}

// Advances this node's own slide only: unlike Update it leaves the children alone, and it returns
// 1 in the step that ends the slide.
int DUVUCNode::UpdateFade() {
    return StepMove();
}

int DUVUCNode::AddPre(DUVUCNode* n) {
    if (!n || n == this || n->parent || !parent) return 0;
    n->parent = parent;
    if (parent->firstChild == this) {
        n->next = this;
        parent->firstChild = n;
        return 1;
    }
    // Siblings link forwards only, so the predecessor has to be found by walking from the parent's
    // first child.
    DUVUCNode* p = parent->firstChild;
    while (p && p->next != this)
        p = p->next;
    if (!p) return 0;
    n->next = this;
    p->next = n;
    return 1;
}

// The slot is a reference to the link itself, so one routine serves both a sibling's next and a
// parent's firstChild. The old link is copied into n before it is overwritten, or the rest of the
// list would be lost.
int DUVUCNode::TakeAt(DUVUCNode* n, DUVUCNode* p, DUVUCNode*& slot) {
    if (!CanTake(n)) return 0;
    n->parent = p;
    n->next = slot;
    slot = n;
    return 1;
}

int DUVUCNode::AddNext(DUVUCNode* n) {
    return TakeAt(n, parent, next);
}

int DUVUCNode::AddLast(DUVUCNode* n) {
    DUVUCNode* last = this;
    while (last->next)
        last = last->next;
    return last->AddNext(n);
}

int DUVUCNode::AddChild(DUVUCNode* n) {
    // Tested here as well as in TakeAt: further down n is compared with the last child and not
    // with this node, so a root could otherwise become its own child.
    if (!CanTake(n)) return 0;
    if (!firstChild) return TakeAt(n, this, firstChild);
    return firstChild->AddLast(n);
}

int DUVUCNode::AddChildFirst(DUVUCNode* n) {
    return TakeAt(n, this, firstChild);
}

// Unlinks without releasing, so the caller now holds the tree's reference. Both links are cleared
// because CanTake refuses a node that still has either.
int DUVUCNode::Remove() {
    if (!parent) return 0;
    if (parent->firstChild == this) {
        parent->firstChild = next;
    } else {
        DUVUCNode* p = parent->firstChild;
        while (p && p->next != this)
            p = p->next;
        if (!p) return 0;
        p->next = next;
    }
    parent = nullptr;
    next = nullptr;
    return 1;
}

int DUVUCNode::MoveToFront() {
    DUVUCNode* p = parent;
    // Already last counts as success; only a node without a parent gives 0.
    if (!p || !next) return p != nullptr;
    Remove();
    return p->AddChild(this);
}

int DUVUCNode::MoveToBackground() {
    DUVUCNode* p = parent;
    if (!p || p->firstChild == this) return p != nullptr;
    Remove();
    return p->AddChildFirst(this);
}

void DUVUCNode::ReleaseAllChild() {
    while (firstChild) {
        DUVUCNode* c = firstChild;
        // The list moves on before the release, since c may be deleted by it. A child that someone
        // else still holds survives with no links into this tree.
        firstChild = c->next;
        c->parent = nullptr;
        c->next = nullptr;
        c->Release();
    }
}

void DUVUCNode::ReleaseAll() {
    DUVUCNode* n = next;
    // Cutting the tail off first means the later Remove joins the predecessor to nothing instead
    // of to a released sibling.
    next = nullptr;
    while (n) {
        DUVUCNode* after = n->next;
        n->next = nullptr;
        n->parent = nullptr;
        n->Release();
        n = after;
    }
    if (parent) Remove();
    Release();
}

TOVPoint DUVUCNode::ClientToScreen(const TOVPoint& p) {
    TOVPoint r(p.x + pos.x, p.y + pos.y);
    for (DUVUCNode* a = parent; a; a = a->parent) {
        r.x += a->pos.x;
        r.y += a->pos.y;
    }
    return r;
}

namespace {
// Clears the focus flag through the whole subtree. Menu panes and items keep theirs, but their
// descendants are still visited.
void DropFocus(DUVUCNode* n, DUVUCNode* keep) {
    for (DUVUCNode* c = n->GetFirstChild(); c; c = c->GetNext()) {
        int menu = c->GetKind() == DUVUCNode::KindMenuPane || c->GetKind() == DUVUCNode::KindMenuItem;
        if (c != keep && !menu) c->focused = 0;
        DropFocus(c, keep);
    }
}
} // namespace

void DUVUCNode::SetFocused(int on) {
    focused = on ? 1 : 0;
    // Clearing a focus, or focusing a menu or a form, leaves the other nodes as they are.
    if (!focused || kind == KindMenuPane || kind == KindMenuItem || kind == KindForm) return;
    if (DUVUCNode* form = GetForm()) DropFocus(form, this);
}

void DUVUCNode::SetPos(const TOVPoint& p) {
    pos = tgtPos = p;
    moving = 0;
}

// A slide starts from where the node is now, so a new target given in mid-slide causes no jump. A
// duration of zero or less places the node at once.
void DUVUCNode::SetPosEx(const TOVPoint& target, int ms) {
    tgtPos = target;
    if (ms <= 0) {
        pos = target;
        moving = 0;
        return;
    }
    moveFrom = pos;
    moveStart = engine ? engine->Now() : 0;
    moveMs = ms;
    moving = 1;
}

int DUVUCNode::StepMove() {
    if (!moving) return 0;
    // Without an engine there is no clock, so the elapsed time is taken as the full duration and
    // the slide ends in this step.
    int t = (engine ? engine->Now() : moveStart + moveMs) - moveStart;
    if (t < 0) t = 0;
    if (t >= moveMs) {
        pos = tgtPos;
        moving = 0;
        return 1;
    }
    // Linear between start and target: from 0 to 100 over 200 ms, 50 ms in, gives 100 * 50 / 200 =
    // 25. The product is taken in 64 bits so that a long distance and time cannot overflow.
    pos.x = moveFrom.x + (int)((long long)(tgtPos.x - moveFrom.x) * t / moveMs);
    pos.y = moveFrom.y + (int)((long long)(tgtPos.y - moveFrom.y) * t / moveMs);
    return 0;
}

TOVCanvas* DUVUCNode::GetCanvas() {
    return engine ? engine->GetCanvas() : nullptr;
}

// A hidden node also hides its children, but the siblings after it are still drawn.
void DUVUCNode::Draw() {
    Paint();
    if (firstChild && visible) firstChild->Draw();
    if (next) next->Draw();
}

void DUVUCNode::DrawEx(int withSiblings) {
    Paint();
    if (firstChild && visible) firstChild->Draw();
    if (withSiblings && next) next->Draw();
}

unsigned short DUVUCNode::Colour565(unsigned int rgb) const {
    return TOVCanvas::FromRgb24(rgb);
}

// Back to front: fill, image, caption, then the border, which therefore stays visible over the
// image.
void DUVUCNode::Paint() {
    TOVCanvas* c = GetCanvas();
    if (!visible || !c) return;
    TOVRect r = GetScreenRect();
    if (bg != DUVUWSFrame::kNoColour && size.x > 0 && size.y > 0) c->FillRect(r, Colour565(bg));
    if (imageKey && engine) {
        if (TOVImage* img = engine->GetImage(imageKey)) img->Draw(c, r.left, r.top, 0, nullptr);
    }
    DrawCaption(r, extra[0], fg);
    if (border != DUVUWSFrame::kNoColour && size.x > 0 && size.y > 0) c->DrawRect(r, Colour565(border));
}

void DUVUCNode::DrawCaption(const TOVRect& r, int align, unsigned int colour) {
    TOVCanvas* c = GetCanvas();
    TOVFont* f = GetFont();
    if (!c || !f || (!hasText && !textNo)) return;
    const TOVString* caption = FindText();
    if (!caption || caption->GetLength() == 0) return;
    const TOVString& t = *caption;
    // The font's colour and the canvas's clip are changed only for this caption and put back
    // afterwards, as other nodes draw with them too.
    unsigned long old = f->GetColor();
    if (colour != DUVUWSFrame::kNoColour) f->SetColor(Colour565(colour));
    TOVRect oldClip = c->GetClipRect();
    TOVRect clip = r.Intersect(oldClip);
    int w = r.right - r.left + 1;
    int h = r.bottom - r.top + 1;
    if (!clip.IsEmpty()) {
        c->SetClipRect(clip);
        if (textMode == 2) {
            // The whole message: words wrapped over as many lines as the node holds.
            int lineH = f->GetLineHeight();
            if (lineH <= 0) lineH = 12;
            int y = r.top;
            int len = t.GetLength();
            const unsigned short* u = t.Text();
            int start = 0;
            while (start < len && y <= r.bottom) {
                // Widths add up unit by unit: one pass finds the end of the line.
                int end = start, run = 0, lastBreak = -1;
                while (end < len && u[end] != '\n') {
                    int cw = f->GetTextExtent(t.Mid(end, 1)).x;
                    // The first unit of a line is accepted even when it is wider than the node;
                    // otherwise the line would be empty and the loop would never advance.
                    if (run + cw > w && end > start) break;
                    if (u[end] == ' ') lastBreak = end;
                    run += cw;
                    ++end;
                }
                // Goes back to the last space only when the width ended the line. With units 10
                // wide and w = 40, "ab cd" stops before d, returns to the space at 2, and draws
                // "ab", then "cd".
                if (end < len && u[end] != '\n' && lastBreak > start) end = lastBreak;
                f->TextOut(c, t.Mid(start, end - start), r.left, y);
                start = end;
                // Drops the spaces at the break and at most one newline, so two newlines in a row
                // still leave a blank line.
                while (start < len && (u[start] == ' ' || u[start] == '\n')) {
                    if (u[start++] == '\n') break;
                }
                y += lineH;
            }
        } else {
            TOVPoint e = f->GetTextExtent(t);
            int x = r.left;
            // The edges are inclusive: for left 10, right 109 and a text 40 wide, w is 100, and x
            // becomes 40 when centred or 70 when right-aligned.
            if (align == 1) x = r.left + (w - e.x) / 2;
            if (align == 2) x = r.right + 1 - e.x;
            int y = r.top + (h - e.y) / 2;
            f->TextOut(c, t, x, y);
        }
        c->SetClipRect(oldClip);
    }
    f->SetColor(old);
}

int DUVUCNode::UpdateTree() {
    for (DUVUCNode* n = this; n; n = n->next)
        n->Update();
    return 0;
}

int DUVUCNode::Update() {
    StepMove();
    for (DUVUCNode* c = firstChild; c; c = c->next)
        c->Update();
    return 0;
}

int DUVUCNode::HandleFormMsg(unsigned long, unsigned long, unsigned long) {
    return 0;
}

int DUVUCNode::SendMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) {
    DUVUCNode* f = GetForm();
    return f ? f->HandleFormMsg(msg, wparam, lparam) : 0;
}

// Reaches this node and the siblings after it, not those before; call it on the first child to
// reach the whole list. The answers are dropped.
int DUVUCNode::BrotherCastMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) {
    for (DUVUCNode* n = this; n; n = n->next)
        n->HandleFormMsg(msg, wparam, lparam);
    return 0;
}

int DUVUCNode::InClient(const TOVPoint& screen) {
    TOVRect r = GetScreenRect();
    return size.x > 0 && size.y > 0 && screen.x >= r.left && screen.x <= r.right && screen.y >= r.top &&
           screen.y <= r.bottom;
}

TOVPoint DUVUCNode::ClientPos(const TOVPoint& screen) {
    TOVPoint origin = ClientToScreen(TOVPoint(0, 0));
    return TOVPoint(screen.x - origin.x, screen.y - origin.y);
}

namespace {
// From the engine's root the scenes look for open forms: the topmost first, and never one that is closing
// (it only slides out before it goes), so a form opened again is found and not the one going away.
DUVUCNode* FindInOpenForms(DUVUCNode* root, int wanted) {
    std::vector<DUVUCNode*> open;
    for (DUVUCNode* c = root->GetFirstChild(); c; c = c->GetNext()) {
        if (c->GetKind() == DUVUCNode::KindForm) {
            int state = static_cast<DUVUCForm*>(c)->state;
            if (state == DUVUCForm::StateClosing || state == DUVUCForm::StateClosed) continue;
        }
        open.push_back(c);
    }
    // Ids of the top-level nodes themselves are tried before anything inside them, so a form wins
    // over a nested node with the same id.
    for (std::size_t i = open.size(); i-- > 0;)
        if (open[i]->id == wanted) return open[i];
    for (std::size_t i = open.size(); i-- > 0;)
        if (DUVUCNode* d = open[i]->FindNode(wanted)) return d;
    return nullptr;
}
} // namespace

// Depth first: a child's whole subtree is searched before its next sibling, which decides the
// match when ids repeat.
DUVUCNode* DUVUCNode::FindNode(int wanted) {
    if (engine && !parent && engine->GetRootNode() == this) return FindInOpenForms(this, wanted);
    for (DUVUCNode* c = firstChild; c; c = c->next) {
        if (c->id == wanted) return c;
        if (DUVUCNode* d = c->FindNode(wanted)) return d;
    }
    return nullptr;
}

int DUVUCNode::ApplyLayout() {
    return 0;
}

int DUVUCNode::MoveIn(int, int) {
    SetPosEx(initPos, 200);
    return 1;
}

int DUVUCNode::MoveOut(int, int) {
    // Far enough down that no part of the node is left on the screen, measured from where the parents come
    // to rest: a form still sliding in would otherwise send the node to its top.
    TOVCanvas* c = GetCanvas();
    int screenH = c ? c->GetHeight() : 300;
    int baseY = 0;
    for (DUVUCNode* a = parent; a; a = a->parent)
        baseY += a->tgtPos.y;
    // The target is relative to the parents: with a screen 300 high and a parent resting at 40, y
    // = 260 puts the top at 300, just below the last row.
    SetPosEx(TOVPoint(initPos.x, screenH - baseY), 200);
    return 1;
}

int DUVUCNode::ShowForm(int, DUVUCNode*) {
    return 0;
}
int DUVUCNode::CloseForm(int) {
    return 0;
}

int DUVUCNode::OnKey(int) {
    return 0;
}
int DUVUCNode::OnChar(int) {
    return 0;
}
int DUVUCNode::OnPointerDown(const TOVPoint&) {
    return 0;
}
int DUVUCNode::OnPointerMove(const TOVPoint&) {
    return 0;
}

DUVUCNode* DUVUCNode::GetLastChild() const {
    DUVUCNode* c = firstChild;
    while (c && c->next)
        c = c->next;
    return c;
}

DUVUCNode* DUVUCNode::GetForm() {
    for (DUVUCNode* n = this; n; n = n->parent)
        if (n->kind == KindForm) return n;
    return nullptr;
}

// The form's own visibility counts, but nothing above it does. Outside a form the walk goes up to
// the root.
int DUVUCNode::IsShownInForm() {
    for (DUVUCNode* n = this; n; n = n->parent) {
        if (!n->visible) return 0;
        if (n->kind == KindForm) return 1;
    }
    return 1;
}

// The right and bottom edges belong to the node: x 5 and width 10 give 5 to 14. A zero size gives
// a right edge left of the left one.
TOVRect DUVUCNode::GetScreenRect() {
    TOVPoint p = ClientToScreen(TOVPoint(0, 0));
    return TOVRect(p.x, p.y, p.x + size.x - 1, p.y + size.y - 1);
}

void DUVUCNode::SetText(const TOVString& t) {
    if (hasText && text == t) return; // labels are set every frame: an unchanged text costs nothing
    text = t;
    // Set for an empty text too, so that setting one hides the package's caption instead of
    // bringing it back.
    hasText = 1;
}

TOVString DUVUCNode::GetText() {
    const TOVString* t = FindText();
    return t ? *t : TOVString();
}

// The pointer leads to the node's own text or the engine's string, so it should not be kept across
// a change of text.
const TOVString* DUVUCNode::FindText() const {
    if (hasText) return &text;
    return textNo && engine ? engine->FindString(textNo) : nullptr;
}

void DUVUCNode::SetTextNumber(int n) {
    textNo = n;
    // Must be cleared, because a text set at run time would otherwise still win over the number.
    hasText = 0;
    text = TOVString();
}

void DUVUCNode::SetColor(unsigned long rgb) {
    fg = (unsigned int)(rgb & 0xFFFFFF);
    if (!hasText && !textNo) bg = fg;
}

void DUVUCNode::SetTextColor(unsigned long rgb) {
    fg = (unsigned int)(rgb & 0xFFFFFF);
}

void DUVUCNode::SetBackColor(unsigned long rgb) {
    bg = (unsigned int)(rgb & 0xFFFFFF);
}

TOVFont* DUVUCNode::GetFont() {
    if (font) return font;
    if (!engine) return nullptr;
    TOVFont* f = engine->GetFont(fontIndex);
    return f ? f : engine->GetFont(0);
}

void DUVUCNode::ApplyDef(const DUVUWSFrame::NodeDef& d) {
    id = d.id;
    pos = initPos = endPos = tgtPos = TOVPoint(d.x, d.y);
    size = TOVPoint(d.w, d.h);
    textNo = d.textNo;
    // An empty caption is not set, which leaves the text number in effect.
    if (d.caption.GetLength() > 0) SetText(d.caption);
    bg = d.bg;
    fg = d.fg;
    border = d.border;
    focusColour = d.focus;
    imageKey = d.imageKey;
    fontIndex = d.font;
    flags = d.flags;
    visible = (d.flags & DUVUWSFrame::FlagHidden) ? 0 : 1;
    enabled = (d.flags & DUVUWSFrame::FlagDisabled) ? 0 : 1;
    focused = (d.flags & DUVUWSFrame::FlagFocused) ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        extra[i] = d.extra[i];
    if (kind == KindLabel) textMode = d.extra[1];
}
