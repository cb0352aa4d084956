/*
 * Builds the lobby tests' surroundings in three layers: a fake host with canvas and fonts, grids
 * over generated one-colour pictures, and the main form over the built package. ViewLobby plays
 * the scene's part: it keeps the layout, the grids and the own user's record, draws arrows and
 * log, and appends each input, draw and command to calls, where tests read what the form passed
 * on. Derived set-ups run the base one first, and derived tear-downs run it last. A form test
 * needs OpenMainForm before it uses mainForm, and BuildGrids before it uses the grids.
 */
#include "lobbyfixture.h"

#include <sstream>

#include "uwpcompiler.h"
#include "duvucform.h"
#include "formbase.h"
#include "referencepicture.h"
#include "tovfont.h"
#include "tovimage.h"

namespace {

// The keys of the grids' pictures, in the order of their test colours.
const unsigned int kSeatKeys[] = {TableListGrid::kOwnIcon, TableListGrid::kOwnIconKind0,
                                  TableListGrid::kBlockedIcon, TableListGrid::kOtherIcon,
                                  TableListGrid::kOtherIconKind0};
const unsigned int kStatusKeys[] = {UserListGrid::kBlockedIcon,
                                    0xA6FA9D0Cu,
                                    0x1F281722u,
                                    0xF9148AFFu,
                                    0x59248C6Au,
                                    0x3DE4A8AEu,
                                    0xE3C9B665u,
                                    0x4BEE5522u,
                                    0x0420B06Du,
                                    0x3A8B8455u,
                                    0xBD8E846Au,
                                    0x081D828Au,
                                    0x9EC64433u};

// Raises red by 8 per picture, one step of the five red bits in RGB565, so the colours stay
// distinct after conversion. The eighteen keys use k from 0 to 17, that is 0x306090 to 0xB86090;
// above 25 red would overflow its byte.
unsigned long TestColour(int k) {
    return ((0x30ul + 8ul * (unsigned long)k) << 16) | 0x6000ul | 0x90ul;
}

std::string PlainPicturePackage() {
    std::ostringstream s;
    s << "package \"GridTest.uwp\"\n";
    int k = 0;
    // k runs on through both loops, so the first status picture is number 5 and gets 0x586090.
    // ColourOf counts in the same order, so the two must change together.
    for (unsigned int key : kSeatKeys)
        s << "image " << key << " 6 4 fill " << TestColour(k++) << "\n";
    for (unsigned int key : kStatusKeys)
        s << "image " << key << " 5 5 fill " << TestColour(k++) << "\n";
    s << "frame 1001 0 0 240 300\n";
    return s.str();
}

// Any form the tests open besides the main form: a box of its package colours.
class PlainForm : public FormBase {
public:
    static PlainForm* Create(DUVUWSEngine* e, DUVUWSFrame* f) { return new (std::nothrow) PlainForm(e, f); }

private:
    PlainForm(DUVUWSEngine* e, DUVUWSFrame* f) : FormBase(e, f) {}
};

std::string Hex(unsigned long v) {
    std::ostringstream s;
    s << std::hex << v;
    return s.str();
}

} // namespace

// ---- ViewTest

void ViewTest::SetUp() {
    host.now = 1000;
    host.hasAudio = false;
    host.hasPlugInHost = false;
    host.hasContent = false;
    host.hasFriends = false;
    canvas = &host.canvas;
    canvas->Clear(kBack);
    host.dataFolder = TOVString::FromUtf8(TOV_GAME_DIR "/");
    app.engine = &host;
    app.canvas = canvas;
    app.dataFolder = host.dataFolder;
    app.language = 1;
    app.ownKey = UserKey(7, 70);
    app.friendsStore = &host.friends;
    app.LoadLobbyResources();
    ASSERT_NE(nullptr, app.fonts[0]);
    ASSERT_TRUE(app.fonts[0]->IsLoaded());
}

void ViewTest::TearDown() {
    app.ReleaseLobbyResources();
}

RoomUser* ViewTest::MakeUser(const UserSpec& s) {
    // The second key word is ten times the first, so word0 7 gives (7, 70), the fixture's own key,
    // and that user alone gets ownMarker 0 below.
    RoomUser* u = RoomUser::Create(s.word0, s.word0 * 10, TOVString(u"U") + TOVString(s.word0, 1));
    u->status = s.status;
    u->kind = s.kind;
    u->blocked = s.blocked;
    u->seat = s.seat;
    if (u->key == UserKey(7, 70)) u->ownMarker = 0;
    return u;
}

