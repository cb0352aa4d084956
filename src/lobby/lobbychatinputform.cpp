#include "lobbychatinputform.h"

#include <new>

#include "duvuceditbox.h"

LobbyChatInputForm* LobbyChatInputForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyChatInputForm(engine, frame);
}

LobbyChatInputForm::LobbyChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), sendKey(nullptr), cancelKey(nullptr), editBox(nullptr), lobby(nullptr),
      chatKind(0) {}

void LobbyChatInputForm::Free() {
    if (lobby) lobby->SlideInSoftKeys();
    FormBase::Free();
}

int LobbyChatInputForm::InitForm() {
    sendKey = Watch(kSendKey);
    cancelKey = Watch(kCancelKey);
    editBox = WatchEditBox(kEditBox, this);
    if (editBox) editBox->SetFocused(1); // typing goes to the box at once
    return 0;
}

int LobbyChatInputForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == kSendKey) {
        TOVString text;
        if (editBox) editBox->GetText(text);
        if (text.GetLength() > 0 && lobby) lobby->SendChat(chatKind, text);
        CloseForm(kCloseMs);
    } else if (nodeId == kCancelKey) {
        CloseForm(kCloseMs);
    }
    return 1;
}
