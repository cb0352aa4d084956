#include "lobbydisconnectedform.h"

#include <new>

LobbyDisconnectedForm* LobbyDisconnectedForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyDisconnectedForm(engine, frame);
}

LobbyDisconnectedForm::LobbyDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), okKey(nullptr), mode(kModeConnectionLost), lobby(nullptr) {}

void LobbyDisconnectedForm::Free() {
    if (lobby) lobby->SlideInSoftKeys();
    FormBase::Free();
}

int LobbyDisconnectedForm::Open(int newMode) {
    mode = newMode;
    okKey = Watch(kOkKey);
    if (mode == kModeConnectionLost && lobby) SetNodeText(kMessageLabel, lobby->GetUiString(kMessageText));
    return 0;
}

int LobbyDisconnectedForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1 || nodeId != kOkKey) return 1;
    if (mode == kModeConnectionLost && lobby) lobby->LeaveAfterConnectionLoss();
    CloseForm(kCloseMs);
    return 1;
}
