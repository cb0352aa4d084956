/*
 * Watches one or two keys and answers the activation of either with OnAnswer, then closes the
 * form.
 */
#include "confirmform.h"

ConfirmForm::ConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame, int yesId_, int noId_)
    : FormBase(engine, frame), yesKey(nullptr), noKey(nullptr), yesId(yesId_), noId(noId_) {}

int ConfirmForm::InitForm() {
    WatchKeys();
    return 0;
}

void ConfirmForm::WatchKeys() {
    yesKey = Watch(yesId);
    if (noId != kNoKey) noKey = Watch(noId);
}

int ConfirmForm::OnNodeEvent(int nodeId, int event, int) {
    // The kNoKey test keeps a node id of -1 from passing as the second key.
    if (event != 1 || (nodeId != yesId && (noId == kNoKey || nodeId != noId))) return 1;
    OnAnswer(nodeId);
    CloseForm(kCloseMs);
    return 1;
}
