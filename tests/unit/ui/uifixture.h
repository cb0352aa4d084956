#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uwpcompiler.h"
#include "duvucform.h"
#include "duvuwsengine.h"
#include "duvuwsframe.h"
#include "editboxobserver.h"
#include "formbase.h"
#include "menupaneobserver.h"
#include "scrollbarobserver.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "uwsengineobserver.h"

// What the forms and the scene were told, in order, as short lines ("node 3002 1", "command 3002 1").
struct UiLog {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    int Count(const std::string& s) const;
    int IndexOf(const std::string& s) const; // -1 when missing
};

// The virtual clock of the tests.
struct UiClock {
    static int now;
    static int Read(void*) { return now; }
};

class StubHost : public TOVEngine {
public:
    TOVString folder;
    TOVCanvas* canvas = nullptr;
    TOVString GetDataFolder() override { return folder; }
    TOVCanvas* GetCanvas() override { return canvas; }
    AudioDevice* GetAudioDevice() override { return nullptr; }
    TOVString GetSystemIniPath() override { return TOVString(); }
    TOVString GetExtraText() override { return TOVString(); }
    void* Query(const HostTypeId&) override { return nullptr; }
};

// A form that follows the module's form contract and watches every node it has.
class TestForm : public FormBase, public ScrollBarObserver, public EditBoxObserver, public MenuPaneObserver {
public:
    static TestForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame, UiLog* log);
    void Free() override;
    void Releasei() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnScroll(int nodeId, int position, int param) override;
    int OnEditEvent(int nodeId, int event) override;
    int OnTextChanged(int nodeId) override;
    int OnMenuEvent(int itemId) override;
    int OnMenuItemChosen(int itemId) override;
    int Update() override;

    UiLog* log = nullptr;
    int updates = 0;
    int closeOnActivation = 0; // the id of a key that closes the form, as the module's forms do
    DUVUCNode* missing = reinterpret_cast<DUVUCNode*>(1); // what InitForm found for an id the package lacks

private:
    TestForm(DUVUWSEngine* engine, DUVUWSFrame* frame) : FormBase(engine, frame) {}
    void WatchAll(DUVUCNode* n);
};

class TestScene : public UWSEngineObserver {
public:
    UiLog* log = nullptr;
    DUVUWSEngine* engine = nullptr;
    int refuseType = 0; // a type id for which no form is made
    int OnCommand(int commandId, int event, int param) override;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override;
};

// Reads a file of the source tree.
std::string ReadSourceFile(const std::string& relPath);
// The test package, compiled from tests/data/ui/test.uwps.
std::vector<unsigned char> TestPackageBytes();

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds frame index, shows it over ms and drops the opener's reference, as a scene's opener does.
    DUVUCForm* Open(int frameIndex, int ms = 0);
    void Advance(int ms); // the clock moves on, then one engine tick
    void Key(int code);
    void Press(int x, int y);
    void Move(int x, int y);
    void Char(int code);
    DUVUCNode* Node(DUVUCForm* form, int id);

    UiLog log;
    TestScene scene;
    StubHost host;
    TOVCanvas* canvas = nullptr;
    DUVUWSEngine* engine = nullptr;
};
