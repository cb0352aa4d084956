/*
 * Takes one chat line: InitForm finds the keys and the edit box, OnNodeEvent passes the typed text
 * to SendLine and closes the form, and Free slides the scene's soft keys back in.
 */
#include "chatinputform.h"

#include "duvuceditbox.h"
#include "softkeysowner.h"

ChatInputForm::ChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame, int sendId, int cancelId, int editId,
                             int closeMs)
    : FormBase(engine, frame), sendKey(nullptr), cancelKey(nullptr), editBox(nullptr), sendId(sendId),
      cancelId(cancelId), editId(editId), closeMs(closeMs) {}

void ChatInputForm::Free() {
    if (SoftKeysOwner* scene = SoftKeys()) scene->SlideInSoftKeys();
    FormBase::Free();
}

int ChatInputForm::InitForm() {
    sendKey = Watch(sendId);
    cancelKey = Watch(cancelId);
    editBox = WatchEditBox(editId, this);
    if (editBox) editBox->SetFocused(1); // typing goes to the box at once
    return 0;
}

int ChatInputForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == sendId) {
        TOVString text;
        // Without an edit box the text stays empty and still reaches SendLine, which must cope
        // with it.
        if (editBox) editBox->GetText(text);
        SendLine(text);
        CloseForm(closeMs);
    } else if (nodeId == cancelId) {
        CloseForm(closeMs);
    }
    return 1;
}
