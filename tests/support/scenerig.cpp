/*
 * Runs a scene against a fake host. The constructor makes a private folder, points the application
 * data at the fake engine and one end of a loopback connection, and registers a recorder on the
 * other end. Each tick moves the clock, updates the scene and polls the server end, so what the
 * scene sends gathers in the recorder until Take empties it. A derived rig supplies the scene and
 * has to release it before the destructor here closes the connection.
 */
#include "scenerig.h"

#include <unistd.h>

#include <fstream>

#include "duvucform.h"
#include "duvuwsengine.h"
#include "tovbytes.h"
#include "tovpng.h"

namespace fs = std::filesystem;

namespace scenerig {

std::string U8(const TOVString& s) {
    return FakeEngine::Utf8(s);
}

std::string U8(const std::u16string& s) {
    TOVString t;
    t.Assign(reinterpret_cast<const TOVString::Unit*>(s.data()), (int)s.size());
    return FakeEngine::Utf8(t);
}

TOVString T(const std::string& utf8) {
    return TOVString::FromUtf8(utf8.c_str());
}

int Sent::Int(int i) const {
    // With 8 payload bytes, i = 1 reads bytes 4 to 7, since 2 * 4 is not past 8; i = 2 gives the
    // marker.
    if (i < 0 || (size_t)(i + 1) * 4 > payload.size()) return 0x7EEEEEEE;
    return (int)tovbytes::ReadU32(payload.data() + i * 4);
}

std::u16string Sent::Str(int i, int* next) const {
    const int n = Int(i);
    std::u16string out;
    const size_t start = (size_t)(i + 1) * 4;
    if (n < 0 || n == 0x7EEEEEEE || start + (size_t)n * 2 > payload.size()) {
        if (next) *next = -1;
        return out;
    }
    for (int k = 0; k < n; ++k)
        out.push_back((char16_t)(payload[start + k * 2] | payload[start + k * 2 + 1] << 8));
    // Units are padded to whole ints: n = 3 takes 6 bytes, (6 + 3) / 4 = 2 ints, so next is i + 3.
    if (next) *next = i + 1 + (n * 2 + 3) / 4;
    return out;
}

int ServerEnd::OnConnectionMessage(int code, const void* data, int length) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    got.push_back(Sent{(unsigned int)code, std::vector<unsigned char>(p, p + (length > 0 ? length : 0))});
    return 0;
}

SceneRig::SceneRig(const char* kind) {
    // A folder per rig: every test runs in a process of its own, and a test may hold more than one rig.
    static int made = 0;
    dir = fs::path(TOV_BINARY_DIR) / "test-tmp" / kind /
          (std::to_string((long)getpid()) + "-" + std::to_string(++made));
    fs::remove_all(dir);
    fs::create_directories(dir);

    engine.dataFolder = T(dir.string() + "/");
    app.engine = &engine;
    app.dataFolder = engine.dataFolder;
    app.canvas = &engine.canvas;
    app.language = 1;
    LoopbackConnection::CreatePair(&client, &server);
    app.connection = client;
    // One recorder under both codes keeps their messages in a single list, in order of arrival.
    server->Register(14, &serverEnd);
    server->Register(0, &serverEnd);
}

SceneRig::~SceneRig() {
    // A scene leaves its listeners registered for the next one; the end closes the connection.
    client->Close();
    client->Release();
    server->Close();
    server->Release();
    app.ReleaseLobbyResources();
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
}

void SceneRig::Link(const char* name) {
    std::error_code ec;
    fs::create_symlink(fs::path(TOV_GAME_DIR) / name, dir / name, ec);
}

void SceneRig::Put(const char* name, const void* bytes, size_t size) {
    // Removing first drops only the link; opening it for writing would truncate the game's own
    // file behind it.
    fs::remove(dir / name);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(static_cast<const char*>(bytes), (std::streamsize)size);
}

void SceneRig::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        // Update gets a frame number, so a clock of 40 gives 2. The poll comes last to pick up
        // what that update sent.
        engine.now += kFrameMs;
        Scene()->Update(engine.now / kFrameMs);
        server->Poll();
    }
}

void SceneRig::Render() {
    Scene()->Render();
}

void SceneRig::Send(unsigned int code, const ByteStream& payload) {
    server->Send(code, payload.GetLength() ? payload.GetData() : nullptr, payload.GetLength());
    Tick();
}

void SceneRig::SendBytes(unsigned int code, const std::vector<unsigned char>& payload) {
    server->Send(code, payload.empty() ? nullptr : payload.data(), (int)payload.size());
    Tick();
}

std::vector<Sent> SceneRig::Take() {
    server->Poll(); // what was sent outside a tick
    std::vector<Sent> out;
    out.swap(serverEnd.got);
    return out;
}

// Messages with other codes are lost as well, because the inner Take empties the whole list.
std::vector<Sent> SceneRig::Take(unsigned int code) {
    std::vector<Sent> out;
    for (const Sent& s : Take())
        if (s.code == code) out.push_back(s);
    return out;
}

int SceneRig::Shot(const std::string& name) {
    const fs::path path = fs::path(TOV_BINARY_DIR) / "shots" / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    Render();
    return TOVPng::WriteCanvas(&engine.canvas, path.string().c_str());
}

DUVUCForm* SceneRig::ShownForm(DUVUWSEngine* ui, int typeId) {
    DUVUCNode* root = ui ? ui->GetRootNode() : nullptr;
    // Only direct children of the root are searched, and the kind is tested before the cast relies
    // on it.
    for (DUVUCNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->GetNext())
        if (n->GetID() == typeId && n->GetKind() == DUVUCNode::KindForm) {
            DUVUCForm* f = static_cast<DUVUCForm*>(n);
            if (f->state == DUVUCForm::StateShown) return f;
        }
    return nullptr;
}

} // namespace scenerig