// The returned pointer carries no reference of its own, so a test may use it only while the user
// stays at the table.
RoomUser* ViewTest::Seat(RoomTable* t, const UserSpec& s) {
    RoomUser* u = MakeUser(s);
    t->AddUser(u);
    u->Release();
    return u;
}

// ---- GridTest

void GridTest::SetUp() {
    ViewTest::SetUp();
    engine = DUVUWSEngine::Create();
    ASSERT_NE(nullptr, engine);
    UwpCompiler::Result r = UwpCompiler::Compile(PlainPicturePackage(), "gridtest.uwps");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(0, engine->LoadPackageBytes(r.bytes.data(), (int)r.bytes.size(), host.dataFolder));
}

void GridTest::TearDown() {
    // The grids were created with the engine and the application's fonts, so they go first, then
    // the engine, then the fonts. GoogleTest also tears down after a failed set-up, hence the null
    // check on the engine.
    for (TOVControl* c : made)
        c->Release();
    if (engine) engine->Release();
    ViewTest::TearDown();
}

// Finds the key's position in the combined order of both lists and converts that colour. An
// unknown key gives 0, which no picture has because green and blue are never zero.
unsigned short GridTest::ColourOf(unsigned int key) {
    int k = 0;
    for (unsigned int s : kSeatKeys) {
        if (s == key) return TOVCanvas::FromRgb24(TestColour(k));
        ++k;
    }
    for (unsigned int s : kStatusKeys) {
        if (s == key) return TOVCanvas::FromRgb24(TestColour(k));
        ++k;
    }
    return 0;
}

// Tables get the ids 0 to count - 1. The creation reference goes into made and is released by
// TearDown, so tests must not release the grid themselves.
TableListGrid* GridTest::MakeTables(int count) {
    TOVFont* f = app.fonts[0];
    TableListGrid* g = TableListGrid::Create(nullptr, canvas, 0x105, TOVPoint(10, 20), TOVPoint(128, 80), f,
                                             f, f, engine, 2, 0, 0, 0);
    g->SetAlignType(0x33);
    g->SetCustomLineHeight(40);
    g->SetSeatLayout(32, 20, 8, 6);
    for (int i = 0; i < count; ++i)
        g->AddTable(i, TOVString());
    g->SetItemIndex(0);
    made.push_back(g);
    return g;
}

UserListGrid* GridTest::MakeUsers() {
    TOVFont* f = app.fonts[0];
    UserListGrid* g = UserListGrid::Create(nullptr, canvas, 0x106, TOVPoint(150, 20), TOVPoint(80, 60), f, f,
                                           f, engine, 0, 0, 0, 0);
    g->SetAlignType(0x31);
    g->SetCustomLineHeight(12);
    g->SetTextIndent(1);
    g->appData = &app;
    made.push_back(g);
    return g;
}

// ---- ViewLobby

ViewLobby::ViewLobby(AppData* a, DUVUWSEngine* e, TOVCanvas* c) : app(a), engine(e), canvas(c) {
    layout = LobbyLayout::Create(app);
    if (layout) layout->ReadAll();
}

// The chain releases both grids at once. The own user's record has a separate reference from
// BuildGrids, so it is still valid here and is released by itself.
ViewLobby::~ViewLobby() {
    if (chain) chain->ReleaseAll();
    if (own) own->Release();
    if (layout) layout->Destroy();
}

