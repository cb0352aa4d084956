/*
 * Runs one lobby scene inside a test, with a folder, clock and connection of its own. The
 * constructor fills the folder and sets up the application data and the loopback pair; Start then
 * creates the lobby on the client end and runs Init. From there each Tick moves the clock, updates
 * the lobby and polls the server end, so what the lobby sent lands in serverEnd until Take empties
 * it. Changes to Lobby.ini or the package belong before Start. The text helpers build the package
 * and ini contents the constructor writes.
 */
#include "lobbyrig.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../../../tools/uwp/uwpcompiler.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace fs = std::filesystem;

namespace lobbytest {

// The two words differ, so a message that carries them in the wrong order does not compare equal.
const UserKey LobbyRig::kOwn(5, 7);

std::string U8(const TOVString& s) {
    return FakeEngine::Utf8(s);
}

// Goes through a C string, so the text ends at the first zero byte.
TOVString T(const std::string& utf8) {
    return TOVString::FromUtf8(utf8.c_str());
}

// Puts the value together from four bytes, lowest first, so neither alignment nor the host's byte
// order matters. With 8 bytes of payload, i = 1 needs (1 + 1) * 4 = 8 and is read; i = 2 needs 12
// and gives the marker, as does a negative i.
int Sent::Int(int i) const {
    if (i < 0 || (size_t)(i + 1) * 4 > payload.size()) return 0x7EEEEEEE;
    const unsigned char* p = payload.data() + i * 4;
    return (int)((unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24);
}

// Copies the bytes, so the record outlives the caller's buffer; a length of 0 or less gives an
// empty payload. The answer 0 takes the message, where 1 would have it offered again.
int ServerEnd::OnConnectionMessage(int code, const void* data, int length) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    got.push_back(Sent{(unsigned int)code, std::vector<unsigned char>(p, p + (length > 0 ? length : 0))});
    return 0;
}

std::string TestPackageSource() {
    std::ostringstream o;
    o << "package \"LobbyUI.UWP\"\n"
         "font 0x356a192b \"Font_8.BFT\" 0xFFFFFF\n"
         "language 1\n"
         "text 24 \" came in\"\ntext 25 \" went\"\ntext 26 \"No seat\"\n"
         "text 27 \" asks you to table \"\ntext 28 \" asks \"\ntext 29 \" to table \"\n"
         "text 30 \"Lv \"\ntext 31 \"WWWW\"\ntext 33 \"Chips \"\ntext 34 \"Table \"\ntext 35 \"none\"\n"
         "text 36 \"Ping \"\ntext 38 \"P1\"\ntext 39 \"P2\"\ntext 40 \"P3\"\ntext 43 \"A1\"\ntext 44 \"A2\"\n"
         "text 45 \"A3\"\ntext 48 \"B1\"\ntext 49 \"B2\"\ntext 50 \"B3\"\ntext 85 \"Low chips\"\n"
         "text 105 \"You blocked\"\ntext 106 \"Blocks you\"\ntext 119 \"To\"\ntext 120 \"pm\"\n";
    // Level 1 becomes text 93 "L1" and level 10 text 102 "L10".
    for (int level = 1; level <= 10; ++level)
        o << "text " << 92 + level << " \"L" << level << "\"\n";
    // Every image a 10 x 10 square of its own colour, so that a probe tells which one was drawn.
    const unsigned int keys[] = {0xB06A9DF3, 0x7AFBAEF3, 0x75332605, 0x1A0F4DF5, 0xCB9AAE05, 0xB2788AEF,
                                 0x72A61687, 0x7278F2F2, 0x08072A75, 0xAC168924, 0x61B59977, 0x2222FE87,
                                 0xDE05B09E, 0xE7D06754, 0xA7EA7F3D, 0x4DBA28AC, 0xE8C91DB6, 0x194B165B,
                                 0xDEFE2FAA, 0x3FC62558, 0xAA40CAB0, 0x12059A1F, 0x6F7E5D89, 0x0FFB08ED,
                                 0xA7B4E10D, 0x0E480BC6, 0xA1BF05FF, 0x8217EEAF, 0xFE8BAEF2, 0xF27E2E56};
    for (unsigned int i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        char line[96];
        // Each colour byte grows by its own step without a carry: the first image is 0x102030, the
        // second 0x152331, the last (i = 29) 0xA1774D.
        std::snprintf(line, sizeof line, "image 0x%08X 10 10 fill 0x%06X\n", keys[i],
                      0x102030u + i * 0x050301u);
        o << line;
    }
    o << "frame 1001 0 0 240 300 bg 0x000000\n"
         "  bar 1010 134 24 6 152 max 1 body 65536\n"
         "  bar 1011 232 24 6 152 max 0 body 65536\n"
         "  bar 1012 232 182 6 96 max 0 body 65536\n"
         "  label 1013 150 2 40 12\n"
         "  label 1014 190 2 50 12\n"
         "  key 1002 0 282 60 18 soft left\n"
         "  key 1003 180 282 60 18 soft right\n";
    return o.str();
}

// A file that cannot be opened gives an empty string, not an error.
std::string GameLobbyIni() {
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/data/game/Lobby.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Copies the text line by line and replaces the key wherever it stands in the section. Names must
// match exactly, with no space before the equals sign. Setting y to 2 in section A of "[A] x=1
// [B]", one item per line, gives "[A] x=1 y=2 [B]".
std::string IniSet(const std::string& ini, const std::string& section, const std::string& key,
                   const std::string& value) {
    std::istringstream in(ini);
    std::ostringstream out;
    std::string line;
    bool inSection = false, done = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            // The next header ends the section, so this is the last place where a key not found so
            // far can still go inside it.
            if (inSection && !done) out << key << "=" << value << "\n", done = true;
            inSection = line == "[" + section + "]";
        } else if (inSection && line.compare(0, key.size() + 1, key + "=") == 0) {
            out << key << "=" << value << "\n";
            done = true;
            continue;
        }
        out << line << "\n";
    }
    // Reached without the key when the section is the last one, where the key goes at the end, or
    // when it does not exist, where its header is written first.
    if (!done) {
        if (!inSection) out << "[" << section << "]\n";
        out << key << "=" << value << "\n";
    }
    return out.str();
}

