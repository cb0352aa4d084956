#include "loadingui.h"

#include <new>

#include "appdata.h"
#include "scenefactory.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovosutil.h"

LoadingUI* LoadingUI::Create(AppData* appData) {
    return new (std::nothrow) LoadingUI(appData);
}

LoadingUI::LoadingUI(AppData* appData_)
    : BuildAheadScene(appData_), barImages(nullptr), startTime(0), progress(0), hostEngine(nullptr) {
    // The table's Init starts at its first step.
    if (appData) appData->tableLoadStep = 0;
}

FadeScene* LoadingUI::NewTable() {
    return SceneFactory::NewTable(appData);
}

void LoadingUI::Free() {
    BuildAheadScene::Free();
    DropAndClear(barImages);
}

int LoadingUI::Init(TOVEngine* engine, SceneBase* newOwner) {
    AttachToHost(engine, newOwner);
    hostEngine = engine;
    LoadBackground(u"QC_loading_BG.img");
    barImages = TOVImgManager::Create();
    if (barImages && appData) barImages->LoadFmFile(appData->dataFolder + u"LoadingPic.RPK");
    ahead = NewTable();
    startTime = TOVOSUtil::GetTimer();
    BeginFadeIn(kFadeInMs);
    return 0;
}

FadeScene* LoadingUI::TakeTable() {
    return TakeAhead();
}

int LoadingUI::Update(int tick) {
    AddRef(); // the application may release this scene from inside the call
    const int ended = UpdateFade();
    switch (state) {
    case kFadingIn:
        if (ended) state = kLoading;
        break;
    case kLoading:
        if (progress < kLoadedProgress) {
            // The table reports to the application, not to the loading scene.
            const int more = ahead ? ahead->Init(hostEngine, owner) : 0;
            if (more) {
                progress += kStepProgress;
                if (progress > kLastStepProgress) progress = kLastStepProgress;
            } else {
                progress = kLoadedProgress;
            }
        } else {
            // The table may report and be taken over from inside its Update.
            FadeScene* running = ahead;
            if (running) {
                running->AddRef();
                running->Update(tick);
                running->Release();
                if (!ahead) break; // handed over: the application is done with this scene
            }
            if (state == kLoading && TOVOSUtil::GetTimer() - startTime > kLimitMs) {
                state = kFadingOut;
                StartFade(kFadeOut, kFadeOutMs);
            }
        }
        break;
    case kFadingOut:
        if (ended) {
            state = kDone;
            if (owner) owner->HandleMsg(SceneDone, SceneGoOn);
        }
        break;
    default:
        break;
    }
    Release();
    return 0;
}

void LoadingUI::Render() {
    DrawBackground();
    DrawProgressBar(kBarWidth);
    ApplyFade();
}

void LoadingUI::DrawProgressBar(int w) {
    if (!canvas || !barImages || progress < 10) return;
    TOVImage* left = barImages->GetImage(kBarLeftImage);
    TOVImage* middle = barImages->GetImage(kBarMiddleImage);
    TOVImage* right = barImages->GetImage(kBarRightImage);
    // The bar's length is counted in its ends' widths: without its left end there is no bar to draw.
    if (!left || left->width <= 0) return;
    const int x0 = (240 - w) >> 1;
    const int c = left->width;
    left->Draw(canvas, x0, kBarY, 0, nullptr);
    if (progress <= kLoadedProgress) {
        const int fill = (w - 2 * c) * (progress - 10) / 80;
        if (middle)
            for (int i = 0; i < fill - c; ++i)
                middle->Draw(canvas, x0 + c + i, kBarY, 0, nullptr);
        if (progress >= 15 && right) right->Draw(canvas, x0 + fill, kBarY, 0, nullptr);
    } else {
        if (middle)
            for (int i = 0; i < w - 2 * c; ++i)
                middle->Draw(canvas, x0 + c + i, kBarY, 0, nullptr);
        if (right) right->Draw(canvas, x0 + w - right->width, kBarY, 0, nullptr);
    }
}
