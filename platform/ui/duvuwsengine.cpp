/*
 * Runs the forms of a UI package: loads the package and its fonts, builds node trees from its
 * frames, and passes updates, drawing and input to the open forms. Open forms are children of the
 * root node, and the engine holds a reference to each one it adds. Input goes to the topmost shown
 * form, where keys follow the focus and a press climbs the tree from the node it hit. Handlers may
 * close forms, so Update and HandleMsg hold references while they call them, and Update drops
 * closed forms at its end. CreateNodeByFrame needs an observer and a loaded package first.
 */
#include "duvuwsengine.h"

#include <cstddef>
#include <new>
#include <vector>

#include "duvucbutton.h"
#include "duvuceditbox.h"
#include "duvucform.h"
#include "duvuclabel.h"
#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "duvucpanel.h"
#include "duvucscrollbar.h"
#include "duvucwinframe.h"
#include "nodeobserver.h"
#include "tovcanvas.h"
#include "tovdebug.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovkeys.h"
#include "tovosutil.h"
#include "tovpath.h"
#include "tovstream.h"
#include "uwsengineobserver.h"

namespace {

// Only shown subtrees are walked, so a node here is shown when it is visible itself.
bool TakesFocus(DUVUCNode* c) {
    return c->enabled && (c->GetKind() == DUVUCNode::KindButton || c->GetKind() == DUVUCNode::KindEditBox);
}

// Gathers the nodes the arrow keys step through, in tree order. Menu panes are not entered,
// because RouteKey gives a pane its keys directly.
void CollectFocusables(DUVUCNode* n, std::vector<DUVUCNode*>* out) {
    for (DUVUCNode* c = n->firstChild; c; c = c->next) {
        if (!c->visible) continue;
        if (TakesFocus(c)) out->push_back(c);
        if (c->GetKind() != DUVUCNode::KindMenuPane) CollectFocusables(c, out);
    }
}

// The first node in tree order that holds the focus and is shown.
DUVUCNode* FindFocused(DUVUCNode* n) {
    for (DUVUCNode* c = n->firstChild; c; c = c->next) {
        if (!c->visible) continue;
        // TakesFocus is asked again, so a disabled button that still has its focused flag is
        // passed over.
        if (c->focused && (TakesFocus(c) || c->GetKind() == DUVUCNode::KindMenuPane)) return c;
        if (c->GetKind() == DUVUCNode::KindMenuPane) continue;
        if (DUVUCNode* d = FindFocused(c)) return d;
    }
    return nullptr;
}

DUVUCNode* FindKind(DUVUCNode* n, int kind) {
    for (DUVUCNode* c = n->firstChild; c; c = c->next) {
        if (!c->visible) continue;
        if (c->GetKind() == kind) return c;
        if (DUVUCNode* d = FindKind(c, kind)) return d;
    }
    return nullptr;
}

// Unlike FindKind this also finds hidden nodes, so the caller has to test whether the result is
// shown.
DUVUCNode* FindFlag(DUVUCNode* n, unsigned int flag) {
    for (DUVUCNode* c = n->firstChild; c; c = c->next) {
        if (c->GetFlags() & flag) return c;
        if (DUVUCNode* d = FindFlag(c, flag)) return d;
    }
    return nullptr;
}

// The deepest shown node under the point; later children are on top.
DUVUCNode* HitTest(DUVUCNode* n, const TOVPoint& p) {
    std::vector<DUVUCNode*> kids;
    for (DUVUCNode* c = n->firstChild; c; c = c->next)
        if (c->visible) kids.push_back(c);
    // Children are tried before their parent's own rectangle, so a child that reaches outside its
    // parent can still be hit. The node n itself is never returned: a press on the bare form gives
    // null.
    for (int i = (int)kids.size() - 1; i >= 0; --i) {
        if (DUVUCNode* d = HitTest(kids[i], p)) return d;
        if (kids[i]->InClient(p)) return kids[i];
    }
    return nullptr;
}

// Menu panes and menu items keep their focused flag, but the nodes below them are still visited.
void Unfocus(DUVUCNode* n) {
    for (DUVUCNode* c = n->firstChild; c; c = c->next) {
        if (c->GetKind() != DUVUCNode::KindMenuPane && c->GetKind() != DUVUCNode::KindMenuItem)
            c->focused = 0;
        Unfocus(c);
    }
}

} // namespace

