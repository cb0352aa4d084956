#pragma once
// Helpers of the foundation tests: temporary folders, scripted scenes, a recording connection and an
// application whose scenes the test chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fadescene.h"
#include "fakeengine.h"
#include "gameapp.h"
#include "gameconnection.h"
#include "scratchfolder.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovstring.h"

namespace foundationkit {

namespace fs = std::filesystem;

// A fresh folder below the build tree, removed again at the end.
class TempDir {
public:
    TempDir() : path(FreshTestFolder(fs::path(TOV_BINARY_DIR) / "test-tmp" / "foundation")) {}
    ~TempDir() { fs::remove_all(path); }
    // The folder as the module writes folders: with a trailing separator.
    TOVString Folder() const { return TOVString::FromUtf8((path.string() + "/").c_str()); }
    fs::path path;
};

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string U8(const TOVString& s) {
    return FakeEngine::Utf8(s);
}

// What happened to the scripted objects, in order ("logo:init", "lobby:free", "conn:close", ...).
struct EventLog {
    std::vector<std::string> events;
    void Add(const std::string& e) { events.push_back(e); }
    int Count(const std::string& e) const {
        int n = 0;
        for (const std::string& x : events)
            n += (x == e);
        return n;
    }
};

// A scene that follows the scene contract and does what the test scripts: at its reportAt-th Update it
// reports code to its owner (noting itself finished first when finishes is set); it forwards Update to the
// scene it built when forwardUpdates is set.
class ScriptedScene : public FadeScene {
public:
    ScriptedScene(std::string name_, EventLog* log_) : name(std::move(name_)), log(log_) {}

    void Free() override {
        FadeScene::Free();
        log->Add(name + ":free");
        if (built) built->Release(); // never handed over
        built = nullptr;
    }
    void Releasei() override { delete this; }
    void GetInfo(AppInfo*) override {}
    int Init(TOVEngine* engine, SceneBase* newOwner) override {
        AttachToHost(engine, newOwner);
        ++inits;
        log->Add(name + ":init");
        return 0;
    }
    int Update(int tick) override {
        AddRef();
        ++updates;
        if (forwardUpdates && built) built->Update(tick);
        if (updates == reportAt && owner) {
            if (finishes) NoteFinished(code);
            owner->HandleMsg(SceneDone, (unsigned int)code);
        }
        Release();
        return 0;
    }
    void Render() override { ++renders; }
    int HandleMsg(unsigned int, unsigned int) override { return ++messages, 7; }

    FadeScene* TakeBuilt() {
        FadeScene* b = built;
        built = nullptr;
        return b;
    }
    SceneBase* Owner() const { return owner; }

    std::string name;
    EventLog* log;
    ScriptedScene* built = nullptr; // the scene it hands over
    int reportAt = -1;
    int code = 0;
    bool finishes = true;
    bool forwardUpdates = false;
    int inits = 0, updates = 0, renders = 0, messages = 0;
};

// An application whose new and handed-over scenes come from the test.
class TestApp : public GameApp {
public:
    // The log outlives the application, so that what its release did can be read.
    explicit TestApp(EventLog* events) : log(*events) {}
    // Makes a new scene of a kind; the default makes a ScriptedScene named after the kind.
    std::function<FadeScene*(int kind)> make;
    EventLog& log;
    ScriptedScene* lastMade = nullptr;

    static const char* KindName(int kind) {
        switch (kind) {
        case kLobby:
            return "lobby";
        case kTable:
            return "table";
        case kLoading:
            return "loading";
        case kLogo:
            return "logo";
        default:
            return "none";
        }
    }

    // Puts a scene in place as if the application had switched to it.
    void Force(int kind, SceneBase* scene) {
        sceneKind = kind;
        currentScene = scene;
    }

protected:
    FadeScene* NewScene(int kind) override {
        if (make) return make(kind);
        lastMade = new ScriptedScene(KindName(kind), &log);
        return lastMade;
    }
    FadeScene* TakeBuiltScene(SceneBase* outgoing, int outgoingKind, int kind) override {
        if (auto* s = dynamic_cast<ScriptedScene*>(outgoing)) return s->TakeBuilt();
        return GameApp::TakeBuiltScene(outgoing, outgoingKind, kind);
    }
};

// A connection that only records what is done with it.
class RecordingConnection : public GameConnection {
public:
    explicit RecordingConnection(EventLog* log_) : log(log_) {}
    void Register(int, ConnectionListener*) override {}
    void Unregister(int) override {}
    int IsRegistered(int) override { return 0; }
    void SetStatusObserver(ConnectionStatusObserver*) override {}
    ConnectionStatusObserver* GetStatusObserver() override { return nullptr; }
    void Send(unsigned int, const void*, int) override { log->Add("conn:send"); }
    void Poll() override {}
    void Close() override { log->Add("conn:close"); }
    void Free() override { log->Add("conn:free"); }
    void Releasei() override { delete this; }

private:
    EventLog* log;
};

// A fake engine over a temporary game folder and a system ini that names a save folder in it.
struct HostFixture {
    TempDir dir;
    FakeEngine engine;
    fs::path gameDir, saveDir;

    HostFixture() {
        gameDir = dir.path / "game";
        saveDir = dir.path / "save";
        fs::create_directories(gameDir);
        fs::create_directories(saveDir);
        WriteFile(dir.path / "system.ini", "[System]\nSaveDir=" + saveDir.string() + "/\n");
        engine.dataFolder = TOVString::FromUtf8((gameDir.string() + "/").c_str());
        engine.systemIniPath = TOVString::FromUtf8((dir.path / "system.ini").string().c_str());
        engine.extraText = u"extra";
    }
    fs::path SaveFile() const { return saveDir / "Q72Cobalt" / "GameSave.cfg"; }
};

} // namespace foundationkit
