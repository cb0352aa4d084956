#include "lobbyui.h"

#include <new>

LobbyUI* LobbyUI::Create(AppData* appData) {
    return new (std::nothrow) LobbyUI(appData);
}

LobbyUI::LobbyUI(AppData* appData_) : appData(appData_) {}

void LobbyUI::Free() {
    FadeScene::Free();
}

int LobbyUI::Init(TOVEngine* engine, SceneBase* newOwner) {
    AttachToHost(engine, newOwner);
    return 0;
}

int LobbyUI::Update(int tick) {
    (void)tick;
    AddRef(); // the application may release this scene from inside the call
    UpdateFade();
    Release();
    return 0;
}

int LobbyUI::HandleMsg(unsigned int msg, unsigned int param) {
    (void)msg;
    (void)param;
    return 0;
}
