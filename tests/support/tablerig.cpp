#include "tablerig.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "card.h"
#include "chippile.h"
#include "duvucform.h"
#include "duvuwsengine.h"
#include "tablecodes.h"
#include "tableuser.h"
#include "tovgrid.h"
#include "tovpng.h"

namespace fs = std::filesystem;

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

TableRig::TableRig() {
    static int made = 0;
    dir = fs::path(TOV_BINARY_DIR) / "test-tmp" / "tablerig" /
          (std::to_string((long)getpid()) + "-" + std::to_string(++made));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : kGameFiles)
        Link(f);

    engine.dataFolder = lobbyrig::T(dir.string() + "/");
    app.engine = &engine;
    app.dataFolder = engine.dataFolder;
    app.canvas = &engine.canvas;
    app.language = 1;
    app.ownKey = kOwn;
    app.ownName = u"Me";
    for (int i = 0; i < AppData::kLevelCount; ++i)
        app.levelThresholds[i] = i * 10; // level L from L - 1 tens of hands
    LoopbackConnection::CreatePair(&client, &server);
    app.connection = client;
    server->Register(14, &serverEnd);
    server->Register(0, &serverEnd);
}

TableRig::~TableRig() {
    if (table) table->Release();
    table = nullptr;
    client->Close();
    client->Release();
    server->Close();
    server->Release();
    app.ReleaseLobbyResources();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void TableRig::Link(const char* name) {
    std::error_code ec;
    fs::create_symlink(fs::path(TOV_GAME_DIR) / name, dir / name, ec);
}

void TableRig::RemoveFile(const char* name) {
    fs::remove(dir / name);
}

void TableRig::WriteFile(const char* name, const std::vector<unsigned char>& bytes) {
    fs::remove(dir / name); // a link to the game's file is replaced, never written through
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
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
    while (steps < 20 && table->Init(&engine, &owner))
        ++steps;
    server->Poll();
    return steps;
}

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

void TableRig::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        engine.now += kFrameMs;
        table->Update(engine.now / kFrameMs);
        server->Poll();
    }
}

void TableRig::Render() {
    table->Render();
}

void TableRig::Send(unsigned int code, const Msg& m) {
    server->Send(code, m.s.GetLength() ? m.s.GetData() : nullptr, m.s.GetLength());
    Tick();
}

int TableRig::Deliver(unsigned int code, const Msg& m) {
    return table->OnConnectionMessage((int)code, m.s.GetData(), m.s.GetLength());
}

void TableRig::SeatsMsg(Msg& m, const std::vector<SeatSpec>& seats) {
    for (int i = 0; i < 4; ++i) {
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

std::vector<Sent> TableRig::Take() {
    server->Poll();
    std::vector<Sent> out;
    out.swap(serverEnd.got);
    return out;
}

std::vector<Sent> TableRig::Take(unsigned int code) {
    std::vector<Sent> out;
    for (const Sent& s : Take())
        if (s.code == code) out.push_back(s);
    return out;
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
    Board({13, 26, 31, 48, 2}, 4); // king of spades, king of hearts, five of clubs, nine of diamonds
    Bet(1, 10, 2);
    Bet(2, 5, 1);
    Bet(3, 2, 3);
    table->dealer = Seat(2)->key;
    table->phase = 3;
    table->pot = 240;
    table->topBarRamp.StartUp(10);
    table->topBarBusy = 1;
    Wait(40);
}

std::string TableRig::Ui(int number) {
    return lobbyrig::U8(table->GetUiString(number));
}

DUVUCForm* TableRig::OpenForm(int typeId) {
    DUVUCNode* root = table->engine ? table->engine->GetRootNode() : nullptr;
    for (DUVUCNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->GetNext())
        if (n->GetID() == typeId && n->GetKind() == DUVUCNode::KindForm) {
            DUVUCForm* f = static_cast<DUVUCForm*>(n);
            if (f->state == DUVUCForm::StateShown) return f;
        }
    return nullptr;
}

int TableRig::Shot(const std::string& name) {
    const fs::path path = fs::path(TOV_BINARY_DIR) / "shots" / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    Render();
    return TOVPng::WriteCanvas(&engine.canvas, path.string().c_str());
}

} // namespace tablerig
