/*
 * Runs a LobbyUI on a fake engine, with a folder of linked game files and a loopback connection
 * whose other end plays the server. Start or Activate has to come before any helper that uses the
 * lobby; Login and Room then send it what a server would. Most input helpers pass their input on
 * and run a Tick, which moves the fake clock, updates the lobby and polls the server end. What the
 * lobby sent gathers in serverEnd.got until Take empties it, and the last helpers read forms,
 * texts and screen points from the lobby's own state.
 */
#include "inputrig.h"

#include <fstream>

#include "../../../tools/uwp/uwpcompiler.h"
#include "duvucform.h"
#include "duvucmenupane.h"
#include "duvuwsengine.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "roomprotocol.h"

namespace fs = std::filesystem;

namespace lobbyinput {

const UserKey InputRig::kOwn(1001, 7);

std::string U8(const TOVString& s) {
    return FakeEngine::Utf8(s);
}

// The length is passed along, so the text needs no terminator and may hold zero units.
std::string U8(const std::u16string& s) {
    TOVString t;
    t.Assign(reinterpret_cast<const TOVString::Unit*>(s.data()), (int)s.size());
    return FakeEngine::Utf8(t);
}

// Reads the i-th 32-bit value, low byte first. An index outside the payload gives 0x7EEEEEEE, so a
// message that is too short fails a comparison and is not read past its end; i = 1 needs 8 bytes.
int Sent::Int(int i) const {
    if (i < 0 || (size_t)(i + 1) * 4 > payload.size()) return 0x7EEEEEEE;
    const unsigned char* p = payload.data() + i * 4;
    return (int)((unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24);
}

// Value i holds the length in UTF-16 units, and the text after it is padded to whole 4-byte
// values. "Ann" at i = 0 takes 6 bytes, so 2 values, and next becomes 3. A length that does not
// fit sets next to -1, which tells a failure from an empty text.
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
    if (next) *next = i + 1 + (n * 2 + 3) / 4;
    return out;
}

int ServerEnd::OnConnectionMessage(int code, const void* data, int length) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // The bytes are copied because they are read long after this call, and a negative length
    // counts as 0.
    got.push_back(Sent{(unsigned int)code, std::vector<unsigned char>(p, p + (length > 0 ? length : 0))});
    return 0;
}

InputRig::InputRig() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "rig";
    // Names of parameterized tests contain slashes, which would split the folder into several
    // levels.
    for (char& c : name)
        if (c == '/') c = '_';
    dir = fs::path(TOV_BINARY_DIR) / "test-tmp" / "lobbyinput" / name;
    // Files left by a run that broke off must not reach this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f :
         {"Font_8.BFT", "LSounds.SNL", "Lobby_KWL.RPK", "Game.ini", "Lobby.ini", "LobbyUI.UWP"})
        Link(f);
    engine.dataFolder = TOVString::FromUtf8((dir.string() + "/").c_str());
    app.engine = &engine;
    app.dataFolder = engine.dataFolder;
    app.canvas = &engine.canvas;
    app.friendsStore = &engine.friends;
    app.language = 1;
    app.soundVol = 60;
    app.dataVersion = 65538;
    app.ownKey = kOwn;
    app.ownName = u"Ann";
    for (int i = 0; i < AppData::kLevelCount; ++i)
        app.levelThresholds[i] = i * 100;
    // The rig releases both ends itself; the application only borrows the client.
    LoopbackConnection::CreatePair(&client, &server);
    app.connection = client;
    // One receiver for both numbers keeps the messages in a single list, in the order they came.
    server->Register(14, &serverEnd);
    server->Register(0, &serverEnd);
}

InputRig::~InputRig() {
    // The lobby goes first, while the connection and the resources it uses still exist. It is null
    // when it was never started or a test has released it.
    if (lobby) lobby->Release();
    lobby = nullptr;
    client->Close();
    client->Release();
    server->Close();
    server->Release();
    app.ReleaseLobbyResources();
    fs::remove_all(dir);
}

