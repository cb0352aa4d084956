// UI packages are outside input: any bytes must load as a package or as nothing, and whatever loads must
// build, draw and take input without reading or writing outside its memory.
#include <cstddef>
#include <cstdint>

#include "duvucform.h"
#include "duvuwsengine.h"
#include "duvuwsframe.h"
#include "formbase.h"
#include "quietdebug.h"
#include "tovcanvas.h"
#include "tovosutil.h"
#include "uwsengineobserver.h"

namespace {

class FuzzForm : public FormBase {
public:
    FuzzForm(DUVUWSEngine* e, DUVUWSFrame* f) : FormBase(e, f) {}
    int InitForm() override {
        // What forms do: look nodes up whether or not the package has them.
        for (int id : {1002, 1003, 1010, 2015, 2030, 4004, 11004, 14004}) {
            Watch(id);
            SetNodeText(id, TOVString(u"x"));
        }
        WatchScrollBar(1010, nullptr);
        WatchEditBox(11004, nullptr);
        WatchMenuPane(2015, nullptr);
        return 0;
    }
    int OnNodeEvent(int, int, int) override {
        CloseForm(10);
        return 1;
    }
};

class FuzzScene : public UWSEngineObserver {
public:
    DUVUWSEngine* engine = nullptr;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override { return new FuzzForm(engine, frame); }
};

int gClock = 0;
int Clock(void*) {
    return gClock;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const QuietDebug quiet;
    TOVOSUtil::SetClock(&Clock, nullptr);
    TOVCanvas canvas(240, 300);
    DUVUWSEngine* engine = DUVUWSEngine::Create();
    if (!engine) return 0;
    FuzzScene scene;
    scene.engine = engine;
    engine->SetCanvas(&canvas);
    engine->SetObserver(&scene);
    engine->LoadPackageBytes(data, (int)size, TOVString());
    int frames = engine->GetFrameCount();
    for (int i = 0; i < frames && i < 16; ++i) {
        DUVUCForm* f = FormBase::Build(engine, i);
        if (!f) continue;
        f->ShowForm(0, nullptr);
        f->Release();
    }
    engine->Update();
    engine->Render();
    const unsigned long keys[] = {5, 5, 1, 4, 7, 1, 6, 2, 3};
    for (unsigned long k : keys)
        engine->HandleMsg(0x80000002u, k, 0);
    engine->HandleMsg(0x80000009u, 'a', 0);
    engine->HandleMsg(0x80000004u, 20 | (20 << 16), 0);
    engine->HandleMsg(0x80000007u, 120 | (150 << 16), 0);
    engine->HandleMsg(0x80000022u, 0x88, 0);
    gClock += 1000;
    engine->Update();
    engine->Render();
    engine->Release();
    TOVOSUtil::SetClock(nullptr, nullptr);
    return 0;
}
