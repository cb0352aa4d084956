#include "lobbydisconnectedform.h"

#include <new>

#include "appdata.h"
#include "gameconnection.h"
#include "lobbyui.h"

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
    if (mode == kModeConnectionLost && lobby) {
        lobby->exitCode = 0;
        GameConnection* c = lobby->appData ? lobby->appData->connection : nullptr;
        if (c) {
            lobby->state = LobbyUI::kFadingOut;
            lobby->exitCode = 4;
            lobby->StartFade(FadeScene::kFadeOut, 500);
            c->Unregister(LobbyUI::kRoomChannel);
            c->Unregister(LobbyUI::kTableChannel);
        }
    }
    CloseForm(kCloseMs);
    return 1;
}
