/*
 * Builds a poker table scene on the shared rig and brings it to the state a test needs. Load
 * creates the table and drives its Init steps, and Start goes on until it is running. After that a
 * test either sends encoded server messages or writes seats, cards and bets straight into the
 * table's objects. SitAt, Deal, Board and Bet run no tick of their own, so a caller that wants the
 * scene to update afterwards has to tick. All of these reach through the table pointer, so Load
 * has to succeed first.
 */
#include "tablerig.h"

#include <cstdio>
#include <filesystem>

#include "card.h"
#include "chippile.h"
#include "tablecodes.h"
#include "tableuser.h"
#include "tovgrid.h"

namespace tablerig {

const UserKey TableRig::kOwn(5, 7);
const UserKey TableRig::kAnn(1001, 7);
const UserKey TableRig::kBob(2002, 7);
const UserKey TableRig::kCara(3003, 7);

namespace {

const char* const kGameFiles[] = {"PlayUI.uwp",         "Font_8.BFT",         "Lobby_KWL.RPK", "Cards_All.RPK",
                                  "SmallPic.RPK",       "Chip.RPK",           "QC_PlayUI.IMG", "Sounds.SNL",
                                  "PlayUI_Cue_POC.ark", "LobbyUI_Cue_Ok.ark", "WonBroad.ark",  "Cue_User_Act.ark"};

} // namespace

TableRig::TableRig() : SceneRig("tablerig") {
    for (const char* f : kGameFiles)
        Link(f);
    app.ownKey = kOwn;
    app.ownName = u"Me";
    for (int i = 0; i < AppData::kLevelCount; ++i)
        app.levelThresholds[i] = i * 10; // level L from L - 1 tens of hands
}

TableRig::~TableRig() {
    // The table goes while the connection and lobby resources it was given still exist; the base
    // destructor, which drops them, runs after this body.
    if (table) table->Release();
    table = nullptr;
}

void TableRig::RemoveFile(const char* name) {
    std::filesystem::remove(dir / name);
}

void TableRig::WriteFile(const char* name, const std::vector<unsigned char>& bytes) {
    Put(name, bytes.data(), bytes.size());
}

int TableRig::Load() {
    app.LoadLobbyResources(); // the five fonts, as the lobby left them
    app.tableLoadStep = 0;    // as the loading scene sets it
    table = PlayUI::Create(&app);
    if (!table) {
        std::fprintf(stderr, "table rig: no table made\n");
        return -1;
    }
    engine.now = 0;
    int steps = 0;
    // Counts the Init calls that answer non-zero. The call that answers 0 ends the loop uncounted,
    // and the limit of 20 ends it if none does.
    while (steps < 20 && table->Init(&engine, &owner))
        ++steps;
    server->Poll();
    return steps;
}

// Waits at most 100 ticks, 2000 ms of the fake clock. The recorded messages are dropped before the
// final check, so a failed start loses them too.
int TableRig::Start() {
    if (Load() != PlayUI::kLoadSteps) {
        std::fprintf(stderr, "table rig: the table did not load in nine steps\n");
        return -1;
    }
    // Running, with the top bar of the start in place: from then on messages are taken at once.
    for (int i = 0; i < 100 && (table->GetState() != PlayUI::kRunning || table->topBarBusy); ++i)
        Tick();
    Take();
    if (table->GetState() != PlayUI::kRunning || table->topBarBusy) {
        std::fprintf(stderr, "table rig: the table did not start running\n");
        return -1;
    }
    return 0;
}

// Bypasses the connection and runs no tick, so the listener's answer comes back before any Update.
int TableRig::Deliver(unsigned int code, const Msg& m) {
    return table->OnConnectionMessage((int)code, m.s.GetData(), m.s.GetLength());
}

void TableRig::SeatsMsg(Msg& m, const std::vector<SeatSpec>& seats) {
    for (int i = 0; i < 4; ++i) {
        // The message holds four entries whatever is passed: with two seats given, entries 2 and 3
        // get a zero key and empty strings, and a fifth seat is ignored.
        const SeatSpec s = i < (int)seats.size() ? seats[i] : SeatSpec{UserKey(), u"", 0, u""};
        m.K(s.key).S(TOVString(s.name ? s.name : u"")).I(s.handsPlayed).S(TOVString(s.avatar ? s.avatar : u""));
    }
}

void TableRig::Seats(const std::vector<SeatSpec>& seats) {
    Msg m;
    SeatsMsg(m, seats);
    Send(TableSeats, m);
}

void TableRig::FullTable() {
    Seats({{kOwn, u"Me", 12, u""}, {kAnn, u"Ann", 40, u""}, {kBob, u"Bob", 3, u""}, {kCara, u"Cara", 95, u""}});
}

void TableRig::Key(int code) {
    table->HandleMsg(KeyPress, (unsigned int)code);
    Tick();
}

void TableRig::Command(int id, int event) {
    table->OnCommand(id, event, 0);
    Tick();
}

TableUser* TableRig::Seat(int d) {
    return d >= 0 && d < PlayUI::kSeats ? table->lpUsers[d] : nullptr;
}

void TableRig::SitAt(int d, const UserKey& key, const char16_t* name, int chips) {
    TableUser* u = Seat(d);
    if (!u) return;
    u->key = key;
    u->name = TOVString(name);
    u->seated = TableUser::kSeatedFromSnapshot;
    u->chips = chips;
}

void TableRig::Deal(int d, int card1, int card2, int faceUp) {
    TableUser* u = Seat(d);
    if (!u) return;
    u->ClearHoleCards();
    u->AddHoleCard(card1);
    u->AddHoleCard(card2);
    // A negative faceUp picks the default: d == 0 gives 1, face up, for the own seat and 0, the
    // backs, for the others.
    const int up = faceUp < 0 ? d == 0 : faceUp;
    for (Card* c : u->holeCards)
        if (c) c->SetFace(up ? Card::kFaceUp : Card::kFaceBack);
    u->dealtShown = 2;
    u->SetState(TableUser::kStateInHand);
}

void TableRig::Board(const std::vector<int>& cards, int shown) {
    for (int i = 0; i < PlayUI::kBoardCards && i < (int)cards.size(); ++i) {
        Card* c = table->board[i];
        if (!c) continue;
        c->SetCode(cards[i]);
        c->SetShown(1);
        c->SetImageSet(0);
        c->SetFace(Card::kFaceUp);
    }
    table->boardShown = shown;
}

void TableRig::Bet(int d, int kind, int piles) {
    TableUser* u = Seat(d);
    if (!u) return;
    // The piles' origins per display seat, as the bets lay them out.
    static const int kOrigin[4][2] = {{77, 200}, {23, 50}, {139, 50}, {139, 125}};
    for (int i = 0; i < TableUser::kChipPiles && i < piles; ++i) {
        ChipPile* p = u->chipPiles[i];
        if (!p) continue;
        // Piles stand 14 apart: Bet(1, 10, 2) puts them at x 23 and 37, both at y 50, and the bet
        // becomes 10 * 2 = 20.
        p->x = kOrigin[d][0] + 14 * i;
        p->y = kOrigin[d][1];
        p->kind = kind;
    }
    u->bet = kind * piles;
}

void TableRig::OfferActions(int countdownValue) {
    TOVGrid* grid = table->grid;
    table->actor = kOwn;
    table->gridShown = 1;
    table->countdown = countdownValue;
    // Stamped with the present clock, so the countdown does not start from an older time.
    table->countdownLast = engine.now;
    if (!grid) return;
    grid->SetFocused(1);
    grid->SetShown(1);
}

void TableRig::FourInAHand() {
    FullTable();
    Tick();
    const int chips[4] = {1450, 980, 2210, 35};
    for (int d = 0; d < 4; ++d) {
        Seat(d)->chips = chips[d];
        Deal(d, d ? Card::kHiddenCode : 14, d ? Card::kHiddenCode : 40); // the ace of hearts and of diamonds
    }
    // Codes run 13 to a suit, ace first: 31 is 2 * 13 + 5. All five cards are set, but the count
    // of 4 leaves the last one unrevealed.
    Board({13, 26, 31, 48, 2}, 4); // king of spades, king of hearts, five of clubs, nine of diamonds
    Bet(1, 10, 2);
    Bet(2, 5, 1);
    Bet(3, 2, 3);
    // Needs the seat snapshot from FullTable to have been taken in, since the key is read back
    // from the seat.
    table->dealer = Seat(2)->key;
    table->phase = 3;
    table->pot = 240;
    table->topBarRamp.StartUp(10);
    table->topBarBusy = 1;
    // 40 / 20 + 1 makes three ticks, 60 ms, in which the ramp started above can move.
    Wait(40);
}

std::string TableRig::Ui(int number) {
    return scenerig::U8(table->GetUiString(number));
}

DUVUCForm* TableRig::OpenForm(int typeId) {
    return ShownForm(table->engine, typeId);
}

} // namespace tablerig
