#include "gameapp.h"

#include <new>

#include "bytestream.h"
#include "fadescene.h"
#include "friendsstore.h"
#include "gameconnection.h"
#include "loadingui.h"
#include "logoui.h"
#include "scenefactory.h"
#include "tovengine.h"
#include "tovinifile.h"
#include "tovxdebug.h"

GameApp* GameApp::Create() {
    return new (std::nothrow) GameApp();
}

namespace {
// One line per scene switch, so that a host can follow the session.
void TraceScene(int kind) {
    static const char* const kNames[] = {"lobby", "table", "loading", "logo"};
    if (kind >= GameApp::kLobby && kind <= GameApp::kLogo) tovxTrace("scene %s", kNames[kind]);
}
} // namespace

GameApp::GameApp() : sceneKind(kNone), currentScene(nullptr), quitRequested(0), engine(nullptr) {}

void GameApp::Free() {
    if (currentScene) currentScene->Release();
    currentScene = nullptr;
    appData.blockedUsers.RemoveAll(0);
    appData.blockedBy.RemoveAll(0);
    // The connection came to us with the launch block: ours to close and drop.
    if (appData.connection) {
        appData.connection->Close();
        appData.connection->Release();
        appData.connection = nullptr;
    }
    appData.ReleaseLobbyResources();
}

void GameApp::GetInfo(AppInfo* info) {
    if (!info) return;
    info->name = u"????";
    info->vendor = u"????";
    info->version = 0x500;
    info->screenWidth = 240;
    info->screenHeight = 300;
}

int GameApp::Init(TOVEngine* hostEngine, SceneBase* newOwner) {
    AttachToHost(hostEngine, newOwner);
    appData.canvas = canvas;
    engine = hostEngine;
    appData.engine = hostEngine;
    if (!engine) {
        EndForLackOfScene();
        return 0;
    }

    appData.dataFolder = engine->GetDataFolder();
    // The host expects this query at start-up; what it answers is the host's business, not ours.
    engine->Query(kHostAppInitQuery);

    TOVIniFile* system = TOVIniFile::Create();
    if (system) {
        system->LoadFmFile(engine->GetSystemIniPath());
        TOVString saveDir;
        if (system->GetKey(TOVString(u"System\\SaveDir"), saveDir) == 0) appData.saveFolder = saveDir;
    }
    appData.extraText = engine->GetExtraText();
    appData.LoadSettings();
    if (system) system->Release();

    ReadLaunchBlock();

    appData.plugInHost = static_cast<PlugInHost*>(engine->Query(kHostPlugInHost));
    if (appData.plugInHost) appData.plugIn = appData.plugInHost->GetPlugIn(TOVString(u"DUVNoloPlugIn"));
    appData.contentService = static_cast<ContentService*>(appData.engine->Query(kHostContentService));
    appData.friendsStore = static_cast<FriendsStore*>(engine->Query(kHostFriendsStore));

    AudioDevice* audio = engine->GetAudioDevice();
    if (audio) audio->AppStart();

    SetScene(kLogo);
    return 0;
}

void GameApp::ReadLaunchBlock() {
    appData.serverUrl = AppData::DefaultServerUrl();
    ByteStream* block = static_cast<ByteStream*>(engine->Query(kHostLaunchBlock));
    if (!block) return;

    block->Rewind();
    block->ReadInt();
    GameConnection* connection = static_cast<GameConnection*>(block->ReadPtr());
    const int word0 = block->ReadInt();
    const int word1 = block->ReadInt();
    block->ReadInt();
    TOVString name;
    block->ReadString(name);
    // A block too short for its first six items is not trusted at all: no connection, no identity.
    if (block->IsOverrun()) return;

    appData.connection = connection;
    appData.ownKey = UserKey(word0, word1);
    appData.ownName = name;
    if (block->GetOffset() < block->GetLength()) {
        TOVString url;
        block->ReadString(url);
        if (!block->IsOverrun()) appData.serverUrl = url;
    }
}