DUVUWSEngine::DUVUWSEngine()
    : observer(nullptr), language(1), host(nullptr), canvas(nullptr), root(nullptr), fontCount(0),
      dragging(nullptr) {
    for (int i = 0; i < kMaxFonts; ++i) {
        fonts[i] = nullptr;
        fontKeys[i] = 0;
    }
}

// Forms, root and fonts are given up in Free, not here.
DUVUWSEngine::~DUVUWSEngine() {}

DUVUWSEngine* DUVUWSEngine::Create() {
    DUVUWSEngine* e = new (std::nothrow) DUVUWSEngine();
    if (!e) return nullptr;
    e->root = DUVUCNode::Create(e);
    if (!e->root) {
        delete e;
        return nullptr;
    }
    return e;
}

void DUVUWSEngine::CloseAllForms() {
    dragging = nullptr;
    // Later forms first: the Free of a form may still call into its scene, which may look at the main form.
    while (root) {
        DUVUCNode* last = root->GetLastChild();
        if (!last) break;
        // Unlinked first, so the form is out of the tree when the Release of the engine's
        // reference may free it.
        last->Remove();
        last->Release();
    }
}

// Forms go before the package, because nodes can hold pointers lent out by GetFont, GetImage or
// FindString.
void DUVUWSEngine::Free() {
    CloseAllForms();
    if (root) root->Release();
    root = nullptr;
    ClearPackage();
}

int DUVUWSEngine::ResetEngine(TOVEngine* h, int, int) {
    host = h;
    // A canvas that is already set is kept, even when another host engine comes.
    if (!canvas && h) canvas = h->GetCanvas();
    return 0;
}

// The engine owns one reference to each loaded font. Pointers from GetFrame and FindString are
// dead after this, since the package deletes what they lead to.
void DUVUWSEngine::ClearPackage() {
    for (int i = 0; i < fontCount; ++i) {
        if (fonts[i]) fonts[i]->Release();
        fonts[i] = nullptr;
        fontKeys[i] = 0;
    }
    fontCount = 0;
    package.Clear();
}

int DUVUWSEngine::LoadPackage(const TOVString& path) {
    TOVStream* s = TOVStream::Create(path, TOVStream::ModeRead);
    if (!s) {
        ClearPackage();
        char name[512];
        path.ToUtf8(name, sizeof name);
        TOVDebug::OutputA("UI package missing: ");
        TOVDebug::OutputA(name);
        TOVDebug::OutputA("\n");
        return UWPPackage::kMissing;
    }
    // The folder of the package, where its font files are.
    int cut = -1;
    // The last separator of either kind counts: "ui/main.uwp" gives cut = 2 and the folder "ui/",
    // with its slash, so a font name can be appended directly. Without a separator the folder is
    // empty.
    for (int i = 0; i < path.GetLength(); ++i)
        if (path.Text()[i] == '\\' || path.Text()[i] == '/') cut = i;
    TOVString folder = cut >= 0 ? path.Left(cut + 1) : TOVString();
    int r = LoadPackageBytes(s->GetBytes(), s->GetSize(), folder);
    // The bytes can go now, since Parse has copied texts and pixels out of them.
    s->Release();
    if (r != UWPPackage::kOk) {
        char name[512];
        path.ToUtf8(name, sizeof name);
        TOVDebug::OutputA("UI package damaged, nothing of it is used: ");
        TOVDebug::OutputA(name);
        TOVDebug::OutputA("\n");
    }
    return r;
}

int DUVUWSEngine::LoadPackageBytes(const unsigned char* data, int size, const TOVString& folder) {
    ClearPackage();
    if (package.Parse(data, size) != UWPPackage::kOk) return UWPPackage::kDamaged;
    // A definition takes a slot even when its font can't be used, so later fonts keep their index.
    // Definitions beyond kMaxFonts are ignored.
    for (int i = 0; i < package.GetFontCount() && fontCount < kMaxFonts; ++i) {
        const UWPPackage::FontDef* d = package.GetFontDef(i);
        // The name comes from the package: it may only name a file below the package's folder.
        if (!TOVPath::IsSafeRelative(d->file)) {
            TOVDebug::OutputA("UI package names a font outside its folder; the font is left out\n");
            fonts[fontCount] = nullptr;
            fontKeys[fontCount] = d->key;
            ++fontCount;
            continue;
        }
        TOVFont* f = TOVFont::Create();
        // Any result but 0 is a failure. The slot then holds null, which GetFont and GetFontByKey
        // pass on to their callers.
        if (f && f->LoadFmFile(folder + d->file) != 0) {
            f->Release();
            f = nullptr;
        }
        if (f) f->SetColor(TOVCanvas::FromRgb24(d->colour));
        fonts[fontCount] = f;
        fontKeys[fontCount] = d->key;
        ++fontCount;
    }
    return UWPPackage::kOk;
}

