/*
 * Runs a scene whose forms come from a package. CreateEngine loads it; Update then advances the
 * fade, polls the connection, steps the phase and updates the engine last, while Render applies
 * the fade over what the engine drew. StartFadeOut begins the end, and its code is reported once
 * that fade is over.
 */
#include "packagescene.h"

#include "appdata.h"
#include "duvucnode.h"
#include "duvuwsengine.h"
#include "gameconnection.h"

PackageScene::PackageScene(AppData* appData_, int fadeOutMs_)
    : appData(appData_), engine(nullptr), exitCode(SceneGoOn), fadeOutMs(fadeOutMs_) {}

int PackageScene::Update(int tick) {
    AddRef(); // the owner may release this scene from inside the call
    const int ended = UpdateFade();
    GameConnection* c = appData ? appData->connection : nullptr;
    // Polling comes before the steps, so they see what this tick's messages changed. It stops once
    // the fade-out has begun.
    if (c && state != kFadingOut) c->Poll(); // the messages of this tick are applied in here
    StepEveryTick();

    switch (state) {
    case kFadingIn:
        if (ended) state = kShown;
        break;
    case kShown:
        StepShown(tick);
        break;
    case kFadingOut:
        StepFadeOut(ended, exitCode);
        break;
    default:
        break;
    }
    if (engine) engine->Update();
    Release();
    return 0;
}

void PackageScene::Render() {
    if (engine) engine->Render();
    ApplyFade();
}

int PackageScene::HandleMsg(unsigned int msg, unsigned int param) {
    // This starts no fade: the code waits for the end of the fade-out, and a later StartFadeOut
    // overwrites it.
    if (msg == SceneDone) exitCode = (int)param;
    if (state == kShown && engine) engine->HandleMsg(msg, param, 0);
    return 0;
}

int PackageScene::CreateEngine(TOVEngine* hostEngine, const char16_t* packageName) {
    engine = DUVUWSEngine::Create();
    if (!engine) return -1;
    engine->ResetEngine(hostEngine, 500, 3);
    engine->SetLanguage(appData->language);
    const int loaded = engine->LoadPackage(appData->dataFolder + packageName);
    engine->SetCanvas(canvas);
    engine->SetObserver(this);
    // The engine stays set whatever the load returned, so ReleaseEngine is needed in either case.
    return loaded;
}

void PackageScene::ReleaseEngine() {
    if (engine) {
        // Another holder could keep the engine alive past this Release, so it must not go on
        // pointing at this scene.
        if (engine->GetObserver() == this) engine->SetObserver(nullptr);
        engine->Release();
    }
    engine = nullptr;
}

void PackageScene::StartFadeOut(int code) {
    state = kFadingOut;
    exitCode = code;
    StartFade(kFadeOut, fadeOutMs);
}

void PackageScene::SlideSoftKeys(DUVUCNode* mainForm, int in) {
    if (!mainForm) return;
    const int keys[] = {kSoftKeyLeft, kSoftKeyRight};
    for (int id : keys) {
        DUVUCNode* n = mainForm->FindNode(id);
        if (n && in)
            n->MoveIn(0, 1);
        else if (n)
            n->MoveOut(0, 1);
    }
}

void PackageScene::Listen(GameConnection* c, int channel, ConnectionListener* listener) {
    // An earlier listener on the channel is replaced. The connection must not be NULL.
    if (c->IsRegistered(channel)) c->Unregister(channel);
    c->Register(channel, listener);
}
