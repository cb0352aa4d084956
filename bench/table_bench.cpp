// The table's building blocks against one full-screen copy of the 240 x 300 RGB565 frame measured in the
// same run: the combination enumerator on seven cards, and the cards of a full table (five board cards,
// two open own cards and six backs) drawn from the game folder's card pack.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "card.h"
#include "cardart.h"
#include "cardcombinations.h"
#include "tovcanvas.h"
#include "tovimgmanager.h"
#include "tovstring.h"

namespace {

void BM_TableScreenCopy(benchmark::State& state) {
    std::vector<unsigned short> from(240 * 300, 0x1234), to(240 * 300);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), sizeof(unsigned short) * to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableScreenCopy);

struct Cards {
    explicit Cards(const std::vector<int>& codes) {
        for (int code : codes) {
            Card* c = Card::Create();
            c->SetCode(code);
            c->SetShown(1);
            list.push_back(c);
        }
    }
    ~Cards() {
        for (Card* c : list)
            c->Release();
    }
    std::vector<Card*> list;
};

void BM_EnumerateSevenCards(benchmark::State& state) {
    // A straight flush with a flush and pairs around it: every step of the enumerator has work.
    Cards hand({9, 10, 11, 12, 13, 26, 39});
    int table[CardCombinations::kMaxEntries][CardCombinations::kEntryInts];
    for (auto _ : state) {
        benchmark::DoNotOptimize(CardCombinations::Enumerate(hand.list.data(), 7, table));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EnumerateSevenCards);

void BM_DrawFullTableCards(benchmark::State& state) {
    TOVImgManager* pack = TOVImgManager::Create();
    std::string path = std::string(TOV_GAME_DIR) + "/Cards_All.RPK";
    if (pack->LoadFmFile(TOVString::FromUtf8(path.c_str())) != 0) {
        state.SkipWithError("Cards_All.RPK is not in the game folder");
        pack->Release();
        return;
    }
    CardArt art;
    art.Load(pack);
    Cards board({1, 23, 36, 50, 10});
    Cards holes({13, 40, 13, 13, 13, 13, 13, 13});
    for (int i = 0; i < 8; ++i)
        holes.list[i]->SetFace(i < 2 ? Card::kFaceUp : Card::kFaceBack);
    for (Card* c : board.list)
        c->SetFace(Card::kFaceUp);
    const int anchors[4][2] = {{79, 216}, {25, 25}, {141, 25}, {141, 141}};
    TOVCanvas canvas;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            DrawCard(&canvas, art, board.list[i], 73 + 21 * i, 77);
        for (int i = 0; i < 8; ++i)
            DrawCard(&canvas, art, holes.list[i], anchors[i / 2][0] + 10 * (i % 2), anchors[i / 2][1]);
        benchmark::DoNotOptimize(canvas.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    pack->Release();
}
BENCHMARK(BM_DrawFullTableCards);

} // namespace

BENCHMARK_MAIN();
