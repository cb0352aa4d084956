// A busy room: users entering one message each, 1,000 to 50,000 of them, into a fresh lobby on the built
// game's files. The time per user must stay flat as the list grows. For instruction counts, count only the
// applying, and divide the instructions by the users (scripts/usercost.sh does both):
//   valgrind --tool=callgrind --toggle-collect='*EnterUsers*' build/default/bench/lobby_room_bench
//       --benchmark_filter='BM_UsersEntering/50000$' --benchmark_min_time=0
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bytestream.h"
#include "lobbyrig.h"
#include "lobbyui.h"
#include "roomprotocol.h"
#include "userlistgrid.h"

namespace {

using lobbyrig::LobbyRig;

std::vector<std::vector<unsigned char>> EnteringMessages(int n) {
    std::vector<std::vector<unsigned char>> out;
    ByteStream s;
    for (int i = 0; i < n; ++i) {
        s.Reset();
        s.WriteKey(UserKey(20000 + i, i % 5));
        s.WriteString(TOVString::FromUtf8(("guest" + std::to_string(i)).c_str()));
        s.WriteString(TOVString());
        out.emplace_back(s.GetData(), s.GetData() + s.GetLength());
    }
    return out;
}

class Lobby : public LobbyRig {
public:
    Lobby() : LobbyRig(kGamePackage) {
        engine.hasAudio = false;
        Activate();
    }
};

// Not inlined, so that callgrind can count it alone.
__attribute__((noinline)) void EnterUsers(Lobby& l, const std::vector<std::vector<unsigned char>>& msgs) {
    for (const std::vector<unsigned char>& m : msgs)
        l.lobby->OnConnectionMessage((int)UserEntered, m.data(), (int)m.size());
}

void BM_UsersEntering(benchmark::State& state) {
    const int n = (int)state.range(0);
    const std::vector<std::vector<unsigned char>> msgs = EnteringMessages(n);
    for (auto _ : state) {
        state.PauseTiming();
        Lobby* l = new Lobby();
        state.ResumeTiming();
        EnterUsers(*l, msgs);
        benchmark::DoNotOptimize(l->lobby->GetUsersGrid()->GetItemCount());
        state.PauseTiming();
        delete l;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UsersEntering)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
