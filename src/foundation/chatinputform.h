#pragma once
#include "editboxobserver.h"
#include "formbase.h"

class DUVUCEditBox;
class SoftKeysOwner;

// A form that takes one typed chat line: a send key, a cancel key and an edit box that has the focus at
// once. What counts as a line to send and where it goes is the scene form's own.
class ChatInputForm : public FormBase, public EditBoxObserver {
public:
    void Free() override;
    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnEditEvent(int, int) override { return 0; }
    int OnTextChanged(int) override { return 0; }

    DUVUCNode* sendKey; // NULL when the package lacks it
    DUVUCNode* cancelKey;
    DUVUCEditBox* editBox;

protected:
    ChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame, int sendId, int cancelId, int editId, int closeMs);
    ~ChatInputForm() override {}

    virtual void SendLine(const TOVString& text) = 0; // on the send key, before the form closes
    virtual SoftKeysOwner* SoftKeys() = 0;            // gets its soft keys back when the form goes

private:
    const int sendId;
    const int cancelId;
    const int editId;
    const int closeMs;
};
