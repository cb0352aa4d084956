// The screen fade: every RGB565 pixel of the 240 x 300 screen scaled by the level, once per frame while a
// fade runs, beside a plain copy of the screen's bytes: the fade alone, and after a clear of the screen.
// Goal: the fade alone within the instructions of one copy (scripts/benchcost.sh fade_bench MeasuredFade).
#include <benchmark/benchmark.h>

#include <vector>

#include "fadescene.h"
#include "framebench.h"
#include "tovcanvas.h"
#include "tovosutil.h"

namespace {

class BenchScene : public FadeScene {
public:
    explicit BenchScene(TOVCanvas* screen) { canvas = screen; }
    void Releasei() override { delete this; }
    void GetInfo(AppInfo*) override {}
    int Init(TOVEngine*, SceneBase*) override { return 0; }
};

int clockMs = 0;
int ReadClock(void*) {
    return clockMs;
}

BENCHMARK(framebench::BM_ScreenCopy);

// A scene on its own screen, half way into a fade-in (level 128).
BenchScene* HalfFaded(TOVCanvas* screen) {
    TOVOSUtil::SetClock(&ReadClock, nullptr);
    BenchScene* scene = new BenchScene(screen);
    clockMs = 0;
    scene->StartFade(FadeScene::kFadeIn, 1500);
    clockMs = 750;
    scene->UpdateFade();
    return scene;
}

void Done(BenchScene* scene) {
    scene->Release();
    TOVOSUtil::SetClock(nullptr, nullptr);
}

void BM_ApplyFade(benchmark::State& state) {
    TOVCanvas screen(240, 300);
    BenchScene* scene = HalfFaded(&screen);
    for (auto _ : state) {
        screen.Clear(0xFFFF);
        scene->ApplyFade();
        benchmark::DoNotOptimize(screen.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    Done(scene);
}
BENCHMARK(BM_ApplyFade);

__attribute__((noinline)) void MeasuredFade(BenchScene* scene) {
    scene->ApplyFade();
}

// The same pass again and again: the picture darkens, the work per pass stays the same.
void BM_FadeAlone(benchmark::State& state) {
    TOVCanvas screen(240, 300);
    screen.Clear(0xFFFF);
    BenchScene* scene = HalfFaded(&screen);
    for (auto _ : state) {
        MeasuredFade(scene);
        benchmark::DoNotOptimize(screen.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    Done(scene);
    state.SetBytesProcessed(state.iterations() * 240 * 300 * 2);
}
BENCHMARK(BM_FadeAlone);

void BM_ScreenClear(benchmark::State& state) { // the clear inside BM_ApplyFade, alone
    TOVCanvas screen(240, 300);
    for (auto _ : state) {
        screen.Clear(0xFFFF);
        benchmark::DoNotOptimize(screen.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenClear);

} // namespace

BENCHMARK_MAIN();
