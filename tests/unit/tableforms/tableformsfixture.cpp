/*
 * Sets up a host, an engine with the PlayUI package and a fake table, so that real forms can run
 * without a game. When a test builds a frame, the engine's observer makes the matching form in
 * CreateForm and links it to the fake table, which records what the form calls. Time stands still
 * except in Run, which moves the host clock and updates the engine frame by frame. Input enters as
 * engine messages, and the lookup helpers search the engine's node tree.
 */
#include "tableformsfixture.h"

#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "hostphotoimage.h"
#include "leavetableconfirmform.h"
#include "pageview.h"
#include "scenebase.h"
#include "tablehelppageform.h"
#include "tovfont.h"

// The base is asked for every type, but for page views and photo images its answer is replaced, so
// a switched-off feature gives null whatever the base returned.
void* FormHost::Query(const HostTypeId& type) {
    void* answer = FakeEngine::Query(type);
    if (type.group == 1 && type.id == 0x101) return hasPageViews ? PageView::New() : nullptr;
    // The cast to TOVPhotoImage comes before the pointer turns into void*, because the receiver
    // can only cast it back to the type it went in as.
    if (type.group == 7 && type.id == 256) return hasPhotos ? static_cast<TOVPhotoImage*>(HostPhotoImage::Create()) : nullptr;
    return answer;
}

std::string U8(const TOVString& s) {
    return FakeEngine::Utf8(s);
}

DUVUCForm* FakeTable::CreateForm(DUVUWSFrame* frame) {
    DUVUWSEngine* ui = engine;
    // Each form declares its own Table interface and the fake table inherits them all, so
    // assigning this picks the right base for each form. The null checks let a failed creation
    // pass through as null.
    switch (frame->GetTypeId()) {
    case TableMenuForm::kTypeId:
        return TableMenuForm::Create(ui, frame, app, this);
    case LeaveTableConfirmForm::kTypeId:
        return LeaveTableConfirmForm::Create(ui, frame);
    case ChatLogForm::kTypeId: {
        ChatLogForm* f = ChatLogForm::Create(ui, frame);
        if (f) f->appData = app, f->table = this;
        return f;
    }
    case PlayerInfoForm::kTypeId: {
        PlayerInfoForm* f = PlayerInfoForm::Create(ui, frame);
        if (f) f->table = this;
        return f;
    }
    case TableRankPageForm::kTypeId: {
        TableRankPageForm* f = TableRankPageForm::Create(ui, frame);
        if (f) f->appData = app, f->table = this;
        return f;
    }
    case PlayAgainForm::kTypeId: {
        PlayAgainForm* f = PlayAgainForm::Create(ui, frame);
        if (f) f->appData = app, f->table = this;
        return f;
    }
    case TableSettingsForm::kTypeId: {
        TableSettingsForm* f = TableSettingsForm::Create(ui, frame);
        if (f) f->table = this;
        return f;
    }
    case TableHelpPageForm::kTypeId: {
        TableHelpPageForm* f = TableHelpPageForm::Create(ui, frame);
        if (f) f->appData = app;
        return f;
    }
    // Gets no table here; whoever opens the notice has to set it.
    case TableDisconnectedForm::kTypeId:
        return TableDisconnectedForm::Create(ui, frame);
    case TableChatInputForm::kTypeId: {
        TableChatInputForm* f = TableChatInputForm::Create(ui, frame);
        if (f) f->table = this;
        return f;
    }
    default:
        return nullptr;
    }
}

int FakeTable::OnCommand(int id, int event, int) {
    // Only event 1 is recorded, so a test that expects an exact command list is not disturbed by
    // other events.
    if (event == 1) commands.push_back(id);
    return 0;
}

int FakeTable::GetSeat(int s, TableSeatView* out) {
    // Outside 0 to 3 the output is left untouched and 0 returned. An empty seat inside the range
    // still returns 1, with its default values.
    if (s < 0 || s > 3) return 0;
    *out = seats[s];
    return 1;
}

int FakeTable::SendChat(const TOVString& text) {
    calls.push_back("chat " + U8(text));
    return 0;
}


// Compares whole lines, so "talk 1" does not count "talk 10".
int FakeTable::Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls)
        n += c == call;
    return n;
}

void TableFormTest::SetUp() {
    host.now = 1000;
    host.hasAudio = false;
    host.hasFriends = true;
    host.canvas.Clear(0);
    host.dataFolder = TOVString::FromUtf8(TOV_GAME_DIR "/");
    pictures.SetFolder(host.dataFolder);
    app.engine = &host;
    app.canvas = &host.canvas;
    app.dataFolder = host.dataFolder;
    app.language = 1;
    app.ownKey = UserKey(1001, 1);
    app.friendsStore = &host.friends;
    app.contentService = &pictures;
    // Runs after the folder, language and content service are set; the first font is then checked,
    // as a sign that loading worked.
    app.LoadLobbyResources();
    ASSERT_NE(nullptr, app.fonts[0]);
    engine = DUVUWSEngine::Create();
    ASSERT_NE(nullptr, engine);
    engine->ResetEngine(&host, 500, 3);
    engine->SetLanguage(1);
    ASSERT_EQ(0, engine->LoadPackage(host.dataFolder + u"PlayUI.uwp"));
    engine->SetCanvas(&host.canvas);
    table.app = &app;
    table.engine = engine;
    // The observer is set last, when the table already has the app data and engine that CreateForm
    // hands to the forms.
    engine->SetObserver(&table);
}

