#pragma once
// A table scene for tests, on a scene rig (scenerig.h) with the five fonts in the application data; a test
// may remove or replace one of its game folder's files before Load. Messages go in as the server would encode
// them, input as the host would deliver it, and the hand state can be set directly where the messages that
// make it are not the point of the test. Steps that can fail return 0 or -1 and say why on standard error.
#include <string>
#include <vector>

#include "qcbplayui.h"
#include "scenerig.h"
#include "tablecodes.h"
#include "userkey.h"

class TableUser;

namespace tablerig {

using scenerig::Msg;
using scenerig::OwnerScene;
using scenerig::Sent;
using scenerig::ServerEnd;

// A seat of the snapshot as the server sends it; a zero key is an empty seat.
struct SeatSpec {
    UserKey key;
    const char16_t* name;
    int handsPlayed;
    const char16_t* avatar;
};

class TableRig : public scenerig::SceneRig {
public:
    static const UserKey kOwn; // the own user, "Me"
    static const UserKey kAnn, kBob, kCara;

    TableRig();
    ~TableRig() override;

    // Before Load: the game folder's files.
    void RemoveFile(const char* name);
    void WriteFile(const char* name, const std::vector<unsigned char>& bytes);

    // Creates the table (the loading scene's part) and runs its nine loading steps, one Init each; the
    // number of steps that reported 1. What loading sent is left to Take.
    int Load();
    // Load, then ticks until the table runs and its top bar stands (messages are taken at once); what it
    // sent is dropped.
    int Start();

    // The server's side (Send: a message the table takes in at its next poll, which it runs).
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

    PlayUI* table = nullptr;

protected:
    SceneBase* Scene() const override { return table; }
};

} // namespace tablerig
