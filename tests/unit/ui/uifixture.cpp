/*
 * Sets up a small world in which the UI engine can be driven step by step and its callbacks read
 * back as text. SetUp joins a virtual clock, a canvas, a stub host, a scene and a package compiled
 * from source; the input helpers then turn keys, presses and characters into engine messages. The
 * engine asks the scene for forms, and scene and forms write what they are told into one shared
 * log, in call order. Time stands still until Advance moves it and runs one tick.
 */
#include "uifixture.h"

#include <fstream>
#include <sstream>

#include "duvucnode.h"
#include "tovosutil.h"

// Shared by all tests of the program, so SetUp puts it back to 1000 each time.
int UiClock::now = 0;

int UiLog::Count(const std::string& s) const {
    int n = 0;
    for (const std::string& l : lines)
        n += l == s;
    return n;
}

int UiLog::IndexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == s) return (int)i;
    return -1;
}

// Returns null when the memory cannot be had. The log is set only after construction, so nothing
// may be logged from the constructor.
TestForm* TestForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame, UiLog* log) {
    TestForm* f = new (std::nothrow) TestForm(engine, frame);
    if (f) f->log = log;
    return f;
}

// Logged before the base class lets go of its things, so the line comes ahead of any that
// FormBase::Free causes.
void TestForm::Free() {
    log->Add("free " + std::to_string(id));
    FormBase::Free();
}

void TestForm::Releasei() {
    log->Add("releasei " + std::to_string(id));
    delete this;
}

// The message is written in hex and wparam in decimal: message 0x10 with 5 for form 2 gives "form
// 2 10 5".
int TestForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    std::ostringstream s;
    s << "form " << id << " " << std::hex << msg << " " << std::dec << wparam;
    log->Add(s.str());
    return 0;
}

// Goes depth first through all descendants of n, but does not watch n itself. Each node is offered
// to every kind of watch, whatever its type, and the results are ignored.
void TestForm::WatchAll(DUVUCNode* n) {
    for (DUVUCNode* c = n->GetFirstChild(); c; c = c->GetNext()) {
        Watch(c->GetID());
        WatchScrollBar(c->GetID(), this);
        WatchEditBox(c->GetID(), this);
        WatchMenuPane(c->GetID(), this);
        WatchAll(c);
    }
}

int TestForm::InitForm() {
    log->Add("init " + std::to_string(id));
    WatchAll(this);
    // The field starts as a non-null marker, so a null here shows that the lookup ran and found
    // nothing.
    missing = Watch(424242);
    return 0;
}

int TestForm::OnNodeEvent(int nodeId, int event, int param) {
    log->Add("node " + std::to_string(nodeId) + " " + std::to_string(event) + " " + std::to_string(param));
    // The event is already in the log, so its line precedes those that the closing causes.
    if (event == 1 && nodeId == closeOnActivation) CloseForm(200);
    return 1;
}

int TestForm::OnScroll(int nodeId, int position, int) {
    log->Add("scroll " + std::to_string(nodeId) + " " + std::to_string(position));
    return 0;
}

int TestForm::OnEditEvent(int nodeId, int event) {
    log->Add("edit " + std::to_string(nodeId) + " " + std::to_string(event));
    return 0;
}

int TestForm::OnTextChanged(int nodeId) {
    log->Add("changed " + std::to_string(nodeId));
    return 0;
}

int TestForm::OnMenuEvent(int itemId) {
    log->Add("menuevent " + std::to_string(itemId));
    return 0;
}

int TestForm::OnMenuItemChosen(int itemId) {
    log->Add("chosen " + std::to_string(itemId));
    return 0;
}

int TestForm::Update() {
    // Counted and not logged, so ticks do not fill the log.
    ++updates;
    return DUVUCNode::Update();
}

int TestScene::OnCommand(int commandId, int event, int param) {
    log->Add("command " + std::to_string(commandId) + " " + std::to_string(event) + " " +
             std::to_string(param));
    return 0;
}

DUVUCForm* TestScene::CreateForm(DUVUWSFrame* frame) {
    if (frame->GetTypeId() == refuseType) return nullptr;
    TestForm* f = TestForm::Create(engine, frame, log);
    return f;
}

std::string ReadSourceFile(const std::string& relPath) {
    // Binary mode keeps the bytes as they are on disk. If the file cannot be opened, the result is
    // an empty string.
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/" + relPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<unsigned char> TestPackageBytes() {
    UwpCompiler::Result r = UwpCompiler::Compile(ReadSourceFile("tests/data/ui/test.uwps"), "test.uwps");
    // ASSERT cannot be used in a function that returns a value, so a failed compilation is
    // reported and the bytes are returned all the same.
    EXPECT_TRUE(r.ok) << r.error;
    return r.bytes;
}

void UiTest::SetUp() {
    UiClock::now = 1000;
    // The virtual clock goes in before the engine is created, so the engine starts on test time.
    TOVOSUtil::SetClock(&UiClock::Read, nullptr);
    canvas = new TOVCanvas(240, 300);
    host.canvas = canvas;
    host.folder = TOVString::FromUtf8(TOV_GAME_DIR "/");
    scene.log = &log;
    engine = DUVUWSEngine::Create();
    ASSERT_NE(nullptr, engine);
    scene.engine = engine;
    engine->ResetEngine(&host, 500, 3);
    engine->SetCanvas(canvas);
    engine->SetObserver(&scene);
    std::vector<unsigned char> bytes = TestPackageBytes();
    ASSERT_EQ(0, engine->LoadPackageBytes(bytes.data(), (int)bytes.size(), host.folder));
}

void UiTest::TearDown() {
    // The engine goes before the canvas it was given. The null test matters because TearDown also
    // runs after SetUp has failed.
    if (engine) engine->Release();
    delete canvas;
    TOVOSUtil::SetClock(nullptr, nullptr);
}

DUVUCForm* UiTest::Open(int frameIndex, int ms) {
    DUVUCForm* f = FormBase::Build(engine, frameIndex);
    if (!f) return nullptr;
    f->ShowForm(ms, nullptr);
    // The caller gets a pointer without a reference of its own; it is valid only while something
    // else still holds the form.
    f->Release();
    return f;
}

void UiTest::Advance(int ms) {
    UiClock::now += ms;
    engine->Update();
}

void UiTest::Key(int code) {
    engine->HandleMsg(0x80000002u, (unsigned long)code, 0);
}
void UiTest::Press(int x, int y) {
    // x goes into the low 16 bits and y above them: (10, 20) becomes 10 + 20 * 65536 = 1310730. A
    // negative x would overwrite the bits of y.
    engine->HandleMsg(0x80000004u, (unsigned long)(x | (y << 16)), 0);
}
void UiTest::Move(int x, int y) {
    engine->HandleMsg(0x80000007u, (unsigned long)(x | (y << 16)), 0);
}
void UiTest::Char(int code) {
    engine->HandleMsg(0x80000009u, (unsigned long)code, 0);
}

DUVUCNode* UiTest::Node(DUVUCForm* form, int nodeId) {
    return form ? form->FindNode(nodeId) : nullptr;
}
