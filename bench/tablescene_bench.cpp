// The table scene's frames against one full-screen copy of the 240 x 300 RGB565 frame measured in the same
// run (goal: at most three copies each): the busiest table frame (four seats in a hand, board shown, bets
// flying to the pot, the countdown running, a chat bubble) and a frame of the loading screen. Both run on
// the built game's files, the table in the tests' rig.
//   scripts/benchcost.sh tablescene_bench MeasuredTableFrame
#include <benchmark/benchmark.h>

#include "appdata.h"
#include "fakeengine.h"
#include "framebench.h"
#include "loadingui.h"
#include "tablerig.h"
#include "tableuser.h"

namespace {

BENCHMARK(framebench::BM_ScreenCopy);

__attribute__((noinline)) void MeasuredTableFrame(tablerig::TableRig& rig) {
    rig.Render();
    benchmark::ClobberMemory();
}

void BM_BusiestTableFrame(benchmark::State& state) {
    tablerig::TableRig rig;
    rig.engine.hasAudio = false;
    if (rig.Start() != 0) {
        state.SkipWithError("the table did not start");
        return;
    }
    rig.FourInAHand();
    rig.OfferActions(7);
    rig.table->betsToPotRunning = 1;
    rig.table->betsToPotSteps = 16;
    TableUser* ann = rig.Seat(1);
    ann->bubbleText = u"Nice hand, well played!";
    ann->bubbleTime = rig.engine.now;
    rig.Render(); // images decode on first use: that is no steady frame
    const framebench::HeapMeter heap;
    for (auto _ : state) MeasuredTableFrame(rig);
    heap.Report(state);
}
BENCHMARK(BM_BusiestTableFrame);

// The loading scene with its bar half full, without a table behind it.
class BenchLoading : public LoadingUI {
public:
    explicit BenchLoading(AppData* app) : LoadingUI(app) {}
    void SetProgress(int p) { progress = p; }

protected:
    FadeScene* NewTable() override { return nullptr; }
};

void BM_LoadingFrame(benchmark::State& state) {
    FakeEngine engine;
    engine.dataFolder = TOVString::FromUtf8(TOV_GAME_DIR "/");
    AppData app;
    app.dataFolder = engine.dataFolder;
    BenchLoading* loading = new BenchLoading(&app);
    loading->Init(&engine, nullptr);
    for (int ms = 0; ms <= 1100; ms += 20) { // past the fade-in
        engine.now = ms;
        loading->Update(ms / 20);
    }
    loading->SetProgress(55);
    for (auto _ : state) {
        loading->Render();
        benchmark::ClobberMemory();
    }
    loading->Release();
}
BENCHMARK(BM_LoadingFrame);

} // namespace

BENCHMARK_MAIN();