DUVUWSFrame* DUVUWSEngine::GetFrame(int index) {
    return package.GetFrame(index);
}

// Gives null for a kind it can't build or when memory runs out; CreateNodeByFrame then leaves out
// that node and everything below it. KindForm ends in the default case too, as only node 0 may be
// a form.
DUVUCNode* DUVUWSEngine::BuildNode(const DUVUWSFrame::NodeDef& def) {
    DUVUCNode* n = nullptr;
    switch (def.kind) {
    case DUVUCNode::KindButton:
        n = DUVUCButton::Create(this);
        break;
    case DUVUCNode::KindLabel:
        n = DUVUCLabel::Create(this);
        break;
    case DUVUCNode::KindPanel:
        n = DUVUCPanel::Create(this);
        break;
    case DUVUCNode::KindScrollBar:
        n = DUVUCScrollBar::Create(this);
        break;
    case DUVUCNode::KindEditBox:
        n = DUVUCEditBox::Create(this);
        break;
    case DUVUCNode::KindMenuPane:
        n = DUVUCMenuPane::Create(this);
        break;
    case DUVUCNode::KindMenuItem:
        n = DUVUCMenuItem::Create(this, def.id, TOVString());
        break;
    case DUVUCNode::KindImage:
    case DUVUCNode::KindPlain:
        n = DUVUCWinFrame::Create(this);
        break;
    default:
        return nullptr;
    }
    if (n) n->ApplyDef(def);
    return n;
}

DUVUCForm* DUVUWSEngine::CreateNodeByFrame(DUVUWSFrame* frame, DUVUCNode* parent) {
    // Only a frame of the package now loaded: a frame of an earlier package is gone, so it is found by
    // its address, never read.
    if (!frame || !observer || !root) return nullptr;
    bool known = false;
    for (int i = 0; i < package.GetFrameCount() && !known; ++i)
        known = package.GetFrame(i) == frame;
    if (!known) return nullptr;
    DUVUCForm* form = observer->CreateForm(frame);
    if (!form) return nullptr;
    if (form->GetParent() || form->next || form->firstChild) return form; // already built
    form->id = frame->GetTypeId();
    int n = frame->GetNodeCount();
    // Maps a frame index to the node made for it. The package reader refuses a frame without
    // nodes, so built[0] exists, and a parent's index is lower than its child's, so the parent has
    // been tried before.
    std::vector<DUVUCNode*> built((std::size_t)n, nullptr);
    built[0] = form;
    for (int i = 1; i < n; ++i) {
        const DUVUWSFrame::NodeDef* d = frame->GetNode(i);
        DUVUCNode* p = built[(std::size_t)d->parent];
        if (!p) continue; // below a node that could not be made
        DUVUCNode* node = BuildNode(*d);
        if (!node) continue;
        p->AddChild(node);
        built[(std::size_t)i] = node;
    }
    // Runs backwards, so a sub-menu, which has a higher index than the pane it hangs below, is
    // committed before that pane.
    for (int i = n - 1; i >= 1; --i) {
        if (!built[(std::size_t)i] || built[(std::size_t)i]->GetKind() != DUVUCNode::KindMenuPane) continue;
        DUVUCMenuPane* pane = static_cast<DUVUCMenuPane*>(built[(std::size_t)i]);
        // A sub-menu is shown only while it is open.
        if (pane->GetParent() && pane->GetParent()->GetKind() == DUVUCNode::KindMenuItem) pane->visible = 0;
        pane->CommitMenu();
    }
    // This reference stands for the place in the tree; CloseAllForms or ReleaseMovedOut gives it
    // back. If the form can't be added, the reference is dropped at once and InitForm is not run.
    form->AddRef();
    if (!(parent ? parent : root)->AddChild(form)) {
        form->Release();
        return form;
    }
    // Comes last, when the nodes exist and the form is in the tree, so InitForm can look them up.
    form->InitForm();
    return form;
}

int DUVUWSEngine::Now() const {
    return TOVOSUtil::GetTimer();
}