LobbyRig::LobbyRig() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized tests have a slash in their names, which would otherwise split the folder name
    // into nested folders.
    std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "rig";
    for (char& c : name)
        if (c == '/') c = '_';
    dir = fs::path(TOV_BINARY_DIR) / "test-tmp" / "lobby" / name;
    // Clears what an interrupted run may have left, since Link does not replace an existing name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : {"Font_8.BFT", "LSounds.SNL", "Lobby_KWL.RPK", "Game.ini"})
        Link(f);
    // Lobby.ini is written as a separate copy, not linked: writing through a link would change the
    // built game folder's file.
    SetLobbyIni(GameLobbyIni());
    SetPackage(TestPackageSource());

    engine.dataFolder = T(dir.string() + "/");
    app.engine = &engine;
    app.dataFolder = engine.dataFolder;
    app.canvas = &engine.canvas;
    app.language = 1;
    app.soundVol = 60;
    app.dataVersion = 65538;
    app.ownKey = kOwn;
    app.ownName = u"Me";
    for (int i = 0; i < AppData::kLevelCount; ++i)
        app.levelThresholds[i] = i * 100; // level L from score 100 (L - 1)
    LoopbackConnection::CreatePair(&client, &server);
    app.connection = client;
    // One recorder serves both registrations, so a test sees all messages in a single list in the
    // order they arrived.
    server->Register(14, &serverEnd);
    server->Register(0, &serverEnd);
}

LobbyRig::~LobbyRig() {
    // The lobby goes first, while the connection it detaches from still exists. A test that
    // releases it earlier must set the pointer to null, or it would be released twice here.
    if (lobby) lobby->Release();
    lobby = nullptr;
    // The lobby leaves its listeners registered for the next scene; the end closes the connection.
    client->Close();
    client->Release();
    server->Close();
    server->Release();
    app.ReleaseLobbyResources();
    // Removes the links themselves; the game files they point to stay.
    fs::remove_all(dir);
}

void LobbyRig::Link(const char* name) {
    fs::path from = fs::path(TOV_GAME_DIR) / name;
    std::error_code ec;
    // With the error code nothing is thrown: a name that already exists is left as it is, and a
    // link to a missing file only shows when it is opened.
    fs::create_symlink(from, dir / name, ec);
}

