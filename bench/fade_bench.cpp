// The screen fade: every RGB565 pixel of the 240 x 300 screen scaled by the level, once per frame while a
// fade runs, beside a plain copy of the screen's bytes and the clear the fade run includes. Goal: one fade
// pass (less the clear) within eight times the copy's time, which keeps it far inside a 20 ms frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "fadescene.h"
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

void BM_ScreenCopy(benchmark::State& state) {
    std::vector<unsigned short> from(240 * 300, 0x1234), to(240 * 300);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), 240 * 300 * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenCopy);

void BM_ApplyFade(benchmark::State& state) {
    TOVCanvas screen(240, 300);
    TOVOSUtil::SetClock(&ReadClock, nullptr);
    BenchScene* scene = new BenchScene(&screen);
    clockMs = 0;
    scene->StartFade(FadeScene::kFadeIn, 1500);
    clockMs = 750; // level 128
    scene->UpdateFade();
    for (auto _ : state) {
        screen.Clear(0xFFFF);
        scene->ApplyFade();
        benchmark::DoNotOptimize(screen.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    scene->Release();
    TOVOSUtil::SetClock(nullptr, nullptr);
}
BENCHMARK(BM_ApplyFade);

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
