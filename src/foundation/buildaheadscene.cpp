/*
 * Draws a background image while ahead holds the next scene; TakeAhead moves that scene out to the
 * caller, and Free drops whatever is left.
 */
#include "buildaheadscene.h"

#include "appdata.h"
#include "tovrawimage.h"

BuildAheadScene::BuildAheadScene(AppData* appData_) : bgImage(nullptr), appData(appData_), ahead(nullptr) {}

void BuildAheadScene::Free() {
    FadeScene::Free();
    DropAndClear(bgImage);
    // A scene that was handed over is the application's; one that never was is still ours.
    DropAndClear(ahead);
}

void BuildAheadScene::LoadBackground(const char16_t* fileName) {
    bgImage = TOVRawImage::Create();
    if (bgImage && appData) bgImage->LoadFmFile(appData->dataFolder + fileName);
}

void BuildAheadScene::DrawBackground() {
    if (bgImage && canvas) bgImage->Draw(canvas, 0, 0, 0, nullptr);
}

FadeScene* BuildAheadScene::TakeAhead() {
    // The member is cleared so that Free cannot drop a reference the caller now holds.
    FadeScene* built = ahead;
    ahead = nullptr;
    return built;
}

int BuildAheadScene::HandleMsg(unsigned int msg, unsigned int param) {
    (void)msg;
    (void)param;
    return 0;
}
