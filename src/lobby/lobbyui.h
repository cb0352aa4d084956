#pragma once
#include "fadescene.h"

class AppData;

// The room client. For now the smallest scene that stands in its place: it loads nothing and reports nothing,
// so that the logo can build it behind itself and hand it over.
class LobbyUI : public FadeScene {
public:
    static LobbyUI* Create(AppData* appData);

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(AppInfo* info) override { (void)info; }
    int Init(TOVEngine* engine, SceneBase* owner) override;
    int Update(int tick) override;
    int HandleMsg(unsigned int msg, unsigned int param) override;

protected:
    explicit LobbyUI(AppData* appData);
    ~LobbyUI() override {}

    AppData* appData;
};
