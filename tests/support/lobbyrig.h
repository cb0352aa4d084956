#pragma once
// A running lobby scene for tests, on a scene rig (scenerig.h): its game folder holds a Lobby.ini and a lobby
// package the test may replace. Messages go in as the server would encode them, input
// as the host would deliver it. Nothing here needs the test framework: steps that can fail return 0 or -1
// and say why on standard error.
#include <string>
#include <vector>

#include "lobbyui.h"
#include "scenerig.h"
#include "tovstring.h"
#include "userkey.h"

class DUVUCForm;
class DUVUCMenuPane;
class RoomTable;
class RoomUser;

namespace lobbyrig {

using scenerig::Msg;
using scenerig::OwnerScene;
using scenerig::Sent;
using scenerig::ServerEnd;
using scenerig::T;
using scenerig::U8;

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

class LobbyRig : public scenerig::SceneRig {
public:
    // What the lobby starts on.
    enum Kit {
        kRigPackage,  // the rig's small package and the game's Lobby.ini as a file; the own user kOwn "Me"
        kGamePackage, // the built game's package and Lobby.ini; the own user kAnn "Ann"; a friends store
    };
    static const UserKey kOwn; // the own user with the rig's package
    static const UserKey kAnn; // the own user with the game's package

    explicit LobbyRig(Kit kit = kRigPackage);
    ~LobbyRig() override;

    // Before Start: replace the lobby's files.
    void SetLobbyIni(const std::string& text);
    int SetPackage(const std::string& source); // compiled here; empty: no package at all
    void UseGamePackage();                     // the built game folder's LobbyUI.UWP
    int Start();                               // Init at time 0; what Init sent is left to Take
    int Activate();                            // Start, ticks until the fade-in has ended, then Take

    // The server's side (Send, SendBytes: the lobby applies it in the next tick, which they run).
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

    LobbyUI* lobby = nullptr;
    const UserKey own;

protected:
    SceneBase* Scene() const override { return lobby; }
};

// The people the input tests seat, and their standard room: table 1 with Bob and Cara waiting on seats 0 and
// 1, Dan idle, table 3 full and playing with Eve, Finn, Gus and Hal; Ivy is known but not in the room.
namespace cast {
inline const UserKey kBob(2002, 7), kCara(3003, 7), kDan(4004, 7), kEve(5005, 7), kFinn(6006, 7),
    kGus(7007, 7), kHal(8008, 7), kIvy(9009, 7);
std::vector<Person> StandardRoom();
} // namespace cast

} // namespace lobbyrig
