#pragma once
// A running lobby scene for tests: a fake host, the application data, a loopback connection whose server end
// records what the lobby sends, and a game folder of its own (the built game folder's files, with a small
// lobby package and a Lobby.ini the test may replace). Messages go in as the server would encode them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "appdata.h"
#include "bytestream.h"
#include "fakeengine.h"
#include "gameconnection.h"
#include "loopbackconnection.h"
#include "lobbyui.h"
#include "scenebase.h"
#include "tovstring.h"
#include "userkey.h"

namespace lobbytest {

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

// A message the lobby sent, as the server took it in.
struct Sent {
    unsigned int code;
    std::vector<unsigned char> payload;
    int Int(int i) const; // the i-th int32 of the payload; 0x7EEEEEEE past its end
    int Ints() const { return (int)payload.size() / 4; }
};

class ServerEnd : public ConnectionListener {
public:
    std::vector<Sent> got;
    int OnConnectionMessage(int code, const void* data, int length) override;
};

// The lobby's owner: it only notes the reports.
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

// The package of the rig: the lobby's main form, every text the room messages and the popup use, and the
// images of the lists and the popup, each a 10 x 10 square of its own colour.
std::string TestPackageSource();
// The built game folder's Lobby.ini.
std::string GameLobbyIni();
// An ini text with one key of a section set (added at the section's end when missing).
std::string IniSet(const std::string& ini, const std::string& section, const std::string& key,
                   const std::string& value);

class LobbyRig {
public:
    enum { kFrameMs = 20 };
    static const UserKey kOwn;

    LobbyRig();
    ~LobbyRig();
    LobbyRig(const LobbyRig&) = delete;
    LobbyRig& operator=(const LobbyRig&) = delete;

    // Before Start: replace the lobby's files.
    void SetLobbyIni(const std::string& text);
    void SetPackage(const std::string& source); // compiled here; empty: no package at all
    void UseGamePackage();                      // the built game folder's LobbyUI.UWP
    void Start();                               // Init at time 0; what Init sent is in sent
    void Activate();                            // Start, then ticks until the fade-in has ended
    void Tick(int n = 1);                       // n frames: clock, Update, then the server takes in
    void Render() { lobby->Render(); }
    // The server sends; the lobby applies it in the next tick.
    void Send(unsigned int code, const Msg& m);
    void SendBytes(unsigned int code, const std::vector<unsigned char>& payload);
    // A message straight into the listener, as one delivery; the listener's answer.
    int Deliver(unsigned int code, const Msg& m);

    // What the lobby sent since the last Take; optionally only one code.
    std::vector<Sent> Take();
    std::vector<Sent> Take(unsigned int code);

    RoomUser* User(const UserKey& k);
    RoomTable* Table(int id);
    std::vector<std::string> LogTexts() const; // every line of the log
    std::string LastLine() const;
    std::string Ui(int number); // a text of the package
    std::string RowLabel(int row);

    std::filesystem::path dir;
    FakeEngine engine;
    AppData app;
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ServerEnd serverEnd;
    OwnerScene owner;
    LobbyUI* lobby = nullptr;

private:
    void Link(const char* name);
};

std::string U8(const TOVString& s);
TOVString T(const std::string& utf8);

} // namespace lobbytest
