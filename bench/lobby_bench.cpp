// The lobby under a full room: applying a users list of 1,000 users to a fresh lobby, and one lobby frame
// (Update and Render) with 1,000 users and 40 tables beside the same frame with 10 users, in one run. The
// lobby runs in the tests' rig on the built game's files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bytestream.h"
#include "lobbyrig.h"
#include "lobbyui.h"
#include "roomprotocol.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace {

using lobbyrig::LobbyRig;

UserKey KeyOf(int i) {
    return UserKey(10000 + i, 7);
}

// A users list of n users besides the own one: a quarter seated, a quarter playing, the rest idle.
void WriteUsers(ByteStream& s, int n) {
    s.Reset();
    s.WriteInt(n + 1);
    s.WriteKey(LobbyRig::kAnn);
    s.WriteInt(0);
    s.WriteInt(-1);
    for (int i = 0; i < n; ++i) {
        s.WriteKey(KeyOf(i));
        s.WriteInt(i % 4 == 0 ? 1 : i % 4 == 1 ? 2 : 0);
        s.WriteInt(i % 4);
    }
}

// Every table with two, three or four of the first users seated, as long as there are users.
void WriteTables(ByteStream& s, int users, int tables) {
    s.Reset();
    s.WriteInt(0);
    s.WriteInt(tables);
    int next = 0;
    for (int t = 0; t < tables; ++t) {
        const int seated = 2 + t % 3 < users - next ? 2 + t % 3 : users - next;
        s.WriteInt(t);
        s.WriteInt(seated);
        for (int k = 0; k < seated; ++k)
            s.WriteKey(KeyOf(next++));
    }
}

// The lobby on the built game's files, active, without an audio device.
class Lobby : public LobbyRig {
public:
    Lobby() : LobbyRig(kGamePackage) {
        engine.hasAudio = false;
        Activate();
    }
    void Frame() {
        Tick();
        serverEnd.got.clear(); // nothing kept from frame to frame
    }
    void Apply(unsigned int code, const ByteStream& s) {
        lobby->OnConnectionMessage((int)code, s.GetData(), s.GetLength());
        Take(); // the server end keeps nothing
    }
};

void BM_ApplyUsersList(benchmark::State& state) {
    const int n = (int)state.range(0);
    ByteStream users;
    WriteUsers(users, n);
    for (auto _ : state) {
        state.PauseTiming();
        Lobby* l = new Lobby();
        state.ResumeTiming();
        l->Apply(UsersList, users);
        benchmark::DoNotOptimize(l->lobby->GetUsersGrid()->GetItemCount());
        state.PauseTiming();
        delete l;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ApplyUsersList)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of a lobby whose room is full: the lists, their icons, the log and the popup over a table.
void BM_LobbyFrame(benchmark::State& state) {
    const int n = (int)state.range(0);
    Lobby l;
    ByteStream s;
    WriteUsers(s, n);
    l.Apply(UsersList, s);
    WriteTables(s, n, 40);
    l.Apply(TablesSnapshot, s);
    for (int i = 0; i < 20; ++i)
        l.lobby->AddInfoLine(2, 0,
                             TOVString(u"[Bob]a chat line of the room, long enough to be wrapped once"));
    l.lobby->GetTablesGrid()->SetItemIndex(1);
    for (int i = 0; i < 120; ++i)
        l.Frame(); // the popup of the second table shows
    for (auto _ : state) {
        l.Frame();
        l.lobby->Render();
        benchmark::DoNotOptimize(l.engine.canvas.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LobbyFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
