#pragma once
#include "buildaheadscene.h"

class TOVImgManager;

// The scene between the lobby and the table: a background and a progress bar while the table is built one
// loading step per tick, then the table runs behind it until it reports that its seats have arrived (or
// 10000 ms after Init have passed), and the application takes the table over.
class LoadingUI : public BuildAheadScene {
public:
    enum { kFadeInMs = 1000, kFadeOutMs = 10, kLimitMs = 10000 };
    enum { kNotStarted = 0, kFadingIn = 1, kLoading = 2, kFadingOut = 4, kDone = 5 };
    enum { kBarWidth = 112, kBarY = 286, kStepProgress = 11, kLastStepProgress = 88, kLoadedProgress = 90 };
    enum { kBarLeftImage = 3, kBarMiddleImage = 4, kBarRightImage = 5 };

    static LoadingUI* Create(AppData* appData);

    void Free() override;
    int Init(TOVEngine* engine, SceneBase* owner) override;
    void Render() override;
    int Update(int tick) override;

    void DrawProgressBar(int width);
    // Passes the table, with its reference, to the caller; NULL when there is none.
    FadeScene* TakeTable();
    int GetProgress() const { return progress; }

protected:
    explicit LoadingUI(AppData* appData);
    ~LoadingUI() override {}
    // The table to build.
    virtual FadeScene* NewTable();

    TOVImgManager* barImages;
    int startTime;
    int progress;
    TOVEngine* hostEngine;
};
