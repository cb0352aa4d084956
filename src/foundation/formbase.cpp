/*
 * Gives forms default answers to the engine's calls, and node lookups that tolerate a missing
 * node. Watch and its typed variants look a node up and set who observes it; the setters use the
 * same lookup and do nothing when it yields NULL.
 */
#include "formbase.h"

#include "duvuceditbox.h"
#include "duvucmenupane.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"

FormBase::FormBase(DUVUWSEngine* engine, DUVUWSFrame* frame, int setBaseWord) : DUVUCForm(engine, frame) {
    if (setBaseWord) baseWord = 1;
}

void FormBase::Free() {
    DUVUCForm::Free();
}

void FormBase::Releasei() {
    // The form must have been made with new, and nothing may touch it after this call.
    delete this;
}

int FormBase::HandleFormMsg(unsigned long, unsigned long, unsigned long) {
    return 0;
}

int FormBase::InitForm() {
    return 0;
}

int FormBase::OnNodeEvent(int, int, int) {
    return 1;
}

DUVUCForm* FormBase::Build(DUVUWSEngine* engine, int frameIndex) {
    if (!engine) return nullptr;
    DUVUWSFrame* frame = engine->GetFrame(frameIndex);
    // A NULL from GetFrame stops here, so CreateNodeByFrame is only called with a frame that
    // exists.
    return frame ? engine->CreateNodeByFrame(frame, nullptr) : nullptr;
}

DUVUCNode* FormBase::Node(int nodeId) {
    return FindNode(nodeId);
}

DUVUCNode* FormBase::Watch(int nodeId) {
    DUVUCNode* n = FindNode(nodeId);
    if (n) n->SetObserver(static_cast<NodeObserver*>(this));
    return n;
}

namespace {
// The node as a T when it is of that kind, with its observer set; NULL when it is missing or of another kind.
template <class T, class Observer>
T* WatchKind(DUVUCNode* n, int kind, Observer* o) {
    // The kind has to be compared before the cast, because static_cast checks nothing at run time.
    // A node of another kind keeps the observer it had.
    if (!n || n->GetKind() != kind) return nullptr;
    T* typed = static_cast<T*>(n);
    typed->SetObserver(o);
    return typed;
}
} // namespace

DUVUCScrollBar* FormBase::WatchScrollBar(int nodeId, ScrollBarObserver* o) {
    return WatchKind<DUVUCScrollBar>(FindNode(nodeId), DUVUCNode::KindScrollBar, o);
}

DUVUCEditBox* FormBase::WatchEditBox(int nodeId, EditBoxObserver* o) {
    return WatchKind<DUVUCEditBox>(FindNode(nodeId), DUVUCNode::KindEditBox, o);
}

DUVUCMenuPane* FormBase::WatchMenuPane(int nodeId, MenuPaneObserver* o) {
    return WatchKind<DUVUCMenuPane>(FindNode(nodeId), DUVUCNode::KindMenuPane, o);
}

void FormBase::SetNodeVisible(int nodeId, int on) {
    if (DUVUCNode* n = FindNode(nodeId)) n->SetVisible(on);
}

void FormBase::SetNodeEnabled(int nodeId, int on) {
    if (DUVUCNode* n = FindNode(nodeId)) n->SetEnabled(on);
}

void FormBase::SetNodeText(int nodeId, const TOVString& text) {
    if (DUVUCNode* n = FindNode(nodeId)) n->SetText(text);
}
