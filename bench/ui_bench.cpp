// What one frame of the UI costs: drawing open forms, and laying out and painting a page.
#include <benchmark/benchmark.h>

#include "duvuwsengine.h"
#include "duvuwsframe.h"
#include "formbase.h"
#include "kwllayout.h"
#include "pageview.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovfont.h"
#include "uwsengineobserver.h"

namespace {

class BenchForm : public FormBase {
public:
    BenchForm(DUVUWSEngine* e, DUVUWSFrame* f) : FormBase(e, f) {}
};

// Supplies the forms that the engine asks for by frame. The engine field has to be set before the
// first form is built, because CreateForm hands it on to the new form.
class BenchScene : public UWSEngineObserver {
public:
    DUVUWSEngine* engine = nullptr;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override { return new BenchForm(engine, frame); }
};

// The smallest host a page view can be given here: a data folder and a canvas, with no audio
// device and null for every queried host type. The canvas is not owned and must be set before the
// host is used.
class BenchHost : public TOVEngine {
public:
    TOVCanvas* canvas = nullptr;
    TOVString GetDataFolder() override { return TOVString::FromUtf8(TOV_TEST_DATA_DIR "/"); }
    TOVCanvas* GetCanvas() override { return canvas; }
    AudioDevice* GetAudioDevice() override { return nullptr; }
    TOVString GetSystemIniPath() override { return TOVString(); }
    TOVString GetExtraText() override { return TOVString(); }
    void* Query(const HostTypeId&) override { return nullptr; }
};

// Opens forms 0 to 3 of the test package once, then times Update and Render together as one frame.
void BM_RenderOpenForms(benchmark::State& state) {
    TOVCanvas canvas(240, 300);
    BenchScene scene;
    DUVUWSEngine* engine = DUVUWSEngine::Create();
    scene.engine = engine;
    engine->SetCanvas(&canvas);
    engine->SetObserver(&scene);
    engine->LoadPackage(TOVString::FromUtf8(TOV_TEST_DATA_DIR "/Test.uwp"));
    for (int i : {0, 1, 2, 3}) {
        DUVUCForm* f = FormBase::Build(engine, i);
        if (!f) {
            // A skipped benchmark runs no passes of the timed loop, so leaving this loop is enough
            // and the engine is still released below.
            state.SkipWithError("the test package is not built");
            break;
        }
        f->ShowForm(0, nullptr);
        // Gives up the reference that Build returned; from here on the benchmark reaches the form
        // only through the engine.
        f->Release();
    }
    for (auto _ : state) {
        engine->Update();
        engine->Render();
        benchmark::ClobberMemory();
    }
    engine->Release();
}
BENCHMARK(BM_RenderOpenForms);

// Loads the page anew on every pass, so the time covers loading as well as painting. One font
// serves for all three font arguments.
void BM_LayOutAndPaintAPage(benchmark::State& state) {
    TOVCanvas canvas(240, 300);
    BenchHost host;
    host.canvas = &canvas;
    TOVFont* font = TOVFont::Create();
    font->LoadFmFile(host.GetDataFolder() + u"Font_8.BFT");
    PageView* view = PageView::New();
    view->Create(&host, nullptr, 0, &canvas, TOVPoint(8, 20), TOVPoint(225, 150), font, font, font, 7);
    TOVString address = TOVString(u"file\\") + host.GetDataFolder() + u"KWL\\KWL_TEST\\Page.kwl";
    for (auto _ : state) {
        view->LoadPage(address, 0, TOVString(), TOVString(), 0, 0);
        view->Paint();
        benchmark::ClobberMemory();
    }
    // The view is released before the font, the host and the canvas it was created with.
    view->Release();
    font->Release();
}
BENCHMARK(BM_LayOutAndPaintAPage);

// Lays out 2,000 repeats of a 27-character piece, 54,000 characters of markup with tags and
// entities, at a width of 220. One layout object serves all passes, so later passes run on an
// object already used.
void BM_LayOutALongText(benchmark::State& state) {
    std::u16string text;
    for (int i = 0; i < 2000; ++i)
        text += u"word <b>and</b> &amp; more ";
    TOVString markup(text.c_str());
    KWLLayout layout;
    for (auto _ : state) {
        layout.Run(markup, 220, nullptr);
        benchmark::DoNotOptimize(layout.height);
    }
}
BENCHMARK(BM_LayOutALongText);

} // namespace

BENCHMARK_MAIN();