void TableFormTest::TearDown() {
    // The engine is null if SetUp stopped early or a derived fixture has already released it. It
    // goes before the lobby resources, so open forms do not outlive the fonts they may draw with.
    if (engine) engine->Release();
    app.ReleaseLobbyResources();
}

DUVUCForm* TableFormTest::Open(int frameIndex, int showMs) {
    DUVUCForm* f = FormBase::Build(engine, frameIndex);
    if (!f) return nullptr;
    f->ShowForm(showMs, nullptr);
    f->Release();
    // One frame more than the slide takes: 300 ms becomes 320 ms, or 16 frames.
    Run(showMs + kFrameMs);
    return f;
}

void TableFormTest::Run(int ms) {
    // Rounds up to whole frames, so Run(30) moves the clock by 40 ms and Run(0) does nothing. The
    // clock moves before each update, so the engine sees the new time.
    for (int t = 0; t < ms; t += kFrameMs) {
        host.now += kFrameMs;
        engine->Update();
    }
}

void TableFormTest::Key(int code) {
    engine->HandleMsg(KeyPress, (unsigned long)code, 0);
}

void TableFormTest::Press(int x, int y) {
    // x fills the low 16 bits and y the bits above, so (10, 45) becomes 2949130. A negative x
    // would overwrite y.
    engine->HandleMsg(PointerDown, (unsigned long)(x | (y << 16)), 0);
}

void TableFormTest::Press(DUVUCNode* n) {
    // A missing node is reported as a failure instead of being dereferenced, but the assertion
    // leaves only this helper and the calling test goes on.
    ASSERT_NE(nullptr, n);
    TOVRect r = n->GetScreenRect();
    Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void TableFormTest::Char(int unit) {
    engine->HandleMsg(CharInput, (unsigned long)unit, 0);
}

void TableFormTest::Type(const std::string& ascii) {
    // Sends one message per byte, so the text has to be plain ASCII.
    for (char c : ascii)
        Char((unsigned char)c);
}

DUVUCForm* TableFormTest::OpenForm(int typeId) {
    DUVUCNode* n = engine->GetRootNode()->FindNode(typeId);
    // Other nodes carry ids too, so the kind is checked before the cast.
    return n && n->GetKind() == DUVUCNode::KindForm ? static_cast<DUVUCForm*>(n) : nullptr;
}

DUVUCNode* TableFormTest::Find(int id) {
    return engine->GetRootNode()->FindNode(id);
}

DUVUCMenuPane* TableFormTest::Pane() {
    DUVUCNode* n = Find(TableMenuForm::kMenuPane);
    return n && n->GetKind() == DUVUCNode::KindMenuPane ? static_cast<DUVUCMenuPane*>(n) : nullptr;
}

std::vector<int> TableFormTest::ShownItems() {
    std::vector<int> out;
    DUVUCMenuPane* pane = Pane();
    // Walks only the pane's direct children, so items nested deeper are not listed; without a pane
    // the list is empty.
    for (DUVUCNode* n = pane ? pane->GetFirstChild() : nullptr; n; n = n->GetNext())
        if (n->GetKind() == DUVUCNode::KindMenuItem && n->IsVisible()) out.push_back(n->GetID());
    return out;
}

int TableFormTest::CurrentItem() {
    DUVUCMenuPane* pane = Pane();
    DUVUCMenuItem* cur = pane ? pane->GetCurItem() : nullptr;
    // 0 stands both for no open menu and for a menu without a current item.
    return cur ? cur->GetID() : 0;
}

void TableFormTest::Render() {
    host.canvas.Clear(0x2945); // a dark felt stands in for the table
    engine->Render();
}

std::string TableFormTest::Ui(int number) {
    return U8(engine->GetString(number));
}

void TableFormTest::SeatCast() {
    // The same key as the app's own key in SetUp, which makes seat 0 the own user. Seat 2 is
    // skipped and keeps its default values.
    table.seats[0].key = UserKey(1001, 1);
    table.seats[0].name = u"Ann";
    table.seats[0].level = 3;
    table.seats[0].chips = 5000;
    table.seats[0].avatarPath = u"Avatar_1.img";
    table.seats[1].key = UserKey(2002, 2);
    table.seats[1].name = u"Bob";
    table.seats[1].level = 7;
    table.seats[1].chips = -40;
    table.seats[1].avatarPath = u"Avatar_2.img";
    table.seats[3].key = UserKey(3003, 3);
    table.seats[3].name = u"Cara";
    table.seats[3].level = 1;
    table.seats[3].chips = 120;
    table.seats[3].avatarPath = u"Avatar_4.img";
}

std::vector<std::string> TableFormTest::Ask(TOVCtrlObserver* form, const std::vector<std::u16string>& values) {
    TOVStrings v;
    for (const std::u16string& s : values)
        v.Add(TOVString(s.c_str()));
    // The form gets the address of this local list and edits it in place, so its answer must be
    // complete when the call returns.
    form->HandleCtrlMsg(nullptr, PageValueRequest, (unsigned long)&v);
    std::vector<std::string> out;
    for (int i = 0; i < v.GetSize(); ++i)
        out.push_back(U8(v[i]));
    return out;
}
