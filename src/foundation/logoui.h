#pragma once
#include "buildaheadscene.h"

// The first scene: the logo fades in, holds and fades out, while the first lobby is built and runs behind
// it. At the end it reports code 4 and the application takes the lobby over.
class LogoUI : public BuildAheadScene {
public:
    enum { kFadeInMs = 1500, kHoldMs = 2000, kFadeOutMs = 1500 };
    enum { kNotStarted = 0, kFadingIn = 1, kHolding = 2, kFadingOut = 4, kDone = 5 };

    static LogoUI* Create(AppData* appData);

    int Init(TOVEngine* engine, SceneBase* owner) override;
    void Render() override;
    int Update(int tick) override;

    // Passes the pre-built lobby, with its reference, to the caller; NULL when there is none.
    FadeScene* TakeLobby();

protected:
    explicit LogoUI(AppData* appData);
    ~LogoUI() override {}
    // The lobby to build behind the logo.
    virtual FadeScene* NewLobby();

    int holdStart;
    int exitCode;
};