void LobbyRig::SetLobbyIni(const std::string& text) {
    std::ofstream(dir / "Lobby.ini", std::ios::binary) << text;
}

// The old entry is removed first because after UseGamePackage it is a link, and writing through it
// would overwrite the built package. A source that does not compile fails the test and leaves no
// package.
void LobbyRig::SetPackage(const std::string& source) {
    fs::remove(dir / "LobbyUI.UWP");
    if (source.empty()) return;
    UwpCompiler::Result r = UwpCompiler::Compile(source, "lobby-test.uwps");
    ASSERT_TRUE(r.ok) << r.error;
    std::ofstream out(dir / "LobbyUI.UWP", std::ios::binary);
    out.write(reinterpret_cast<const char*>(r.bytes.data()), (std::streamsize)r.bytes.size());
}

void LobbyRig::UseGamePackage() {
    fs::remove(dir / "LobbyUI.UWP");
    Link("LobbyUI.UWP");
}

void LobbyRig::Start() {
    lobby = LobbyUI::Create(&app);
    ASSERT_NE(nullptr, lobby);
    engine.now = 0;
    lobby->Init(&engine, &owner);
    // Takes in what Init sent, so that Take finds it before the first tick.
    server->Poll();
}

void LobbyRig::Activate() {
    Start();
    // The limit of 100 ticks, 2000 ms of lobby time, turns a lobby that never gets active into a
    // failure instead of an endless loop.
    for (int i = 0; i < 100 && lobby->GetState() != LobbyUI::kActive; ++i)
        Tick();
    ASSERT_EQ(LobbyUI::kActive, lobby->GetState());
}

// The server polls after Update, so messages the lobby sends in a frame can be taken right after
// that tick. Update gets the frame number: at 40 ms it is 2.
void LobbyRig::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        engine.now += kFrameMs;
        lobby->Update(engine.now / kFrameMs);
        server->Poll();
    }
}

// Runs a single tick; while the lobby is fading the message may stay queued beyond it.
void LobbyRig::Send(unsigned int code, const Msg& m) {
    server->Send(code, m.s.GetData(), m.s.GetLength());
    Tick();
}

void LobbyRig::SendBytes(unsigned int code, const std::vector<unsigned char>& payload) {
    server->Send(code, payload.empty() ? nullptr : payload.data(), (int)payload.size());
    Tick();
}

// Bypasses the connection and runs no tick, so a message answered with 1 is not queued for later.
int LobbyRig::Deliver(unsigned int code, const Msg& m) {
    return lobby->OnConnectionMessage((int)code, m.s.GetData(), m.s.GetLength());
}

std::vector<Sent> LobbyRig::Take() {
    std::vector<Sent> out;
    out.swap(serverEnd.got);
    return out;
}

// Empties the whole record: messages with other codes are dropped, so a test that needs them too
// must use the plain Take and sort them out itself.
std::vector<Sent> LobbyRig::Take(unsigned int code) {
    std::vector<Sent> out;
    for (const Sent& s : Take())
        if (s.code == code) out.push_back(s);
    return out;
}

// The pointer is borrowed; a test that looks at the user after the lobby let go of it must call
// AddRef first.
RoomUser* LobbyRig::User(const UserKey& k) {
    return lobby->GetListedUser(k);
}

RoomTable* LobbyRig::Table(int id) {
    return lobby->GetTable(id);
}

std::vector<std::string> LobbyRig::LogTexts() const {
    std::vector<std::string> out;
    for (int i = 0; i < lobby->infoLog.GetSize(); ++i)
        out.push_back(U8(lobby->infoLog.GetAt(i)->text));
    return out;
}

// An empty log gives an empty string.
std::string LobbyRig::LastLine() const {
    const int n = lobby->infoLog.GetSize();
    return n ? U8(lobby->infoLog.GetAt(n - 1)->text) : std::string();
}

std::string LobbyRig::Ui(int number) {
    return U8(lobby->GetUiString(number));
}

std::string LobbyRig::RowLabel(int row) {
    TOVString s;
    lobby->usersGrid->GetItemText(row, s);
    return U8(s);
}

} // namespace lobbytest
