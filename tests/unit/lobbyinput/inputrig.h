#pragma once
// A lobby scene on the game's own package and Lobby.ini, for driving it as the user does: a fake host, the
// application data, a loopback connection whose server end records what the lobby sends, and helpers that
// fill the room with users and tables as the server would. Input goes in through LobbyUI::HandleMsg.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "appdata.h"
#include "bytestream.h"
#include "fakeengine.h"
#include "gameconnection.h"
#include "lobbyui.h"
#include "loopbackconnection.h"
#include "scenebase.h"
#include "userkey.h"

class DUVUCForm;
class DUVUCMenuPane;
class DUVUCNode;

namespace lobbyinput {

// A message the lobby sent, as the server took it in.
struct Sent {
    unsigned int code;
    std::vector<unsigned char> payload;
    int Int(int i) const; // the i-th int32; 0x7EEEEEEE past the end
    // The string at int index i (count, units); its end index in next when given.
    std::u16string Str(int i, int* next = nullptr) const;
};

class ServerEnd : public ConnectionListener {
public:
    std::vector<Sent> got;
    int OnConnectionMessage(int code, const void* data, int length) override;
};

class Owner : public SceneBase {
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

// A user of the room as the tests set it up: key, name, status and the table (-1 none) and seat.
struct Person {
    UserKey key;
    const char16_t* name;
    int status;
    int table;
    int seat;
};

class InputRig {
public:
    enum { kFrameMs = 20 };
    static const UserKey kOwn;

    InputRig();
    ~InputRig();
    InputRig(const InputRig&) = delete;
    InputRig& operator=(const InputRig&) = delete;

    // Before Start: a package of our own in place of the game's (compiled here).
    void SetPackage(const std::string& source);
    void Start();    // Init at time 0
    void Activate(); // Start, then ticks until the lobby is active
    void Tick(int n = 1);

    // The server's side. Login accepted with the chips rule given; the own user has chips.
    void Login(int chipsRequired = 0, int chips = 5000);
    // The own user (idle, at no table) and others; their names, then the tables as one snapshot.
    void Room(const std::vector<Person>& others);
    void Send(unsigned int code, const ByteStream& payload); // applied in the next tick

    // The user's side, each followed by one tick.
    void Key(int code);
    void Pointer(int x, int y);
    void Char(int unit);
    void Command(int id, int event = 1);
    void Wait(int ms) { Tick(ms / kFrameMs + 1); }

    std::vector<Sent> Take();
    std::vector<Sent> Take(unsigned int code);

    // An open form of that type id; NULL when none is open.
    DUVUCForm* OpenForm(int typeId);
    // The ids of the visible items of the open menu's top level, in package order.
    std::vector<int> MenuItems();
    DUVUCMenuPane* MenuPane();
    int SoftKeysOut(); // 1 when the main form's soft keys are (or go) below the screen
    std::string LastLine();
    std::string Ui(int number);

    // The centre of a table's cell and of a user's row on the screen.
    void TablePoint(int table, int* x, int* y);
    void UserPoint(int row, int* x, int* y);

    std::filesystem::path dir;
    FakeEngine engine;
    AppData app;
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ServerEnd serverEnd;
    Owner owner;
    LobbyUI* lobby = nullptr;

private:
    void Link(const char* name);
};

std::string U8(const TOVString& s);
std::string U8(const std::u16string& s);

// A server message built field by field.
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
    Msg& K(const UserKey& k) {
        s.WriteKey(k);
        return *this;
    }
};

} // namespace lobbyinput