// Works on a copy of the list with a reference to each form, because a form's Update may open or
// close forms. A form opened during the round is first updated in the next one. The engine also
// holds itself, in case a form drops the last other reference.
int DUVUWSEngine::Update() {
    if (!root) return 0;
    AddRef();
    std::vector<DUVUCNode*> forms;
    forms.swap(spareForms); // an Update inside a form's Update finds none and makes its own
    forms.clear();
    for (DUVUCNode* c = root->firstChild; c; c = c->next) {
        c->AddRef();
        forms.push_back(c);
    }
    for (DUVUCNode* f : forms) {
        bool open = f->GetKind() != DUVUCNode::KindForm ||
                    static_cast<DUVUCForm*>(f)->state != DUVUCForm::StateClosed;
        // Skips a form that an earlier form's Update has taken out of the root.
        if (open && f->GetParent() == root) {
            f->UpdateFade();
            f->Update();
        }
    }
    for (DUVUCNode* f : forms)
        f->Release();
    // Emptied before it goes back, so spareForms keeps the storage but no old pointers.
    forms.clear();
    spareForms.swap(forms);
    ReleaseMovedOut();
    Release();
    return 0;
}

// The scan starts over after each removal: Release may free c, and the form's clean-up may change
// the list, so c->next can't be used any more.
void DUVUWSEngine::ReleaseMovedOut() {
    bool again = true;
    while (again && root) {
        again = false;
        for (DUVUCNode* c = root->firstChild; c; c = c->next) {
            if (c->GetKind() == DUVUCNode::KindForm &&
                static_cast<DUVUCForm*>(c)->state == DUVUCForm::StateClosed) {
                // The held scroll bar may belong to this form.
                dragging = nullptr;
                c->Remove();
                c->Release();
                again = true;
                break;
            }
        }
    }
}

void DUVUWSEngine::Render() {
    if (canvas && root && root->firstChild) root->firstChild->Draw();
}

// Later children cover earlier ones, so the last match is the topmost. A closing form does not
// count, and input then goes to the shown form beneath it.
DUVUCForm* DUVUWSEngine::GetTopForm() {
    DUVUCForm* top = nullptr;
    for (DUVUCNode* c = root ? root->firstChild : nullptr; c; c = c->next) {
        if (c->GetKind() != DUVUCNode::KindForm) continue;
        DUVUCForm* f = static_cast<DUVUCForm*>(c);
        if (f->state == DUVUCForm::StateShown && f->visible) top = f;
    }
    return top;
}

int DUVUWSEngine::HandleMsg(unsigned long msg, unsigned long param, unsigned long lparam) {
    DUVUCForm* form = GetTopForm();
    if (!form) return 0;
    // Handlers may close the form or let go of the engine, and both are still used after the
    // switch.
    AddRef();
    form->AddRef();
    switch (msg) {
    case KeyPress:
        RouteKey(form, (int)param);
        break;
    case CharInput: {
        DUVUCNode* f = FindFocused(form);
        if (f && f->GetKind() == DUVUCNode::KindEditBox) f->OnChar((int)(param & 0xFFFF));
        break;
    }
    case PointerDown:
    case PointerMove:
        RoutePointer(form, msg, param);
        break;
    case WheelScroll: {
        DUVUCNode* f = FindFocused(form);
        // With nothing focused, the first shown menu pane takes the wheel, as it takes the keys in
        // RouteKey. One wheel step acts as one up or down key.
        if (!f) f = FindKind(form, DUVUCNode::KindMenuPane);
        if (f && f->GetKind() == DUVUCNode::KindMenuPane) {
            if ((param & 0xFF) == WheelNext) f->OnKey(KeyDown);
            if ((param & 0xFF) == WheelPrevious) f->OnKey(KeyUp);
        }
        break;
    }
    default:
        break;
    }
    // Tested after the routing, because the input may have closed the form. A form that has only
    // begun to close still gets the message.
    if (form->state == DUVUCForm::StateShown || form->state == DUVUCForm::StateClosing)
        form->HandleFormMsg(msg, param, lparam);
    form->Release();
    Release();
    return 0;
}

