#include "quitconfirmform.h"

#include <new>

QuitConfirmForm* QuitConfirmForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) QuitConfirmForm(engine, frame);
}

QuitConfirmForm::QuitConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), quitKey(nullptr), cancelKey(nullptr) {}

int QuitConfirmForm::InitForm() {
    quitKey = Watch(kQuitKey);
    cancelKey = Watch(kCancelKey);
    return 0;
}

int QuitConfirmForm::OnNodeEvent(int nodeId, int event, int) {
    if (event == 1 && (nodeId == kQuitKey || nodeId == kCancelKey)) CloseForm(kCloseMs);
    return 1;
}
