/*
 * Builds a game folder, starts a lobby on it, and drives that lobby from both the server's and the
 * user's side. The constructor places the files and fills the application data; Start then creates
 * and initialises the lobby, and Activate ticks it until it is active. Login and Room encode
 * server messages and pass them through Send, while Key, Pointer and Command hand input to the
 * lobby and run a tick. The remaining methods read the result back from the lobby's own objects.
 * Those calls use the lobby pointer unchecked, so a successful Start must come first, and file
 * replacements must come before it.
 */
#include "lobbyrig.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "uwpcompiler.h"
#include "duvucform.h"
#include "duvucmenupane.h"
#include "duvuwsengine.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "roomprotocol.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace fs = std::filesystem;

namespace lobbyrig {

const UserKey LobbyRig::kOwn(5, 7);
const UserKey LobbyRig::kAnn(1001, 7);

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
    // Level n gets text number 92 + n: level 1 is text 93 with "L1", level 10 is text 102 with
    // "L10".
    for (int level = 1; level <= 10; ++level)
        o << "text " << 92 + level << " \"L" << level << "\"\n";
    // Every image a 10 x 10 square of its own colour, so that a probe tells which one was drawn.
    const unsigned int keys[] = {0xB06A9DF3, 0x7AFBAEF3, 0x75332605, 0x1A0F4DF5, 0xCB9AAE05, 0xB2788AEF,
                                 0x72A61687, 0x7278F2F2, 0x08072A75, 0xAC168924, 0x61B59977, 0x2222FE87,
                                 0xDE05B09E, 0xE7D06754, 0xA7EA7F3D, 0x4DBA28AC, 0xE8C91DB6, 0x194B165B,
                                 0xDEFE2FAA, 0x3FC62558, 0xAA40CAB0, 0x12059A1F, 0x6F7E5D89, 0x0FFB08ED,
                                 0xA7B4E10D, 0x0E480BC6, 0xA1BF05FF, 0x8217EEAF, 0xFE8BAEF2, 0xF27E2E56};
    // Each step adds 5, 3 and 1 to the three colour bytes. With 30 keys no byte overflows into its
    // neighbour: the last image, i = 29, gets 0xA1774D.
    for (unsigned int i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "image 0x%08X 10 10 fill 0x%06X\n", keys[i],
                      0x102030u + i * 0x050301u);
        o << line;
    }
    // The node numbers matter to the code as well: SoftKeysOut finds the left soft key by its
    // number 1002.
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

std::string GameLobbyIni() {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty text and no error.
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/data/game/Lobby.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string IniSet(const std::string& ini, const std::string& section, const std::string& key,
                   const std::string& value) {
    std::istringstream in(ini);
    std::ostringstream out;
    std::string line;
    bool inSection = false, done = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            // The next header has come and the key was not in the section, so it is added just
            // before that header. Setting y to 2 in section A of the lines [A], x=1, [B] gives
            // [A], x=1, y=2, [B].
            if (inSection && !done) out << key << "=" << value << "\n", done = true;
            // The header must match the whole line; trailing blanks or a carriage return make it
            // another section.
            inSection = line == "[" + section + "]";
        } else if (inSection && line.compare(0, key.size() + 1, key + "=") == 0) {
            // Reached for every line of the section that starts with the key and "=", so repeated
            // keys all get the new value. Blanks before the "=" prevent a match.
            out << key << "=" << value << "\n";
            done = true;
            continue;
        }
        out << line << "\n";
    }
    // Either the section was the last one and lacked the key, or it does not exist at all. Only
    // the second case needs a header first.
    if (!done) {
        if (!inSection) out << "[" << section << "]\n";
        out << key << "=" << value << "\n";
    }
    return out.str();
}

LobbyRig::LobbyRig(Kit kit) : SceneRig("lobbyrig"), own(kit == kGamePackage ? kAnn : kOwn) {
    for (const char* f : {"Font_8.BFT", "LSounds.SNL", "Lobby_KWL.RPK", "Game.ini", "KWL", "KWLInfo.ini"})
        Link(f);
    if (kit == kGamePackage) {
        Link("Lobby.ini");
        Link("LobbyUI.UWP");
        app.friendsStore = &engine.friends;
    } else {
        // These two files are written into the folder rather than linked, so a test can replace
        // them without a built package.
        SetLobbyIni(GameLobbyIni());
        SetPackage(TestPackageSource());
    }

    app.soundVol = 60;
    app.dataVersion = 65538;
    app.ownKey = own;
    app.ownName = kit == kGamePackage ? u"Ann" : u"Me";
    for (int i = 0; i < AppData::kLevelCount; ++i)
        app.levelThresholds[i] = i * 100; // level L from score 100 (L - 1)
}

