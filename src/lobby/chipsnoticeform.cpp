#include "chipsnoticeform.h"

#include <new>

ChipsNoticeForm* ChipsNoticeForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) ChipsNoticeForm(engine, frame);
}

ChipsNoticeForm::ChipsNoticeForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), exchangeKey(nullptr), closeKey(nullptr) {}

int ChipsNoticeForm::InitForm() {
    exchangeKey = Watch(kExchangeKey);
    closeKey = Watch(kCloseKey);
    return 0;
}

int ChipsNoticeForm::OnNodeEvent(int nodeId, int event, int) {
    if (event == 1 && (nodeId == kExchangeKey || nodeId == kCloseKey)) CloseForm(kCloseMs);
    return 1;
}
