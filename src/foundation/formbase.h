#pragma once
#include "duvucform.h"
#include "nodeobserver.h"

class DUVUCEditBox;
class DUVUCMenuPane;
class DUVUCScrollBar;
class DUVUWSEngine;
class DUVUWSFrame;
class EditBoxObserver;
class MenuPaneObserver;
class ScrollBarObserver;

// What every form of the module has in common: the form base and the node observer, in that order, the
// releases, the results of the operations every form overrides, and lookups that skip a node the package
// lacks or that is of another kind (a damaged package must not crash a form).
class FormBase : public DUVUCForm, public NodeObserver {
public:
    void Free() override;
    void Releasei() override;
    ~FormBase() override {}
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    // The form of a package frame, built by the engine (its CreateForm and InitForm run inside); NULL
    // when the package has no such frame or no form was made for it. The caller owns one reference.
    static DUVUCForm* Build(DUVUWSEngine* engine, int frameIndex);

protected:
    // setBaseWord: every form sets the base word to 1, except one that leaves the library's value.
    FormBase(DUVUWSEngine* engine, DUVUWSFrame* frame, int setBaseWord = 1);

    DUVUCNode* Node(int id);  // NULL when the package lacks it
    DUVUCNode* Watch(int id); // the node with this form as its observer
    DUVUCScrollBar* WatchScrollBar(int id, ScrollBarObserver* o);
    DUVUCEditBox* WatchEditBox(int id, EditBoxObserver* o);
    DUVUCMenuPane* WatchMenuPane(int id, MenuPaneObserver* o);
    void SetNodeVisible(int id, int on);
    void SetNodeEnabled(int id, int on);
    void SetNodeText(int id, const TOVString& text);
};