LobbyRig::~LobbyRig() {
    // The lobby holds on to the application data, engine and owner it was given, which belong to
    // the base class. It has to go here, before the base destructor takes them away.
    if (lobby) lobby->Release();
    lobby = nullptr;
}

void LobbyRig::SetLobbyIni(const std::string& text) {
    Put("Lobby.ini", text.data(), text.size());
}

int LobbyRig::SetPackage(const std::string& source) {
    // The old package goes first, so an empty source and a failed compile both leave the folder
    // with none. Only the failed compile returns -1.
    fs::remove(dir / "LobbyUI.UWP");
    if (source.empty()) return 0;
    UwpCompiler::Result r = UwpCompiler::Compile(source, "lobby-test.uwps");
    if (!r.ok) {
        std::fprintf(stderr, "lobby rig: the package does not compile: %s\n", r.error.c_str());
        return -1;
    }
    Put("LobbyUI.UWP", r.bytes.data(), r.bytes.size());
    return 0;
}

void LobbyRig::UseGamePackage() {
    fs::remove(dir / "LobbyUI.UWP");
    Link("LobbyUI.UWP");
}

// Meant to be called once per rig, since a second call would overwrite the lobby pointer without
// releasing the first lobby. The clock is set to 0 before Init so that times taken there count
// from 0, and the poll lets the server end pick up what Init sent.
int LobbyRig::Start() {
    lobby = LobbyUI::Create(&app);
    if (!lobby) {
        std::fprintf(stderr, "lobby rig: no lobby made\n");
        return -1;
    }
    engine.now = 0;
    lobby->Init(&engine, &owner);
    server->Poll();
    return 0;
}

int LobbyRig::Activate() {
    if (Start() != 0) return -1;
    // The limit of 100 ticks turns a lobby that never becomes active into an error instead of an
    // endless loop.
    for (int i = 0; i < 100 && lobby->GetState() != LobbyUI::kActive; ++i)
        Tick();
    // Drops the messages sent while starting, so that a test sees only what its own steps cause.
    Take();
    if (lobby->GetState() != LobbyUI::kActive) {
        std::fprintf(stderr, "lobby rig: the lobby did not become active\n");
        return -1;
    }
    return 0;
}

int LobbyRig::Deliver(unsigned int code, const Msg& m) {
    return lobby->OnConnectionMessage((int)code, m.s.GetData(), m.s.GetLength());
}

void LobbyRig::Login(int chipsRequired, int chips) {
    Msg m;
    // Thirteen numbers come before the ten level thresholds. The chips are the fourth of the eight
    // values after the leading 0, and the chips rule follows those eight.
    m.I(0).I(0).I(0).I(0).I(chips).I(0).I(0).I(0).I(0).I(chipsRequired).I(1).I(1).I(0);
    // The same thresholds as the constructor puts into the application data, so a login leaves the
    // levels unchanged.
    for (int i = 0; i < 10; ++i)
        m.I(i * 100);
    Send(RoomLoginReply, m);
}

// Sends three messages in a fixed order: the users, their details, then the tables. The snapshot
// names players by key alone, so the users go ahead of it. The own user always comes first and
// must not be in others as well.
void LobbyRig::Room(const std::vector<Person>& others) {
    std::vector<Person> all = {{own, nullptr, 0, -1, -1}}; // named as the application knows it
    all.insert(all.end(), others.begin(), others.end());
    Msg list;
    list.I((int)all.size());
    for (const Person& p : all)
        list.K(p.key).I(p.status).I(p.seat);
    Send(UsersList, list);
    Msg info;
    info.I((int)all.size());
    for (const Person& p : all) {
        const TOVString name = p.name ? TOVString(p.name) : app.ownName;
        info.K(p.key).S(name).S(TOVString()).I(0).I(0).I(0).I(p.table).I(p.status);
        // The own user's 5000 chips sit in the fourth of eight values, as in Login. They are sent
        // whatever amount Login was given.
        for (int i = 0; i < 8; ++i)
            info.I(p.key == own ? (i == 3 ? 5000 : 0) : 0);
    }
    Send(UserInfoList, info);
    // Tables as the snapshot gives them: the playing ones, then the waiting ones.
    Msg snap;
    // The first pass collects tables with a player of status 2, the second those with a player of
    // another status. For the standard room that gives table 3 with four keys, then table 1 with
    // two. Everyone at a table needs the same kind of status, or the table would be listed in both
    // halves.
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
            // The number of players stands before their keys on the wire, so they are counted in a
            // pass of their own. Both passes use the same test, which keeps the count and the keys
            // in step.
            for (const Person& p : others)
                n += p.table == id ? 1 : 0;
            snap.I(id).I(n);
            for (const Person& p : others)
                if (p.table == id) snap.K(p.key);
        }
    }
    Send(TablesSnapshot, snap);
    Take();
}