void GameApp::Render() {
    if (currentScene) currentScene->Render();
}

void GameApp::Idle() {
    if (currentScene) currentScene->Idle();
}

int GameApp::Update(int tick) {
    // Checked first: when no scene could be made there is none to wait for.
    if (quitRequested) return SceneDone;
    if (!currentScene) return 0;
    currentScene->Update(tick); // may switch the current scene
    if (currentScene) {
        updateRect = currentScene->GetUpdateRect();
        updateExtra = currentScene->GetUpdateExtra();
    }
    if (appData.contentService) appData.contentService->Tick();
    return 0;
}

int GameApp::HandleMsg(unsigned int msg, unsigned int param) {
    if (msg == SceneDone) {
        HandleSceneDone((int)param);
        return 0;
    }
    return currentScene ? currentScene->HandleMsg(msg, param) : 0;
}

void GameApp::HandleSceneDone(int code) {
    if (quitRequested) return; // the end is decided; nothing switches or saves again
    // Whoever reports, the current scene stays readable until the switch is done.
    SceneBase* holding = currentScene;
    if (holding) holding->AddRef();

    switch (sceneKind) {
    case kLobby:
        if (code == SceneFinished) {
            appData.SaveSettings();
            quitRequested = 1;
        } else if (code == SceneGoOn) {
            SetScene(kLoading);
        }
        break;
    case kTable:
        if (code == SceneFinished) {
            if (currentScene) currentScene->Release();
            currentScene = nullptr;
            sceneKind = kLobby;
            TraceScene(kLobby);
            FadeScene* lobby = NewScene(kLobby);
            if (lobby) {
                currentScene = lobby;
                lobby->Init(engine, this);
            } else {
                EndForLackOfScene();
            }
        } else if (code == SceneQuit) {
            appData.SaveSettings();
            quitRequested = 1;
        }
        break;
    case kLoading:
        SetScene(kTable);
        break;
    case kLogo:
        if (code == SceneFinished) SetScene(kLobby);
        break;
    default:
        break;
    }

    if (holding) holding->Release();
}

int GameApp::SetScene(int kind) {
    if (kind < kLobby || kind > kLogo) return 0;
    SceneBase* outgoing = currentScene;
    const int outgoingKind = sceneKind;
    // The application's reference to the outgoing scene is dropped only at the end, so that its hand-over
    // field can be read whoever called (inside the scene's own Update it holds another reference anyway).

    FadeScene* next =
        (kind == kLobby || kind == kTable) ? TakeBuiltScene(outgoing, outgoingKind, kind) : NewScene(kind);
    sceneKind = kind;
    currentScene = next;
    if (next) TraceScene(kind);
    if (!next) {
        EndForLackOfScene();
    } else if (kind == kLoading || kind == kLogo) {
        next->Init(engine, this);
    } else {
        // A handed-over scene may have ended while its builder was current; its report then went to the
        // builder's row. Act on it now, or it would stay current with nothing more to come.
        const int finished = next->GetFinishedCode();
        if (finished >= 0) HandleSceneDone(finished);
    }

    if (outgoing) outgoing->Release();
    return 0;
}

FadeScene* GameApp::NewScene(int kind) {
    switch (kind) {
    case kLobby:
        return SceneFactory::NewLobby(&appData);
    case kLoading:
        return LoadingUI::Create(&appData);
    case kLogo:
        return LogoUI::Create(&appData);
    default:
        return nullptr; // the table is only ever built by the loading scene
    }
}

FadeScene* GameApp::TakeBuiltScene(SceneBase* outgoing, int outgoingKind, int kind) {
    if (!outgoing) return nullptr;
    if (kind == kLobby && outgoingKind == kLogo) return static_cast<LogoUI*>(outgoing)->TakeLobby();
    if (kind == kTable && outgoingKind == kLoading) return static_cast<LoadingUI*>(outgoing)->TakeTable();
    return nullptr;
}

void GameApp::EndForLackOfScene() {
    currentScene = nullptr;
    sceneKind = kNone;
    quitRequested = 1;
}
