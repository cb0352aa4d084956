#pragma once
// What the lobby and the table rigs stand on: a fake host, the application data, a loopback connection whose
// server end records what the scene sends, and a game folder of the rig's own (links to the built game
// folder's files, which a rig may replace). The scene is the rig's; the clock, the server's side, the shots
// and the forms on screen go the same way for both. Nothing here needs the test framework.
#include <filesystem>
#include <string>
#include <vector>

#include "appdata.h"
#include "bytestream.h"
#include "fakeengine.h"
#include "gameconnection.h"
#include "loopbackconnection.h"
#include "scenebase.h"
#include "tovstring.h"
#include "userkey.h"

class DUVUCForm;
class DUVUWSEngine;

namespace scenerig {

// A server message built field by field, in wire order.
struct Msg {
    ByteStream s;
    Msg& I(int v) {
        s.WriteInt(v);
        return *this;
    }
    Msg& S(const TOVString& t) {
        s.WriteString(t);
        return *this;
    }
    Msg& K(const UserKey& k) { // word1 first
        s.WriteKey(k);
        return *this;
    }
    Msg& K0(const UserKey& k) { // word0 first
        s.WriteKeyWord0First(k);
        return *this;
    }
    Msg& Bytes(const std::vector<unsigned char>& b) {
        if (!b.empty()) s.Append(b.data(), (int)b.size(), 0);
        return *this;
    }
    std::vector<unsigned char> Data() const {
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.GetLength());
    }
};

// A message the scene sent, as the server took it in.
struct Sent {
    unsigned int code;
    std::vector<unsigned char> payload;
    int Int(int i) const; // the i-th int32 of the payload; 0x7EEEEEEE past its end
    int Ints() const { return (int)payload.size() / 4; }
    // The string at int index i (count, units); its end index in next when given (-1 when it does not fit).
    std::u16string Str(int i, int* next = nullptr) const;
};

class ServerEnd : public ConnectionListener {
public:
    std::vector<Sent> got;
    int OnConnectionMessage(int code, const void* data, int length) override;
};

// The scene's owner: it only notes the reports.
class OwnerScene : public SceneBase {
public:
    std::vector<int> reports;
    void Free() override {}
    void Releasei() override {}
    void GetInfo(AppInfo*) override {}
    int Init(TOVEngine*, SceneBase*) override { return 0; }
    int HandleMsg(unsigned int msg, unsigned int param) override {
        if (msg == SceneDone) reports.push_back((int)param);
        return 0;
    }
};

std::string U8(const TOVString& s);
std::string U8(const std::u16string& s);
TOVString T(const std::string& utf8);

class SceneRig {
public:
    enum { kFrameMs = 20 };

    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    void Tick(int n = 1); // n frames: clock, Update, then the server takes in
    void Wait(int ms) { Tick(ms / kFrameMs + 1); }
    void Render();

    // The server's side: a message the scene takes in at its next poll, which this runs.
    void Send(unsigned int code, const Msg& m) { Send(code, m.s); }
    void Send(unsigned int code) { Send(code, Msg()); }
    void Send(unsigned int code, const ByteStream& payload);
    void SendBytes(unsigned int code, const std::vector<unsigned char>& payload);

    // What the scene sent since the last Take, also outside a tick; optionally only one code.
    std::vector<Sent> Take();
    std::vector<Sent> Take(unsigned int code);

    // Renders and writes the screen to <build>/shots/<name> for a person to look at.
    int Shot(const std::string& name);

    std::filesystem::path dir;
    FakeEngine engine;
    AppData app;
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ServerEnd serverEnd;
    OwnerScene owner;

protected:
    // A fresh folder test-tmp/<kind>/<process>-<n> and the connection; the application data points at both.
    explicit SceneRig(const char* kind);
    // The scene is the rig's to release first; the connection closes and the folder goes here.
    virtual ~SceneRig();

    virtual SceneBase* Scene() const = 0; // NULL until the rig has made it
    void Link(const char* name);          // the built game folder's file, by a link
    // A file of the rig's folder; a link to the game's file is replaced, never written through.
    void Put(const char* name, const void* bytes, size_t size);
    // The shown form of that type id among the top forms of a user interface; NULL when none is.
    static DUVUCForm* ShownForm(DUVUWSEngine* ui, int typeId);
};

} // namespace scenerig
