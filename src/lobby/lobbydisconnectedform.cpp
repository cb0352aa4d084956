/*
 * Shows the lost-connection message when opened and passes the answer on to the lobby as a call to
 * leave.
 */
#include "lobbydisconnectedform.h"

#include <new>

LobbyDisconnectedForm* LobbyDisconnectedForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyDisconnectedForm(engine, frame);
}

LobbyDisconnectedForm::LobbyDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : ConfirmForm(engine, frame, kOkKey, kNoKey), mode(kModeConnectionLost), lobby(nullptr) {}

void LobbyDisconnectedForm::Free() {
    // Comes before the base Free, because the form's members may no longer be valid after it.
    if (lobby) lobby->SlideInSoftKeys();
    ConfirmForm::Free();
}

int LobbyDisconnectedForm::Open(int newMode) {
    mode = newMode;
    WatchKeys();
    if (mode == kModeConnectionLost && lobby) SetNodeText(kMessageLabel, lobby->GetUiString(kMessageText));
    return 0;
}

void LobbyDisconnectedForm::OnAnswer(int) {
    if (mode == kModeConnectionLost && lobby) lobby->LeaveAfterConnectionLoss();
}
