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

DUVUCScrollBar* FormBase::WatchScrollBar(int nodeId, ScrollBarObserver* o) {
    DUVUCNode* n = FindNode(nodeId);
    if (!n || n->GetKind() != DUVUCNode::KindScrollBar) return nullptr;
    DUVUCScrollBar* bar = static_cast<DUVUCScrollBar*>(n);
    bar->SetObserver(o);
    return bar;
}

DUVUCEditBox* FormBase::WatchEditBox(int nodeId, EditBoxObserver* o) {
    DUVUCNode* n = FindNode(nodeId);
    if (!n || n->GetKind() != DUVUCNode::KindEditBox) return nullptr;
    DUVUCEditBox* box = static_cast<DUVUCEditBox*>(n);
    box->SetObserver(o);
    return box;
}

DUVUCMenuPane* FormBase::WatchMenuPane(int nodeId, MenuPaneObserver* o) {
    DUVUCNode* n = FindNode(nodeId);
    if (!n || n->GetKind() != DUVUCNode::KindMenuPane) return nullptr;
    DUVUCMenuPane* pane = static_cast<DUVUCMenuPane*>(n);
    pane->SetObserver(o);
    return pane;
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
