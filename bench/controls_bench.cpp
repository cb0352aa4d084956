// Grid painting (the grid walks its whole list on every Paint) and the string map beside std::unordered_map
// with the same keys.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "blockfont.h"
#include "tovcanvas.h"
#include "tovgrid.h"
#include "tovstringmap.h"

namespace {

// Builds the grid once and times Paint alone: the items, the dimming and the selection are in
// place before the loop starts. The runs with 40 and 10,000 items use the same canvas and grid
// size, so the gap between them shows what a longer list costs.
void GridPaint(benchmark::State& state) {
    const int count = (int)state.range(0);
    TOVCanvas canvas(240, 300);
    BlockFont* fonts[3] = {BlockFont::Create(6, 12, 0xFFFF), BlockFont::Create(6, 12, 0xF64C),
                           BlockFont::Create(6, 12, 0x8451)};
    TOVGrid* g = TOVGrid::Create(nullptr, &canvas, 1, TOVPoint(0, 20), TOVPoint(240, 240), fonts[0], fonts[1],
                                 fonts[2], 1, 0, 0, 0x10);
    for (int i = 0; i < count; ++i)
        g->Add(TOVString(u"Table ") + TOVString(i, 1), nullptr, nullptr, nullptr, nullptr);
    // Dims items 0, 7, 14 and so on, six of them in a list of 40.
    for (int i = 0; i < count; i += 7)
        g->DimItem(i, 1);
    g->SetColor(0xFFFF, 0xF64C, 0x8451);
    g->SetItemIndex(count / 2);
    g->ShowItem(count / 2);
    for (auto _ : state) {
        g->Paint();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The grid goes first, while the fonts and the canvas it was given still exist.
    g->Release();
    for (BlockFont* f : fonts)
        f->Release();
}
BENCHMARK(GridPaint)->Arg(40)->Arg(10000);

// Steps by 7919 modulo 100003, so neighbouring keys get distant numbers: i = 13 gives 102947 -
// 100003, the key friend.2944.name. Both numbers are prime, so no key repeats up to n = 100003.
std::vector<std::u16string> Keys(int n) {
    std::vector<std::u16string> keys;
    for (int i = 0; i < n; ++i) {
        std::string k = "friend." + std::to_string(i * 7919 % 100003) + ".name";
        keys.emplace_back(k.begin(), k.end());
    }
    return keys;
}

std::vector<TOVString> AsTov(const std::vector<std::u16string>& keys) {
    std::vector<TOVString> out;
    for (const auto& k : keys)
        out.emplace_back(k.c_str());
    return out;
}

// Each pass starts with a fresh map, so filling, reading and destroying it are all timed; the keys
// are converted beforehand. The two runs with 1,000 keys differ only in the hash size, 4 against
// 128.
void StringMapSetGet(benchmark::State& state) {
    const int n = (int)state.range(0), size = (int)state.range(1);
    const std::vector<TOVString> keys = AsTov(Keys(n));
    const TOVString value(u"value");
    for (auto _ : state) {
        TOVStringMap m;
        m.SetHashSize(size);
        for (const TOVString& k : keys)
            m.SetItem(k, value);
        int found = 0;
        for (const TOVString& k : keys)
            found += m.GetItem(k).GetLength();
        benchmark::DoNotOptimize(found);
    }
    // Every key counts twice, once for its SetItem and once for its GetItem.
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(StringMapSetGet)->Args({16, 4})->Args({1000, 4})->Args({1000, 128})->Args({10000, 128});

void UnorderedMapSetGet(benchmark::State& state) {
    const int n = (int)state.range(0);
    const std::vector<std::u16string> keys = Keys(n);
    const std::u16string value(u"value");
    for (auto _ : state) {
        std::unordered_map<std::u16string, std::u16string> m;
        for (const auto& k : keys)
            m[k] = value;
        size_t found = 0;
        // The result of find needs no check against end, since the loop above has just inserted
        // every key.
        for (const auto& k : keys)
            found += m.find(k)->second.size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(UnorderedMapSetGet)->Args({16, 0})->Args({1000, 0})->Args({10000, 0});

} // namespace

BENCHMARK_MAIN();