void ViewLobby::BuildGrids() {
    TOVFont* f = app->fonts[0];
    const LobbyLayout::UserList& ul = layout->userList;
    users = UserListGrid::Create(nullptr, canvas, 0x106, TOVPoint(ul.x, ul.y), TOVPoint(ul.rectX, ul.rectY),
                                 f, f, f, engine, 0, 0, 0, 0);
    users->SetAlignType(0x31);
    users->SetCustomLineHeight(ul.lineHeight);
    users->SetTextIndent(1);
    // The users grid heads the chain and the tables grid is appended below, so releasing or
    // walking the chain from here reaches both.
    chain = users;
    users->appData = app;
    users->SetFocused(0);
    users->SetDrawObserver(this);
    users->AddUser(app->ownKey.word0, app->ownKey.word1, TOVString());
    users->SetItemIndex(0);
    users->SetColor(0xFFFF, 0xFFFF, 0xFFFF);
    // The own user is added first and therefore sits in row 0. The extra reference keeps the
    // record alive for GetOwnUser even if the grid drops the row.
    own = users->GetRowUser(0);
    own->AddRef();
    own->ownMarker = 0;

    const LobbyLayout::TableList& tl = layout->tableList;
    tables = TableListGrid::Create(nullptr, canvas, 0x105, TOVPoint(tl.x, tl.y), TOVPoint(tl.rectX, tl.rectY),
                                   f, f, f, engine, tl.row, 0, 0, 0);
    tables->SetAlignType(0x33);
    tables->SetCustomLineHeight(tl.lineHeight);
    tables->SetTextIndent(0);
    chain->AddNext(tables);
    tables->SetFocused(1);
    tables->SetDrawObserver(this);
    tables->SetSeatLayout(tl.offset1X, tl.offset1Y, tl.offset2X, tl.offset2Y);
    for (int i = 0; i < tl.maxTable; ++i)
        tables->AddTable(i, TOVString());
    tables->SetItemIndex(0);
    tables->SetColor(0xFFFF, 0xFFFF, 0xFFFF);
    tables->previousRow = tables->GetItemIndex();
}

void ViewLobby::AddLogLine(int kind, const TOVString& text) {
    // The view jumps to the newest line: after the third call infoLast is 2, wherever it was
    // scrolled before.
    log.push_back({kind, text});
    infoLast = (int)log.size() - 1;
}

int ViewLobby::HandleInput(unsigned long msg, unsigned long param) {
    calls.push_back("input " + Hex(msg) + " " + std::to_string(param));
    return 0;
}

void ViewLobby::Draw() {
    // Recorded before any early return, so tests can count draws even with no grids and an empty
    // log.
    calls.push_back("draw");
    struct Keys {
        unsigned int upBack, downBack;
    };
    // A missing grid is skipped, which lets the form draw before BuildGrids. The look follows the
    // grid's own focus, but a direction that cannot scroll uses one picture whether focused or
    // not.
    auto arrows = [this](TOVGrid* g, const LobbyLayout::Arrows& a, Keys focusedKeys, Keys otherKeys) {
        if (!g) return;
        const bool focused = g->IsFocused() != 0;
        const Keys k = focused ? focusedKeys : otherKeys;
        const unsigned int up = g->CanScorllUp() ? (focused ? 0x08072A75u : 0xAC168924u) : 0x61B59977u;
        const unsigned int down = g->CanScorllDown() ? (focused ? 0x2222FE87u : 0xDE05B09Eu) : 0xE7D06754u;
        // The backgrounds come before the arrows because later entries are painted over earlier
        // ones.
        const struct {
            unsigned int key;
            int x, y;
        } parts[] = {{k.upBack, a.upBgX, a.upBgY},
                     {k.downBack, a.downBgX, a.downBgY},
                     {up, a.upX, a.upY},
                     {down, a.downX, a.downY}};
        for (auto& p : parts)
            if (TOVImage* img = engine->GetImage(p.key)) img->Draw(canvas, p.x, p.y, 0, nullptr);
    };
    arrows(tables, layout->tableList.arrows, {0xB06A9DF3u, 0x7AFBAEF3u}, {0x75332605u, 0x1A0F4DF5u});
    arrows(users, layout->userList.arrows, {0xCB9AAE05u, 0xB2788AEFu}, {0x72A61687u, 0x7278F2F2u});

    if (log.empty()) return;
    const LobbyLayout::InfoArea& ia = layout->infoArea;
    const TOVRect saved = canvas->GetClipRect();
    canvas->SetClipRect(TOVRect(ia.x, ia.y, ia.x + ia.rectX, ia.y + ia.rectY));
    for (int i = 0; i < ia.show; ++i) {
        const int line = infoLast - i;
        if (line < 0 || line >= (int)log.size()) continue;
        TOVFont* f = app->fonts[0];
        if (log[(size_t)line].first == 3) f = app->fonts[2];
        if (log[(size_t)line].first == 4) {
            f = app->fonts[3];
            f->SetColor(engine->ConvertColor(0xABC6F7));
        }
        canvas->SetFont(f);
        canvas->DrawText(log[(size_t)line].second, ia.x + 2, ia.y + (ia.show - 1 - i) * 12);
    }
    canvas->SetClipRect(saved);
}