void InputRig::Link(const char* name) {
    std::error_code ec;
    // With ec given a failure does not throw, and the link is made even if its target does not
    // exist.
    fs::create_symlink(fs::path(TOV_GAME_DIR) / name, dir / name, ec);
}

void InputRig::SetPackage(const std::string& source) {
    // The link has to go first: writing through it would overwrite the game's own package.
    fs::remove(dir / "LobbyUI.UWP");
    UwpCompiler::Result r = UwpCompiler::Compile(source, "lobbyinput-test.uwps");
    // A failed assertion leaves only this function, so the caller goes on with no package in the
    // folder.
    ASSERT_TRUE(r.ok) << r.error;
    std::ofstream out(dir / "LobbyUI.UWP", std::ios::binary);
    out.write(reinterpret_cast<const char*>(r.bytes.data()), (std::streamsize)r.bytes.size());
}

void InputRig::Start() {
    lobby = LobbyUI::Create(&app);
    ASSERT_NE(nullptr, lobby);
    engine.now = 0;
    lobby->Init(&engine, &owner);
    server->Poll();
}

void InputRig::Activate() {
    Start();
    // At most 100 frames, so a lobby that never becomes active fails the test and does not hang
    // it.
    for (int i = 0; i < 100 && lobby->GetState() != LobbyUI::kActive; ++i)
        Tick();
    ASSERT_EQ(LobbyUI::kActive, lobby->GetState());
    Take();
}

void InputRig::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        engine.now += kFrameMs;
        lobby->Update(engine.now / kFrameMs);
        // Polled after the update, so what the lobby sent in this frame can be taken right after
        // the tick.
        server->Poll();
    }
}

void InputRig::Send(unsigned int code, const ByteStream& payload) {
    server->Send(code, payload.GetData(), payload.GetLength());
    Tick();
}

void InputRig::Login(int chipsRequired, int chips) {
    Msg m;
    // The values go by position: the chips are the fifth and the chips required the tenth, and ten
    // level thresholds from 0 to 900 follow.
    m.I(0).I(0).I(0).I(0).I(chips).I(0).I(0).I(0).I(0).I(chipsRequired).I(1).I(1).I(0);
    for (int i = 0; i < 10; ++i)
        m.I(i * 100);
    Send(RoomLoginReply, m.s);
}

void InputRig::Room(const std::vector<Person>& others) {
    // The user comes first and at no table, so the others alone fill the tables.
    std::vector<Person> all = {{kOwn, u"Ann", 0, -1, -1}};
    all.insert(all.end(), others.begin(), others.end());
    Msg list;
    list.I((int)all.size());
    for (const Person& p : all)
        list.K(p.key).I(p.status).I(p.seat);
    Send(UsersList, list.s);
    Msg info;
    info.I((int)all.size());
    for (const Person& p : all) {
        info.K(p.key).S(p.name).S(TOVString()).I(0).I(0).I(0).I(p.table).I(p.status);
        for (int i = 0; i < 8; ++i)
            info.I(p.key == kOwn ? (i == 3 ? 5000 : 0) : 0);
    }
    Send(UserInfoList, info.s);
    // Tables as the snapshot gives them: the playing ones, then the waiting ones.
    Msg snap;
    // Status 2 counts as playing. People at one table should agree on it, or the table lands in
    // both lists. Two people waiting at table 1 give 0 for the playing list, then 1 table, its id
    // 1, the count 2 and their keys.
    for (int playing = 1; playing >= 0; --playing) {
        std::vector<int> ids;
        for (const Person& p : others)
            if (p.table >= 0 && (p.status == 2) == (playing == 1)) {
                bool seen = false;
                for (int id : ids)
                    seen = seen || id == p.table;
                if (!seen) ids.push_back(p.table);
            }
        snap.I((int)ids.size());
        for (int id : ids) {
            int n = 0;
            for (const Person& p : others)
                n += p.table == id ? 1 : 0;
            snap.I(id).I(n);
            for (const Person& p : others)
                if (p.table == id) snap.K(p.key);
        }
    }
    Send(TablesSnapshot, snap.s);
    Take();
}

