#include "logoui.h"

#include <new>

#include "appdata.h"
#include "scenefactory.h"
#include "tovosutil.h"
#include "tovrawimage.h"

LogoUI* LogoUI::Create(AppData* appData) {
    return new (std::nothrow) LogoUI(appData);
}

LogoUI::LogoUI(AppData* appData_)
    : bgImage(nullptr), appData(appData_), state(kNotStarted), holdStart(0), exitCode(SceneFinished),
      lobby(nullptr) {}

FadeScene* LogoUI::NewLobby() {
    return SceneFactory::NewLobby(appData);
}

void LogoUI::Free() {
    FadeScene::Free();
    if (bgImage) bgImage->Release();
    bgImage = nullptr;
    // A lobby that was handed over is the application's; one that never was is still ours.
    if (lobby) lobby->Release();
    lobby = nullptr;
}

int LogoUI::Init(TOVEngine* engine, SceneBase* newOwner) {
    AttachToHost(engine, newOwner);
    bgImage = TOVRawImage::Create();
    if (bgImage && appData) bgImage->LoadFmFile(appData->dataFolder + u"BG_LogoUI.IMG");
    // The lobby reports to the same owner as the logo, not to the logo.
    lobby = NewLobby();
    if (lobby) lobby->Init(engine, newOwner);
    StartFade(kFadeIn, kFadeInMs);
    state = kFadingIn;
    return 0;
}

FadeScene* LogoUI::TakeLobby() {
    FadeScene* built = lobby;
    lobby = nullptr;
    return built;
}

int LogoUI::Update(int tick) {
    AddRef(); // the application may release this scene from inside the call
    const int ended = UpdateFade();
    switch (state) {
    case kFadingIn:
        if (ended) {
            state = kHolding;
            holdStart = TOVOSUtil::GetTimer();
        }
        break;
    case kHolding:
        if (TOVOSUtil::GetTimer() - holdStart > kHoldMs) {
            state = kFadingOut;
            exitCode = SceneFinished;
            StartFade(kFadeOut, kFadeOutMs);
        } else if (lobby) {
            lobby->Update(tick); // the lobby connects and logs in only while the logo holds
        }
        break;
    case kFadingOut:
        if (ended) {
            state = kDone;
            ReportFinished(exitCode);
        }
        break;
    default:
        break;
    }
    Release();
    return 0;
}

void LogoUI::Render() {
    if (bgImage && canvas) bgImage->Draw(canvas, 0, 0, 0, nullptr);
    ApplyFade();
}

int LogoUI::HandleMsg(unsigned int msg, unsigned int param) {
    (void)msg;
    (void)param;
    return 0;
}
