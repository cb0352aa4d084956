#pragma once
#include "formbase.h"

// What the small forms of one question share: one or two keys, each of which answers the form. The
// activated key runs the form's answer, then the form closes; a scene that gets the same key ids as
// commands carries out the rest. The form decides when its keys are watched (InitForm by default).
class ConfirmForm : public FormBase {
public:
    enum { kCloseMs = 200, kNoKey = -1 };

    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    DUVUCNode* yesKey; // NULL until watched, or when the package lacks it
    DUVUCNode* noKey;  // NULL also for a form of one key

protected:
    // noId kNoKey: the form has the one key only.
    ConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame, int yesId, int noId);
    ~ConfirmForm() override {}

    void WatchKeys();
    // What a key does before the form closes; nothing here.
    virtual void OnAnswer(int) {}

private:
    int yesId;
    int noId;
};
