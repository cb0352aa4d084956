#pragma once
#include "fadescene.h"

class AppData;
class TOVRawImage;

// A scene that shows a background while it builds the next scene behind it, ignores input, and hands the
// built scene over to the application with its reference.
class BuildAheadScene : public FadeScene {
public:
    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(AppInfo* info) override { (void)info; }
    void Idle() override {}
    int HandleMsg(unsigned int msg, unsigned int param) override; // input is ignored

protected:
    explicit BuildAheadScene(AppData* appData);
    ~BuildAheadScene() override {}

    void LoadBackground(const char16_t* fileName); // from the data folder
    void DrawBackground();
    // Passes the built scene, with its reference, to the caller; NULL when there is none.
    FadeScene* TakeAhead();

    TOVRawImage* bgImage;
    AppData* appData;
    FadeScene* ahead; // not yet handed over
};
