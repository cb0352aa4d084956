// Drawing speed on the game screen: a full-screen opaque image, a line of text and a fill, beside a plain
// copy of the screen's 144,000 bytes in the same run. Goal: the opaque image within twice the copy's time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "framebench.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovstring.h"

namespace {

// Makes the image in memory: a 12-byte header, then two bytes for each pixel, 144,012 bytes in
// all. The sizes are stored low byte first, so 44, 1 is 44 + 256 = 300 rows.
std::vector<unsigned char> FullScreenImageBytes() {
    std::vector<unsigned char> b = {'T', 'I', 'M', 'G', 240, 0, 44, 1, 0, 0, 0, 0};
    for (int i = 0; i < 240 * 300; ++i) {
        // The casts keep the low eight bits, which gives a varied picture: pixel 100 gets 700 mod
        // 256 = 188 and then 100 >> 5 = 3.
        b.push_back((unsigned char)(i * 7));
        b.push_back((unsigned char)(i >> 5));
    }
    return b;
}

BENCHMARK(framebench::BM_ScreenCopy);

void BM_FullScreenOpaqueImage(benchmark::State& state) {
    std::vector<unsigned char> bytes = FullScreenImageBytes();
    TOVImage* img = TOVImage::CreateFromBytes(bytes.data(), (int)bytes.size());
    TOVCanvas canvas;
    for (auto _ : state) {
        img->Draw(&canvas, 0, 0, 0, nullptr);
        benchmark::DoNotOptimize(canvas.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    // The same 144,000 bytes per pass as the plain copy, so the two rates can be compared
    // directly.
    state.SetBytesProcessed(state.iterations() * 240 * 300 * 2);
    img->Release();
}
BENCHMARK(BM_FullScreenOpaqueImage);

void BM_FillScreen(benchmark::State& state) {
    TOVCanvas canvas;
    unsigned short c = 0;
    for (auto _ : state) {
        // A new colour on every pass; the unsigned short wraps from 65535 back to 0, so any number
        // of passes is fine.
        canvas.FillRect(TOVRect(0, 0, 239, 299), ++c);
        benchmark::DoNotOptimize(canvas.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 240 * 300 * 2);
}
BENCHMARK(BM_FillScreen);

// Times drawing one line of 44 characters, with the font loaded before the loop. If the font file
// cannot be loaded, the benchmark is reported as skipped and the font is released before the early
// return.
void BM_TextLine(benchmark::State& state) {
    TOVFont* font = TOVFont::Create();
    if (font->LoadFmFile(TOVString::FromUtf8(TOV_GAME_DIR "/Font_8.BFT")) != TOVIoObject::kOk) {
        state.SkipWithError("Font_8.BFT is not built");
        font->Release();
        return;
    }
    TOVCanvas canvas;
    canvas.SetFont(font);
    TOVString line(u"Pot: 12,500  Bob raises to 2,400 - your turn");
    for (auto _ : state) {
        canvas.DrawText(line, 2, 100);
        benchmark::DoNotOptimize(canvas.GetPixels(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * line.GetLength());
    // The canvas outlives the font's release, as it is destroyed only when the function returns,
    // so it has to let go of the font first.
    canvas.SetFont(nullptr);
    font->Release();
}
BENCHMARK(BM_TextLine);

// Measures the same line as BM_TextLine without a canvas, so the two times set the measuring
// beside the drawing.
void BM_MeasureTextLine(benchmark::State& state) {
    TOVFont* font = TOVFont::Create();
    if (font->LoadFmFile(TOVString::FromUtf8(TOV_GAME_DIR "/Font_8.BFT")) != TOVIoObject::kOk) {
        state.SkipWithError("Font_8.BFT is not built");
        font->Release();
        return;
    }
    TOVString line(u"Pot: 12,500  Bob raises to 2,400 - your turn");
    for (auto _ : state)
        benchmark::DoNotOptimize(font->GetTextExtent(line));
    font->Release();
}
BENCHMARK(BM_MeasureTextLine);

} // namespace

BENCHMARK_MAIN();