void InputRig::Key(int code) {
    lobby->HandleMsg(KeyPress, (unsigned int)code);
    Tick();
}

void InputRig::Pointer(int x, int y) {
    // x goes into the low 16 bits and y above it: (10, 20) becomes 20 * 65536 + 10. The mask keeps
    // a negative x out of y's half.
    lobby->HandleMsg(PointerDown, (unsigned int)(x & 0xFFFF) | (unsigned int)y << 16);
    Tick();
}

// Runs no tick, so several characters can arrive within one frame; the caller ticks when the text
// is complete.
void InputRig::Char(int unit) {
    lobby->HandleMsg(0x80000009u, (unsigned int)unit);
}

void InputRig::Command(int id, int event) {
    lobby->OnCommand(id, event, 0);
    Tick();
}

std::vector<Sent> InputRig::Take() {
    server->Poll(); // what was sent outside a tick
    std::vector<Sent> out;
    out.swap(serverEnd.got);
    return out;
}

// Messages with other codes are dropped too, so a second call for another code finds nothing from
// before.
std::vector<Sent> InputRig::Take(unsigned int code) {
    std::vector<Sent> out;
    for (const Sent& s : Take())
        if (s.code == code) out.push_back(s);
    return out;
}

// Only direct children of the root are searched. A form of this type that is not in the shown
// state is passed over, so one that is closing does not hide a newer one.
DUVUCForm* InputRig::OpenForm(int typeId) {
    DUVUCNode* root = lobby->engine ? lobby->engine->GetRootNode() : nullptr;
    for (DUVUCNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->GetNext())
        if (n->GetID() == typeId && n->GetKind() == DUVUCNode::KindForm) {
            DUVUCForm* f = static_cast<DUVUCForm*>(n);
            if (f->state == DUVUCForm::StateShown) return f;
        }
    return nullptr;
}

DUVUCMenuPane* InputRig::MenuPane() {
    DUVUCForm* menu = OpenForm(2029);
    DUVUCNode* n = menu ? menu->FindNode(2030) : nullptr;
    return n && n->GetKind() == DUVUCNode::KindMenuPane ? static_cast<DUVUCMenuPane*>(n) : nullptr;
}

std::vector<int> InputRig::MenuItems() {
    std::vector<int> ids;
    DUVUCMenuPane* pane = MenuPane();
    for (DUVUCNode* n = pane ? pane->GetFirstChild() : nullptr; n; n = n->GetNext())
        if (n->IsVisible()) ids.push_back(n->GetID());
    return ids;
}

int InputRig::SoftKeysOut() {
    DUVUCNode* key = lobby->mainForm ? lobby->mainForm->FindNode(1002) : nullptr;
    // The target position is compared and not the current one, so the answer changes as soon as a
    // slide is ordered. Without a main form or the key it is 0.
    return key && key->GetTgtPos().y > key->GetInitPos().y;
}

std::string InputRig::LastLine() {
    const int n = lobby->infoLog.GetSize();
    return n ? U8(lobby->infoLog.GetAt(n - 1)->text) : std::string();
}

std::string InputRig::Ui(int number) {
    return U8(lobby->GetUiString(number));
}

void InputRig::TablePoint(int table, int* x, int* y) {
    const LobbyLayout::TableList& t = lobby->layout->tableList;
    *x = t.x + (table % t.row) * (t.rectX / t.row) + t.rectX / t.row / 2;
    *y = t.y + (table / t.row) * t.lineHeight + t.lineHeight / 2;
}

void InputRig::UserPoint(int row, int* x, int* y) {
    const LobbyLayout::UserList& u = lobby->layout->userList;
    *x = u.x + u.rectX / 2;
    *y = u.y + row * u.lineHeight + u.lineHeight / 2;
}

} // namespace lobbyinput
