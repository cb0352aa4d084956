// The lobby under a full room: applying a users list of 1,000 users to a fresh lobby, and one lobby frame
// (Update and Render) with 1,000 users and 40 tables beside the same frame with 10 users, the selection halo
// of the users list alone and one full-screen copy, in one run. The frame also counts its heap calls: a
// steady frame makes none. The lobby runs in the tests' rig on the built game's files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bytestream.h"
#include "framebench.h"
#include "lobbyrig.h"
#include "lobbyui.h"
#include "roomprotocol.h"
#include "tablelistgrid.h"
#include "tovimage.h"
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

BENCHMARK(framebench::BM_ScreenCopy);

// A lobby whose room is full: the lists, their icons, the log and the popup over a table.
void FillRoom(Lobby& l, int users) {
    ByteStream s;
    WriteUsers(s, users);
    l.Apply(UsersList, s);
    WriteTables(s, users, 40);
    l.Apply(TablesSnapshot, s);
    for (int i = 0; i < 20; ++i)
        l.lobby->AddInfoLine(2, 0,
                             TOVString(u"[Bob]a chat line of the room, long enough to be wrapped once"));
    l.lobby->GetTablesGrid()->SetItemIndex(1);
    for (int i = 0; i < 120; ++i)
        l.Frame(); // the popup of the second table shows
}

__attribute__((noinline)) void MeasuredLobbyFrame(Lobby& l) {
    l.Frame();
    l.lobby->Render();
}

void BM_LobbyFrame(benchmark::State& state) {
    Lobby l;
    FillRoom(l, (int)state.range(0));
    MeasuredLobbyFrame(l); // anything kept for later frames is made by now
    const framebench::HeapMeter heap;
    for (auto _ : state) {
        MeasuredLobbyFrame(l);
        benchmark::DoNotOptimize(l.engine.canvas.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    heap.Report(state);
}
BENCHMARK(BM_LobbyFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

const unsigned int kUsersHalo = 0xA7B4E10Du; // the selection halo of the users list

__attribute__((noinline)) void MeasuredHalo(TOVImage* halo, TOVCanvas* canvas) {
    halo->Draw(canvas, 4, 150, 0, nullptr);
}

void BM_UsersHalo(benchmark::State& state) {
    Lobby l;
    TOVImage* halo = l.lobby->GetImage(kUsersHalo);
    if (!halo) {
        state.SkipWithError("the game package has no users halo");
        return;
    }
    for (auto _ : state) {
        MeasuredHalo(halo, &l.engine.canvas);
        benchmark::DoNotOptimize(l.engine.canvas.GetPixels(0, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * halo->width * halo->height);
}
BENCHMARK(BM_UsersHalo);

} // namespace
BENCHMARK_MAIN();
