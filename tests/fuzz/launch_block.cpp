// Starts the application on arbitrary bytes as the host's launch block, runs a few frames and releases it.
// A block too short for its first six items must leave the connection untaken; a taken connection is closed
// and released exactly once; nothing may read outside the block.
//
// Input: the block itself. Item 2 equal to the bytes "CONN" stands for the handle of a live connection.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bytestream.h"
#include "fakeengine.h"
#include "fuzzcheck.h"
#include "gameapp.h"
#include "gameconnection.h"
#include "quietdebug.h"
#include "tovhandles.h"

using fuzz::Check;

namespace {
struct CountingConnection : GameConnection {
    int* closes;
    int* frees;
    CountingConnection(int* c, int* f) : closes(c), frees(f) {}
    void Register(int, ConnectionListener*) override {}
    void Unregister(int) override {}
    int IsRegistered(int) override { return 0; }
    void SetStatusObserver(ConnectionStatusObserver*) override {}
    ConnectionStatusObserver* GetStatusObserver() override { return nullptr; }
    void Send(unsigned int, const void*, int) override {}
    void Poll() override {}
    void Close() override { ++*closes; }
    void Free() override { ++*frees; }
    void Releasei() override { delete this; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const QuietDebug quiet; // missing files are expected here
    int closes = 0, frees = 0;
    CountingConnection* connection = new CountingConnection(&closes, &frees);
    unsigned int handle = TOVHandles::Register(static_cast<GameConnection*>(connection));

    std::vector<uint8_t> bytes(data, data + size);
    if (size >= 8 && std::memcmp(data + 4, "CONN", 4) == 0) {
        for (int i = 0; i < 4; ++i) bytes[4 + i] = (uint8_t)(handle >> (8 * i));
    }
    ByteStream* block = new ByteStream();
    block->Append(bytes.data(), (int)size, 0);

    {
        FakeEngine engine;
        engine.dataFolder = u"/nonexistent-game-folder/";
        engine.SetLaunchBlock(block);
        GameApp* app = GameApp::Create();
        app->Init(&engine, nullptr);
        bool taken = app->GetAppData()->connection != nullptr;
        if (size < 24) Check(!taken); // five ints and a string count at least
        for (int frame = 0; frame < 3; ++frame) {
            engine.now = frame * 20;
            Check(app->Update(frame) == 0);
            app->Render();
        }
        app->Release();
        Check(closes == (taken ? 1 : 0));
        if (!taken) connection->Release();
        Check(frees == 1);
    }
    TOVHandles::Unregister(handle);
    return 0;
}
