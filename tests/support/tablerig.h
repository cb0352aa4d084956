#pragma once
// A table scene for tests: a fake host, the application data with the five fonts, a loopback connection whose
// server end records what the table sends, and a game folder of its own (links to the built game folder's
// files; a test may remove or replace one before Load). Messages go in as the server would encode them,
// input as the host would deliver it, and the hand state can be set directly where the messages that make it
// are not the point of the test. Steps that can fail return 0 or -1 and say why on standard error.
#include <filesystem>
#include <string>
#include <vector>

#include "appdata.h"
#include "fakeengine.h"
#include "lobbyrig.h"
#include "loopbackconnection.h"
#include "qcbplayui.h"
#include "tablecodes.h"
#include "userkey.h"

class TableUser;

namespace tablerig {

using lobbyrig::Msg;
using lobbyrig::OwnerScene;
using lobbyrig::Sent;
using lobbyrig::ServerEnd;

// A seat of the snapshot as the server sends it; a zero key is an empty seat.
struct SeatSpec {
    UserKey key;
    const char16_t* name;
    int handsPlayed;
    const char16_t* avatar;
};

class TableRig {
public:
    enum { kFrameMs = 20 };
    static const UserKey kOwn; // the own user, "Me"
    static const UserKey kAnn, kBob, kCara;

    TableRig();
    ~TableRig();
    TableRig(const TableRig&) = delete;
    TableRig& operator=(const TableRig&) = delete;

    // Before Load: the game folder's files.
    void RemoveFile(const char* name);
    void WriteFile(const char* name, const std::vector<unsigned char>& bytes);

    // Creates the table (the loading scene's part) and runs its nine loading steps, one Init each; the
    // number of steps that reported 1. What loading sent is left to Take.
    int Load();
    // Load, then ticks until the table runs and its top bar stands (messages are taken at once); what it
    // sent is dropped.
    int Start();
    void Tick(int n = 1); // n frames: clock, Update, then the server takes in
    void Wait(int ms) { Tick(ms / kFrameMs + 1); }
    void Render();

    // The server's side: a message the table takes in at its next poll, which this runs.
    void Send(unsigned int code, const Msg& m);
    void Send(unsigned int code) { Send(code, Msg()); }
    // Straight into the listener, as one delivery; the listener's answer.
    int Deliver(unsigned int code, const Msg& m);
    // The seat snapshot as the server encodes it, then one tick.
    static void SeatsMsg(Msg& m, const std::vector<SeatSpec>& seats);
    void Seats(const std::vector<SeatSpec>& seats);
    // The standard table: Me, Ann, Bob and Cara in server seats 0..3.
    void FullTable();

    // The user's side, each followed by one tick.
    void Key(int code);
    void Command(int id, int event = 1);

    // What the table sent since the last Take, also outside a tick; optionally only one code.
    std::vector<Sent> Take();
    std::vector<Sent> Take(unsigned int code);

    // The hand state, set directly.
    TableUser* Seat(int d);
    // Display seat d: occupied by key with name and chips, seated as the snapshot would.
    void SitAt(int d, const UserKey& key, const char16_t* name, int chips);
    // Two hole cards dealt and shown (face up for seat 0, backs for the others unless faceUp).
    void Deal(int d, int card1, int card2, int faceUp = -1);
    // The five board cards with the first `shown` revealed.
    void Board(const std::vector<int>& cards, int shown);
    // A bet in front of a seat, drawn as the piles of that bet.
    void Bet(int d, int kind, int piles);
    // The action grid offered to the own user with the countdown at its value.
    void OfferActions(int countdownValue);
    // The standard table in a hand on the turn: chips, hole cards (the own two open), four board cards,
    // bets in front of three seats, the dealer, the pot, and the top bar with the pot in view.
    void FourInAHand();

    std::string Ui(int number); // a text of the package
    DUVUCForm* OpenForm(int typeId); // an open form of that type id; NULL when none is open
    // Renders and writes the screen to <build>/shots/<name> for a person to look at.
    int Shot(const std::string& name);

    std::filesystem::path dir;
    FakeEngine engine;
    AppData app;
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ServerEnd serverEnd;
    OwnerScene owner;
    PlayUI* table = nullptr;

private:
    void Link(const char* name);
};

} // namespace tablerig
