#include "leavetableconfirmform.h"

#include <new>

LeaveTableConfirmForm* LeaveTableConfirmForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LeaveTableConfirmForm(engine, frame);
}

LeaveTableConfirmForm::LeaveTableConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), leaveKey(nullptr), stayKey(nullptr) {}

int LeaveTableConfirmForm::InitForm() {
    leaveKey = Watch(kLeaveKey);
    stayKey = Watch(kStayKey);
    return 0;
}

int LeaveTableConfirmForm::OnNodeEvent(int nodeId, int event, int) {
    if (event == 1 && (nodeId == kLeaveKey || nodeId == kStayKey)) CloseForm(kCloseMs);
    return 1;
}
