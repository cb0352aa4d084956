/*
 * Creates the lobby scene and the table scene, each returned as a FadeScene.
 */
#include "scenefactory.h"

#include "lobbyui.h"
#include "qcbplayui.h"

FadeScene* SceneFactory::NewLobby(AppData* appData) {
    return LobbyUI::Create(appData);
}

FadeScene* SceneFactory::NewTable(AppData* appData) {
    return PlayUI::Create(appData);
}