int ViewLobby::OnCommand(int commandId, int event, int) {
    calls.push_back("command " + std::to_string(commandId) + " " + std::to_string(event));
    return 0;
}

DUVUCForm* ViewLobby::CreateForm(DUVUWSFrame* frame) {
    if (frame->GetTypeId() == LobbyMainForm::kTypeId) {
        LobbyMainForm* f = LobbyMainForm::Create(engine, frame);
        // The form reaches the grids and the layout through this pointer, so it is set before the
        // form is handed out. mainForm holds no reference, and opening the main form again
        // overwrites it.
        if (f) f->lobby = this;
        mainForm = f;
        return f;
    }
    return PlainForm::Create(engine, frame);
}

int ViewLobby::OnDrawItem(int gridId, int phase, TOVRect* cell, int index) {
    // The halo follows tablesFocused, not the grids' own focus that Draw asks for, so a test that
    // changes only this flag moves the halo and leaves the arrows as they were.
    if (phase != 1 || !cell) return 0;
    if (gridId == 0x105 && tables && tablesFocused && index == tables->GetItemIndex()) {
        if (TOVImage* halo = engine->GetImage(0x0FFB08ED))
            halo->Draw(canvas, cell->left + layout->tableList.offsetHaloX,
                       cell->top + layout->tableList.offsetHaloY, 0, nullptr);
    }
    if (gridId == 0x106 && users && !tablesFocused && index == users->GetItemIndex()) {
        if (TOVImage* halo = engine->GetImage(0xA7B4E10D))
            halo->Draw(canvas, cell->left, cell->top, 0, nullptr);
    }
    return 0;
}

// ---- FormTest

void FormTest::SetUp() {
    ViewTest::SetUp();
    engine = DUVUWSEngine::Create();
    ASSERT_NE(nullptr, engine);
    engine->ResetEngine(&host, 500, 3);
    engine->SetLanguage(app.language);
    ASSERT_EQ(0, engine->LoadPackage(host.dataFolder + u"LobbyUI.UWP"));
    engine->SetCanvas(canvas);
    lobby = new ViewLobby(&app, engine, canvas);
    engine->SetObserver(lobby);
}

void FormTest::TearDown() {
    // As the scene frees itself: the grids first, then the engine with its forms.
    if (lobby && lobby->chain) {
        lobby->chain->ReleaseAll();
        // Cleared so that the lobby's destructor does not release the chain a second time.
        lobby->chain = nullptr;
    }
    // The engine has the lobby as its observer and its forms point to it, so the lobby is deleted
    // only after the engine is released.
    if (engine) engine->Release();
    delete lobby;
    ViewTest::TearDown();
}

LobbyMainForm* FormTest::OpenMainForm() {
    DUVUCForm* f = FormBase::Build(engine, 0);
    if (!f) return nullptr;
    f->ShowForm(300, nullptr);
    f->Release();
    // CreateForm stored the form with its full type while Build ran, so no cast from the general
    // form is needed.
    return lobby->mainForm;
}

void FormTest::Advance(int ms) {
    // The clock moves before the tick, so the update runs at the later time. Advance(400) thus
    // passes the 300 ms in which OpenMainForm shows the form.
    host.now += ms;
    engine->Update();
}

void FormTest::Press(int x, int y) {
    // x takes the low 16 bits and y the bits above: (60, 60) becomes 60 + 60 * 65536 = 3932220.
    // Both must lie between 0 and 65535 or they would spill into each other.
    engine->HandleMsg(0x80000004u, (unsigned long)(x | (y << 16)), 0);
}
void FormTest::Key(int code) {
    engine->HandleMsg(0x80000002u, (unsigned long)code, 0);
}

// ---- reference pictures

void CompareWithReference(TOVCanvas* canvas, const std::string& name) {
    const std::string verdict =
        MatchReference(canvas, std::string(TOV_SOURCE_DIR) + "/tests/unit/lobbyview/ref/" + name + ".png",
                       std::string(TOV_BINARY_DIR) + "/lobbyview/" + name + ".png");
    EXPECT_EQ("", verdict) << name;
}