void LobbyRig::Key(int code) {
    lobby->HandleMsg(KeyPress, (unsigned int)code);
    Tick();
}

void LobbyRig::Pointer(int x, int y) {
    // x goes into the low 16 bits and y into the high ones: (100, 200) becomes 0x00C80064. The
    // mask keeps the sign bits of a negative x out of y.
    lobby->HandleMsg(PointerDown, (unsigned int)(x & 0xFFFF) | (unsigned int)y << 16);
    Tick();
}

void LobbyRig::Char(int unit) {
    lobby->HandleMsg(0x80000009u, (unsigned int)unit);
}

void LobbyRig::Command(int id, int event) {
    lobby->OnCommand(id, event, 0);
    Tick();
}

RoomUser* LobbyRig::User(const UserKey& k) {
    return lobby->GetListedUser(k);
}

RoomTable* LobbyRig::Table(int id) {
    return lobby->GetTable(id);
}

std::vector<std::string> LobbyRig::LogTexts() const {
    std::vector<std::string> out;
    for (int i = 0; i < lobby->GetInfoLog().GetSize(); ++i)
        out.push_back(U8(lobby->GetInfoLog().GetAt(i)->text));
    return out;
}

std::string LobbyRig::LastLine() const {
    const int n = lobby->GetInfoLog().GetSize();
    return n ? U8(lobby->GetInfoLog().GetAt(n - 1)->text) : std::string();
}

std::string LobbyRig::Ui(int number) {
    return U8(lobby->GetUiString(number));
}

std::string LobbyRig::RowLabel(int row) {
    TOVString s;
    lobby->GetUsersGrid()->GetItemText(row, s);
    return U8(s);
}

DUVUCForm* LobbyRig::OpenForm(int typeId) {
    return ShownForm(lobby->GetUiEngine(), typeId);
}

DUVUCMenuPane* LobbyRig::MenuPane() {
    DUVUCForm* menu = OpenForm(2029);
    DUVUCNode* n = menu ? menu->FindNode(2030) : nullptr;
    // The kind is checked before the cast, because the node found under that number need not be a
    // menu pane. MenuItems turns the NULL into an empty list.
    return n && n->GetKind() == DUVUCNode::KindMenuPane ? static_cast<DUVUCMenuPane*>(n) : nullptr;
}

std::vector<int> LobbyRig::MenuItems() {
    std::vector<int> ids;
    DUVUCMenuPane* pane = MenuPane();
    for (DUVUCNode* n = pane ? pane->GetFirstChild() : nullptr; n; n = n->GetNext())
        if (n->IsVisible()) ids.push_back(n->GetID());
    return ids;
}

int LobbyRig::SoftKeysOut() {
    DUVUCNode* key = lobby->GetMainForm() ? lobby->GetMainForm()->FindNode(1002) : nullptr;
    // Compares where the key is heading with where it started, so the answer changes as soon as a
    // move begins and not when it ends. Without a main form or the key it is 0.
    return key && key->GetTgtPos().y > key->GetInitPos().y;
}

void LobbyRig::TablePoint(int table, int* x, int* y) {
    const LobbyLayout::TableList& t = lobby->GetLayout()->tableList;
    *x = t.x + (table % t.row) * (t.rectX / t.row) + t.rectX / t.row / 2;
    *y = t.y + (table / t.row) * t.lineHeight + t.lineHeight / 2;
}

void LobbyRig::UserPoint(int row, int* x, int* y) {
    // Row 0 is the top row of an unscrolled list; the point is the middle of the row's full width.
    const LobbyLayout::UserList& u = lobby->GetLayout()->userList;
    *x = u.x + u.rectX / 2;
    *y = u.y + row * u.lineHeight + u.lineHeight / 2;
}

namespace cast {

std::vector<Person> StandardRoom() {
    return {{kBob, u"Bob", 1, 1, 0}, {kCara, u"Cara", 1, 1, 1}, {kDan, u"Dan", 0, -1, -1},
            {kEve, u"Eve", 2, 3, 0}, {kFinn, u"Finn", 2, 3, 1}, {kGus, u"Gus", 2, 3, 2},
            {kHal, u"Hal", 2, 3, 3}};
}

} // namespace cast

} // namespace lobbyrig