// Soft keys are handled first and never reach the focused node. Next a menu pane takes the code,
// either the focused one or, when nothing has the focus, the first shown. Otherwise select goes to
// the focused node and the arrows move the focus.
void DUVUWSEngine::RouteKey(DUVUCForm* form, int code) {
    if (code == KeySoftLeft || code == KeySoftRight) {
        const int left = code == KeySoftLeft;
        DUVUCNode* soft = FindFlag(form, left ? DUVUWSFrame::FlagSoftLeft : DUVUWSFrame::FlagSoftRight);
        if (!soft) soft = form->FindNode(left ? 1002 : 1003);
        // A flagged node that is hidden or disabled makes the key do nothing, since the fallback
        // ids 1002 and 1003 are tried only when no node has the flag.
        if (soft && soft->enabled && soft->IsShownInForm()) ReportActivation(soft, 0);
        return;
    }
    DUVUCNode* focused = FindFocused(form);
    DUVUCNode* pane = focused && focused->GetKind() == DUVUCNode::KindMenuPane ? focused : nullptr;
    if (!focused) pane = FindKind(form, DUVUCNode::KindMenuPane);
    if (pane) {
        pane->OnKey(code);
        return;
    }
    if (!focused) return;
    if (code == KeySelect) {
        focused->OnKey(KeySelect);
        return;
    }
    if (code < KeyUp || code > KeyRight) return;
    // Left and right never move the focus out of an edit box; up and down do.
    if (focused->GetKind() == DUVUCNode::KindEditBox && (code == KeyLeft || code == KeyRight)) return;
    std::vector<DUVUCNode*> list;
    CollectFocusables(form, &list);
    int at = -1;
    for (int i = 0; i < (int)list.size(); ++i)
        if (list[(std::size_t)i] == focused) at = i;
    if (at < 0 || list.size() < 2) return;
    int step = (code == KeyUp || code == KeyLeft) ? -1 : 1;
    // Adding the size keeps the sum from going negative: with 3 nodes, a step back from 0 gives (0
    // - 1 + 3) % 3 = 2, the last one.
    int to = (at + step + (int)list.size()) % (int)list.size();
    focused->SetFocused(0);
    list[(std::size_t)to]->SetFocused(1);
}

void DUVUWSEngine::RoutePointer(DUVUCForm* form, unsigned long msg, unsigned long param) {
    // x is in the low 16 bits and y in the next 16: 0x00280064 means x 100, y 40.
    TOVPoint p((int)(param & 0xFFFF), (int)((param >> 16) & 0xFFFF));
    if (msg == PointerMove) {
        // A scroll bar held in a form that is no longer the top one gets no moves.
        if (dragging && dragging->GetForm() == form) dragging->OnPointerMove(p);
        return;
    }
    dragging = nullptr;
    DUVUCNode* hit = HitTest(form, p);
    // Climbs from the hit node up to and including the form, until a node takes the press. Each
    // focusable node on the way takes the focus from the one before, so the last one reached keeps
    // it.
    for (DUVUCNode* n = hit; n && n != form->GetParent(); n = n->GetParent()) {
        if (n->IsFocusable()) {
            Unfocus(form);
            n->SetFocused(1);
        }
        if (n->OnPointerDown(p)) {
            if (n->GetKind() == DUVUCNode::KindScrollBar) dragging = n;
            break;
        }
    }
}

void DUVUWSEngine::ReportActivation(DUVUCNode* node, int param) {
    if (!node) return;
    AddRef();
    node->AddRef();
    // The id is copied and both references are held, because the node's observer may close the
    // form before the scene is told.
    int nodeId = node->id;
    if (node->observer) node->observer->OnNodeEvent(nodeId, 1, param);
    if (observer) observer->OnCommand(nodeId, 1, param);
    node->Release();
    Release();
}

void DUVUWSEngine::ReportCommand(int commandId, int event, int param) {
    if (observer) observer->OnCommand(commandId, event, param);
}

TOVString DUVUWSEngine::GetString(int number) {
    const TOVString* t = FindString(number);
    return t ? *t : TOVString();
}

const TOVString* DUVUWSEngine::FindString(int number) const {
    const TOVString* t = package.FindText(language, number);
    return t ? t : package.FindText(1, number);
}

unsigned long DUVUWSEngine::ConvertColor(unsigned long rgb) {
    return TOVCanvas::FromRgb24(rgb);
}

TOVImage* DUVUWSEngine::GetImage(unsigned int key) {
    return package.GetImage(key);
}

TOVFont* DUVUWSEngine::GetFont(int index) {
    return index >= 0 && index < fontCount ? fonts[index] : nullptr;
}

TOVFont* DUVUWSEngine::GetFontByKey(unsigned int key) {
    // The first slot with the key decides, even when its font is null.
    for (int i = 0; i < fontCount; ++i)
        if (fontKeys[i] == key) return fonts[i];
    return nullptr;
}
