#include "logoui.h"

#include <new>

#include "scenefactory.h"
#include "tovosutil.h"

LogoUI* LogoUI::Create(AppData* appData) {
    return new (std::nothrow) LogoUI(appData);
}

LogoUI::LogoUI(AppData* appData_) : BuildAheadScene(appData_), holdStart(0), exitCode(SceneFinished) {}

FadeScene* LogoUI::NewLobby() {
    return SceneFactory::NewLobby(appData);
}

int LogoUI::Init(TOVEngine* engine, SceneBase* newOwner) {
    AttachToHost(engine, newOwner);
    LoadBackground(u"BG_LogoUI.IMG");
    // The lobby reports to the same owner as the logo, not to the logo.
    ahead = NewLobby();
    if (ahead) ahead->Init(engine, newOwner);
    BeginFadeIn(kFadeInMs);
    return 0;
}

FadeScene* LogoUI::TakeLobby() {
    return TakeAhead();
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
        } else if (ahead) {
            ahead->Update(tick); // the lobby connects and logs in only while the logo holds
        }
        break;
    case kFadingOut:
        StepFadeOut(ended, exitCode);
        break;
    default:
        break;
    }
    Release();
    return 0;
}

void LogoUI::Render() {
    DrawBackground();
    ApplyFade();
}
