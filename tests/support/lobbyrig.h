#pragma once
// A running lobby scene for tests: a fake host, the application data, a loopback connection whose server end
// records what the lobby sends, and a game folder of its own (links to the built game folder's files, with a
// Lobby.ini and a lobby package the test may replace). Messages go in as the server would encode them, input
// as the host would deliver it. Nothing here needs the test framework: steps that can fail return 0 or -1
// and say why on standard error.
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
#include "tovstring.h"
#include "userkey.h"

class DUVUCForm;
class DUVUCMenuPane;
class RoomTable;
class RoomUser;

namespace lobbyrig {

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
    // The string at int index i (count, units); its end index in next when given (-1 when it does not fit).
    std::u16string Str(int i, int* next = nullptr) const;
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

// A user of the room as a test sets it up: key, name, status and the table (-1 none) and seat.
struct Person {
    UserKey key;
    const char16_t* name;
    int status;
    int table;
    int seat;
};

// The rig's own small package: the lobby's main form, every text the room messages and the popup use, and
// the images of the lists and the popup, each a 10 x 10 square of its own colour.
std::string TestPackageSource();
// The built game folder's Lobby.ini.
std::string GameLobbyIni();
// An ini text with one key of a section set (added at the section's end when missing).
std::string IniSet(const std::string& ini, const std::string& section, const std::string& key,
                   const std::string& value);

std::string U8(const TOVString& s);
std::string U8(const std::u16string& s);
TOVString T(const std::string& utf8);

class LobbyRig {
public:
    enum { kFrameMs = 20 };
    // What the lobby starts on.
    enum Kit {
        kRigPackage,  // the rig's small package and the game's Lobby.ini as a file; the own user kOwn "Me"
        kGamePackage, // the built game's package and Lobby.ini; the own user kAnn "Ann"; a friends store
    };
    static const UserKey kOwn; // the own user with the rig's package
    static const UserKey kAnn; // the own user with the game's package

    explicit LobbyRig(Kit kit = kRigPackage);
    ~LobbyRig();
    LobbyRig(const LobbyRig&) = delete;
    LobbyRig& operator=(const LobbyRig&) = delete;

    // Before Start: replace the lobby's files.
    void SetLobbyIni(const std::string& text);
    int SetPackage(const std::string& source); // compiled here; empty: no package at all
    void UseGamePackage();                     // the built game folder's LobbyUI.UWP
    int Start();                               // Init at time 0; what Init sent is left to Take
    int Activate();                            // Start, ticks until the fade-in has ended, then Take
    void Tick(int n = 1);                      // n frames: clock, Update, then the server takes in
    void Wait(int ms) { Tick(ms / kFrameMs + 1); }
    void Render() { lobby->Render(); }

    // The server's side. The server sends; the lobby applies it in the next tick, which this runs.
    void Send(unsigned int code, const Msg& m) { Send(code, m.s); }
    void Send(unsigned int code, const ByteStream& payload);
    void SendBytes(unsigned int code, const std::vector<unsigned char>& payload);
    // A message straight into the listener, as one delivery; the listener's answer.
    int Deliver(unsigned int code, const Msg& m);
    // Login accepted with the chips rule given; the own user has chips.
    void Login(int chipsRequired = 0, int chips = 5000);
    // The own user (idle, at no table) and others; their names, then the tables as one snapshot; then Take.
    void Room(const std::vector<Person>& others);

    // The user's side, each but Char followed by one tick.
    void Key(int code);
    void Pointer(int x, int y);
    void Char(int unit);
    void Command(int id, int event = 1);

    // What the lobby sent since the last Take, also outside a tick; optionally only one code.
    std::vector<Sent> Take();
    std::vector<Sent> Take(unsigned int code);

    // The room and the screen.
    RoomUser* User(const UserKey& k);
    RoomTable* Table(int id);
    std::vector<std::string> LogTexts() const; // every line of the log
    std::string LastLine() const;
    std::string Ui(int number); // a text of the package
    std::string RowLabel(int row);
    DUVUCForm* OpenForm(int typeId); // an open form of that type id; NULL when none is open
    DUVUCMenuPane* MenuPane();
    std::vector<int> MenuItems(); // the visible items of the open menu's top level, in package order
    int SoftKeysOut();            // 1 when the main form's soft keys are (or go) below the screen
    // The centre of a table's cell and of a user's row on the screen.
    void TablePoint(int table, int* x, int* y);
    void UserPoint(int row, int* x, int* y);
    // Renders and writes the screen to <build>/shots/<name> for a person to look at.
    int Shot(const std::string& name);

    std::filesystem::path dir;
    FakeEngine engine;
    AppData app;
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ServerEnd serverEnd;
    OwnerScene owner;
    LobbyUI* lobby = nullptr;
    const UserKey own;

private:
    void Link(const char* name);
};

// The people the input tests seat, and their standard room: table 1 with Bob and Cara waiting on seats 0 and
// 1, Dan idle, table 3 full and playing with Eve, Finn, Gus and Hal; Ivy is known but not in the room.
namespace cast {
inline const UserKey kBob(2002, 7), kCara(3003, 7), kDan(4004, 7), kEve(5005, 7), kFinn(6006, 7),
    kGus(7007, 7), kHal(8008, 7), kIvy(9009, 7);
std::vector<Person> StandardRoom();
} // namespace cast

} // namespace lobbyrig
