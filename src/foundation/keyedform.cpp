/*
 * Turns event 1 from a key into the end of the form: a close key starts CloseForm, a leave key
 * does not, and both then bring the soft keys back through SoftKeys().
 */
#include "keyedform.h"

KeyedForm::KeyedForm(DUVUWSEngine* engine, DUVUWSFrame* frame, const Keys& keys)
    : FormBase(engine, frame), keys(keys) {}

int KeyedForm::InitForm() {
    for (int id : keys.close)
        if (id) Watch(id);
    if (keys.leave) Watch(keys.leave);
    return 0;
}

int KeyedForm::IsCloseKey(int nodeId) const {
    for (int id : keys.close)
        if (id && id == nodeId) return 1;
    return 0;
}

int KeyedForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    // An id listed as both leave and close counts as leave.
    const int leaving = keys.leave && nodeId == keys.leave;
    if (!leaving && !IsCloseKey(nodeId)) return 1;
    if (!leaving) CloseForm(keys.closeMs);
    if (SoftKeysOwner* scene = SoftKeys()) scene->SlideInSoftKeys();
    return 1;
}
