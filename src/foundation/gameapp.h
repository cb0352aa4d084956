#pragma once
#include "appdata.h"
#include "qcbexport.h"
#include "scenebase.h"

class FadeScene;
class GameApp;

// The module's export: a new application object, or NULL when it cannot be made.
extern "C" QCB_EXPORT GameApp* CreateTOVApp();

// The application object: it owns the application data, reads the host's folders, settings and launch block,
// and switches between the scenes. The host drives it through the SceneBase operations.
class GameApp : public SceneBase {
public:
    enum { kNone = -1, kLobby = 0, kTable = 1, kLoading = 2, kLogo = 3 };

    static GameApp* Create();

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(AppInfo* info) override;
    int Init(TOVEngine* engine, SceneBase* owner) override;
    void Render() override;
    void Idle() override;
    int Update(int tick) override; // SceneDone when the application is to end, else 0
    int HandleMsg(unsigned int msg, unsigned int param) override;

    int SetScene(int kind);

    AppData* GetAppData() { return &appData; }
    int GetSceneKind() const { return sceneKind; }
    SceneBase* GetCurrentScene() const { return currentScene; }
    int IsQuitRequested() const { return quitRequested; }

protected:
    GameApp();
    ~GameApp() override {}

    // Scene making, kept apart so that the scenes that arrive with later work plug in here.
    // A new scene of the kind (lobby after a game, loading, logo), with its reference; NULL when none.
    virtual FadeScene* NewScene(int kind);
    // The scene that outgoing built for the kind (the logo's lobby, the loading scene's table), with its
    // reference; NULL when there is none.
    virtual FadeScene* TakeBuiltScene(SceneBase* outgoing, int outgoingKind, int kind);

    void ReadLaunchBlock();
    void HandleSceneDone(int code);
    // A scene that cannot be made ends the application: there is nothing left to show.
    void EndForLackOfScene();

    int sceneKind;
    SceneBase* currentScene;
    int quitRequested;
    AppData appData;
    TOVEngine* engine;
};
