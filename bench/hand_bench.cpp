// A hand at the table against one full-screen copy of the 240 x 300 RGB565 frame measured in the same run:
// the busiest frame of a hand (every seat in the hand with cards and bets in piles, the whole board, the pot
// flying, the action grid and the countdown up, a label and a bubble) and applying a showdown whose pot is
// split four ways. Goal: the busiest frame at most three screen copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "tablecodes.h"
#include "tablerig.h"
#include "tableuser.h"

using namespace tablerig;

namespace {

void BM_HandScreenCopy(benchmark::State& state) {
    std::vector<unsigned short> from(240 * 300, 0x1234), to(240 * 300);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), sizeof(unsigned short) * to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HandScreenCopy);

const UserKey kKeys[4] = {TableRig::kOwn, TableRig::kAnn, TableRig::kBob, TableRig::kCara};

// A full table in a hand on the river, every seat's bet in front of it, as the server would have made it.
int BusyHand(TableRig& rig) {
    if (rig.Start() != 0) return 0;
    rig.Wait(600);
    rig.FullTable();
    rig.Send(ChipCounts, Msg().I(4).K(kKeys[0]).I(1200).K(kKeys[1]).I(980).K(kKeys[2]).I(2350).K(kKeys[3]).I(415));
    rig.Send(HandStart, Msg().I(1).I(26).I(27).I(7).I(41).I(13).I(22));
    rig.Wait(4000);
    PlayUI* t = rig.table;
    rig.Board({27, 7, 41, 13, 22}, 5);
    t->phase = 4;
    for (int d = 1; d < 4; ++d)
        rig.Send(PlayerAction, Msg().K(kKeys[d]).I(kActionRaise).I(40));
    rig.Send(TableChat, Msg().I(0).S(u"all in, friends").S(u"Bob").K(kKeys[2]));
    rig.Send(TurnFacingBet, Msg().K(kKeys[0]).I(40).I(237).I(3).K(kKeys[3]).I(40));
    t->SplitChips(2370);
    t->potFlightSteps = 16; // half way: the pot's stacks are drawn moving
    t->phase = 5;
    t->winnerSeat = 0;
    return 1;
}

void BM_BusiestHandFrame(benchmark::State& state) {
    TableRig rig;
    if (!BusyHand(rig)) {
        state.SkipWithError("the table did not start");
        return;
    }
    for (auto _ : state) {
        rig.table->Render();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BusiestHandFrame);

// Four hands shown, the pot split four ways: every seat's cards turned and marked.
void BM_ApplySplitShowdown(benchmark::State& state) {
    TableRig rig;
    if (!BusyHand(rig)) {
        state.SkipWithError("the table did not start");
        return;
    }
    Msg m;
    m.I(Showdown).I(5).I(400).I(5).I(4);
    for (int d = 0; d < 4; ++d)
        m.K(kKeys[d]).I(14 + d).I(29 + d);
    m.K(kKeys[0]).I(0).I(2).I(4);
    for (int d = 0; d < 4; ++d)
        m.K(kKeys[d]).I(0).I(1);
    PlayUI* t = rig.table;
    for (auto _ : state) {
        t->OnTableMessage(0, m.s.GetData(), m.s.GetLength());
        benchmark::DoNotOptimize(t->splitPot);
    }
}
BENCHMARK(BM_ApplySplitShowdown);

} // namespace

BENCHMARK_MAIN();
