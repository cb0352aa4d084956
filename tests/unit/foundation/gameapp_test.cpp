/*
 * Tests the application object that holds the current scene and switches scenes on the SceneDone
 * reports it receives. Many of the tests put a scripted scene in place, let it report a code, and
 * then look at the scene kind, the quit flag, the save file and the log of releases. An end is
 * decided while the report is handled, but the host sees it only when the following Update returns
 * SceneDone. Other tests run Init against a fake host to check the start-up data, the launch block
 * with its connection handle, and the real logo handing over to the real lobby.
 */
#include <gtest/gtest.h>

#include "paramname.h"
#include "bytestream.h"
#include "lobbyui.h"
#include "logoui.h"
#include "foundationkit.h"
#include "tovhandles.h"

using namespace foundationkit;

namespace {

// ---- The switch table: every scene kind against every code ----

enum class Current { Same, Built, New, None };

// The kind and code go in; the rest is the state expected right after the report. A lobby row with
// code 4 expects Same together with quit: the end is only requested there, and the scene stays
// current until the application is released.
struct SwitchRow {
    int kind;
    int code;
    int kindAfter;
    Current current;
    bool quit;
    bool saved;
};

// gtest prints a failing row through this operator. Kind and code are enough to find it, as no two
// rows share both.
std::ostream& operator<<(std::ostream& o, const SwitchRow& r) {
    return o << "kind " << r.kind << " code " << r.code;
}

class SwitchTable : public ::testing::TestWithParam<SwitchRow> {};

// Sends the report straight to HandleMsg, so no Update runs before the switch and its effect can
// be read at once.
TEST_P(SwitchTable, ReportActsAsTheTableSays) {
    const SwitchRow& row = GetParam();
    TempDir dir;
    EventLog events;
    TestApp* app = new TestApp(&events);
    app->GetAppData()->saveFolder = dir.Folder();
    ScriptedScene* scene = nullptr;
    ScriptedScene* built = nullptr;
    // Without a scene both pointers stay null, and the last check then expects no release of a
    // built scene.
    if (row.kind != GameApp::kNone) {
        scene = new ScriptedScene("old", &events);
        built = new ScriptedScene("built", &events);
        // A built scene that counts as finished has its own end applied when it takes over, as the
        // EarlyEnd tests check. That would hide the plain switch this table is about.
        built->finishes = false;
        scene->built = built;
    }
    app->Force(row.kind, scene);

    EXPECT_EQ(0, app->HandleMsg(SceneDone, (unsigned int)row.code));

    EXPECT_EQ(row.kindAfter, app->GetSceneKind());
    switch (row.current) {
    case Current::Same:
        EXPECT_EQ(scene, app->GetCurrentScene());
        break;
    case Current::Built:
        EXPECT_EQ(built, app->GetCurrentScene());
        break;
    case Current::New:
        // A fatal check, because lastMade is dereferenced just below. The new scene must have been
        // initialised once with the application as its owner, or its own reports would not get
        // back here.
        ASSERT_NE(nullptr, app->lastMade);
        EXPECT_EQ(app->lastMade, app->GetCurrentScene());
        EXPECT_EQ(1, app->lastMade->inits);
        EXPECT_EQ(app, app->lastMade->Owner());
        break;
    case Current::None:
        EXPECT_EQ(nullptr, app->GetCurrentScene());
        break;
    }
    // A scene that stops being current is released once, and only then.
    const bool switched = row.current != Current::Same && row.current != Current::None;
    EXPECT_EQ(switched ? 1 : 0, events.Count("old:free"));
    EXPECT_EQ(row.quit ? 1 : 0, app->IsQuitRequested());
    EXPECT_EQ(row.saved, fs::exists(dir.path / "Q72Cobalt" / "GameSave.cfg"));
    // The end decided inside HandleMsg shows in the return value of the next Update; without an
    // end that value is 0.
    EXPECT_EQ(row.quit ? (unsigned)SceneDone : 0u, (unsigned)app->Update(1));
    // A built scene that was not taken over is still held by its builder, so its release can be
    // counted only after the application has let its own scene go.
    app->Release();
    EXPECT_EQ(built ? 1 : 0, events.Count("built:free")) << "the built scene is released exactly once";
}

const int L = GameApp::kLobby, T = GameApp::kTable, D = GameApp::kLoading, G = GameApp::kLogo,
          N = GameApp::kNone;

// The same code means different things by scene: 4 ends the application from the lobby, leaves a
// table for a new lobby, and makes the logo or the loading scene give up what it built. With no
// scene nothing happens, not even a quit.
INSTANTIATE_TEST_SUITE_P(
    EveryKindAndCode, SwitchTable,
    ::testing::Values(
        // lobby: 4 saves and quits, 1 goes to loading, others do nothing
        SwitchRow{L, 4, L, Current::Same, true, true}, SwitchRow{L, 1, D, Current::New, false, false},
        SwitchRow{L, 5, L, Current::Same, false, false}, SwitchRow{L, 0, L, Current::Same, false, false},
        // table: 4 builds a new lobby, 5 saves and quits, 1 changes nothing
        SwitchRow{T, 4, L, Current::New, false, false}, SwitchRow{T, 5, T, Current::Same, true, true},
        SwitchRow{T, 1, T, Current::Same, false, false}, SwitchRow{T, 0, T, Current::Same, false, false},
        // loading: any code hands the table over
        SwitchRow{D, 1, T, Current::Built, false, false}, SwitchRow{D, 4, T, Current::Built, false, false},
        SwitchRow{D, 5, T, Current::Built, false, false}, SwitchRow{D, 0, T, Current::Built, false, false},
        // logo: 4 hands the lobby over, others do nothing
        SwitchRow{G, 4, L, Current::Built, false, false}, SwitchRow{G, 1, G, Current::Same, false, false},
        SwitchRow{G, 5, G, Current::Same, false, false}, SwitchRow{G, 0, G, Current::Same, false, false},
        // no scene yet
        SwitchRow{N, 4, N, Current::None, false, false}, SwitchRow{N, 1, N, Current::None, false, false}),
    PrintedName());

// ---- Start-up and the frame loop ----

TEST(GameAppInfo, FillsTheRecordAndLeavesTheHostFields) {
    // No Init here: the record must be available before the application has an engine.
    GameApp* app = GameApp::Create();
    ASSERT_NE(nullptr, app);
    AppInfo info;
    // Values set beforehand, so that a GetInfo that cleared the whole record would be noticed.
    info.hostField4 = 11;
    info.hostField5 = 12;
    app->GetInfo(&info);
    EXPECT_EQ("????", U8(info.name));
    EXPECT_EQ("????", U8(info.vendor));
    EXPECT_EQ(0x500, info.version);
    EXPECT_EQ(11, info.hostField4);
    EXPECT_EQ(12, info.hostField5);
    EXPECT_EQ(240, info.screenWidth);
    EXPECT_EQ(300, info.screenHeight);
    // A null record must be passed over without a crash.
    app->GetInfo(nullptr);
    app->Release();
}

TEST(GameAppInit, TakesFoldersServicesAndStartsTheLogo) {
    HostFixture host;
    GameApp* app = GameApp::Create();
    ASSERT_NE(nullptr, app);
    EventLog ownerLog;
    ScriptedScene* hostOwner = new ScriptedScene("host", &ownerLog); // stored, never called
    EXPECT_EQ(0, app->Init(&host.engine, hostOwner));

    const AppData* data = app->GetAppData();
    EXPECT_EQ(U8(host.engine.dataFolder), U8(data->dataFolder));
    EXPECT_EQ(host.saveDir.string() + "/", U8(data->saveFolder));
    EXPECT_EQ("extra", U8(data->extraText));
    EXPECT_EQ(&host.engine, data->engine);
    EXPECT_EQ(&host.engine.canvas, data->canvas);
    EXPECT_EQ(&host.engine.content, data->contentService);
    EXPECT_EQ(&host.engine.friends, data->friendsStore);
    EXPECT_EQ(&host.engine.plugIns, data->plugInHost);
    EXPECT_EQ(&host.engine.plugIns.plugIn, data->plugIn);
    ASSERT_EQ(1u, host.engine.plugIns.asked.size());
    EXPECT_TRUE(host.engine.plugIns.asked[0] == u"DUVNoloPlugIn");
    EXPECT_EQ(1, host.engine.audio.appStarts);
    EXPECT_EQ(hostOwner, app->GetOwner());
    EXPECT_EQ(0, app->GetUpdateRect().left);
    // Right and bottom are inclusive, so a screen of 240 by 300 ends at 239 and 299.
    EXPECT_EQ(239, app->GetUpdateRect().right);
    EXPECT_EQ(299, app->GetUpdateRect().bottom);
    EXPECT_EQ(GameApp::kLogo, app->GetSceneKind());
    EXPECT_NE(nullptr, dynamic_cast<LogoUI*>(app->GetCurrentScene()));

    // The host queries of the start-up, in their order.
    typedef std::vector<std::pair<int, int>> Queries;
    Queries expected = {{33, 13}, {0, 7}, {0, 3}, {1, 256}, {0, 1280}};
    // This has to be fatal: taking the prefix below would run past the end of a shorter list.
    // Queries after the prefix are not compared, so later start-up work may add more.
    ASSERT_GE(host.engine.queries.size(), expected.size());
    Queries first(host.engine.queries.begin(), host.engine.queries.begin() + expected.size());
    EXPECT_EQ(expected, first);

    // The content service ticks once per Update.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, (unsigned)app->Update(i));
    // Three Updates give exactly three ticks, so Init adds none of its own.
    EXPECT_EQ(3, host.engine.content.ticks);
    app->Release();
    // Read after the application is gone. The owner is stored but not taken over, so it must still
    // be alive here, and the test releases it itself.
    EXPECT_EQ(0, hostOwner->messages);
    hostOwner->Release();
}

// The save folder comes from the host's system ini before the settings are read from it.
TEST(GameAppInit, ReadsTheSettingsOfTheFoldersTheHostNames) {
    HostFixture host;
    // The two files cover both folders: the version comes from the game folder, language and sound
    // from the save folder. If the settings were read before the save folder was known, the 3 and
    // the 0 below would not arrive.
    WriteFile(host.gameDir / "Game.ini", "[StdInfo]\nVersion=7\n");
    WriteFile(host.SaveFile(), "[QCB]\nLanguage=3\nSound=0\n");
    GameApp* app = GameApp::Create();
    app->Init(&host.engine, nullptr);
    const AppData* data = app->GetAppData();
    EXPECT_EQ(7, data->dataVersion);
    EXPECT_EQ(3, data->language);
    EXPECT_EQ(0, data->sound);
    // Neither file names this setting, so 1 is the value it has by default.
    EXPECT_EQ(1, data->poc);
    app->Release();
}

TEST(GameAppInit, CopesWithAHostThatOffersNothing) {
    HostFixture host;
    host.engine.hasAudio = false;
    host.engine.hasPlugInHost = false;
    host.engine.hasContent = false;
    host.engine.hasFriends = false;
    // With no system ini to look in, the save folder stays empty instead of stopping the start-up.
    host.engine.systemIniPath = u"";
    GameApp* app = GameApp::Create();
    app->Init(&host.engine, nullptr);
    const AppData* data = app->GetAppData();
    EXPECT_EQ(nullptr, data->plugInHost);
    EXPECT_EQ(nullptr, data->plugIn);
    EXPECT_EQ(nullptr, data->contentService);
    EXPECT_EQ(nullptr, data->friendsStore);
    EXPECT_EQ("", U8(data->saveFolder)); // the save file then lives below the empty folder
    // Missing services do not count as an end: Update returns 0 here, unlike the case without an
    // engine below.
    EXPECT_EQ(0u, (unsigned)app->Update(0));
    app->Release();
}

TEST(GameAppInit, NoEngineEndsAtOnce) {
    GameApp* app = GameApp::Create();
    // Init with a null engine leaves the application already ended, so the very first Update
    // returns SceneDone. Render and Release must still cope with that state.
    app->Init(nullptr, nullptr);
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(0));
    app->Render();
    app->Release();
}

TEST(GameAppFrames, ForwardsToTheCurrentScene) {
    EventLog events;
    TestApp* app = new TestApp(&events);
    EXPECT_EQ(0, app->HandleMsg(KeyPress, 1)) << "no scene yet";
    app->Render();
    app->Idle();
    EXPECT_EQ(0u, (unsigned)app->Update(0));

    ScriptedScene* scene = new ScriptedScene("s", &events);
    app->Force(GameApp::kLobby, scene);
    // The 7 is the scene's own answer, while the 0 above came from the application without a
    // scene, so this shows that the return value is passed through.
    EXPECT_EQ(7, app->HandleMsg(KeyPress, 1));
    app->Render();
    app->Update(0);
    EXPECT_EQ(1, scene->messages);
    EXPECT_EQ(1, scene->renders);
    EXPECT_EQ(1, scene->updates);
    app->Release();
}

// ---- The end of the application ----

TEST(GameAppEnd, EndsOnTheUpdateAfterTheLobbyReportsWithOneSave) {
    HostFixture host;
    EventLog events;
    TestApp* app = new TestApp(&events);
    ScriptedScene* lobby = new ScriptedScene("lobby", &events);
    // Counted in the scene's own Updates. The logo reports on its first, in Update(1), and the
    // lobby is first updated after the switch, in Update(2).
    lobby->reportAt = 1;
    lobby->code = SceneFinished;
    // Runs inside app->Init, so app is already set when the lobby is given its owner. The lobby
    // reports to the application and not to the logo that holds it.
    app->make = [&](int kind) -> FadeScene* {
        lobby->Init(&host.engine, app); // as the logo builds it, reporting to the application
        ScriptedScene* logo = new ScriptedScene(TestApp::KindName(kind), &events);
        logo->built = lobby;
        logo->reportAt = 1;
        logo->code = SceneFinished;
        return logo;
    };
    app->Init(&host.engine, nullptr);

    EXPECT_EQ(0u, (unsigned)app->Update(1)); // the logo reports 4: the lobby takes over
    EXPECT_EQ(GameApp::kLobby, app->GetSceneKind());
    EXPECT_FALSE(fs::exists(host.SaveFile()));

    EXPECT_EQ(0u, (unsigned)app->Update(2)); // the lobby reports 4: save, and end next time
    ASSERT_TRUE(fs::exists(host.SaveFile()));
    EXPECT_NE(std::string::npos, ReadFile(host.SaveFile()).find("Sound"));

    fs::remove(host.SaveFile()); // a second save would bring it back
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(3));
    EXPECT_EQ(1, lobby->updates) << "the lobby is not called once the end is decided";
    // The end is lasting: a further Update returns SceneDone again.
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(4));
    app->Release();
    // Releasing must not save either, or the file removed above would be back.
    EXPECT_FALSE(fs::exists(host.SaveFile()));
    EXPECT_EQ(1, events.Count("lobby:free"));
    EXPECT_EQ(1, events.Count("logo:free"));
}

TEST(GameAppFree, ReleasesSceneListsThenClosesAndDropsTheConnection) {
    HostFixture host;
    EventLog events;
    TestApp* app = new TestApp(&events);
    RecordingConnection* connection = new RecordingConnection(&events);
    // A launch block carries the connection as a number, so the connection is registered first and
    // Init finds it again by that handle.
    unsigned int handle = TOVHandles::Register(static_cast<GameConnection*>(connection));
    host.engine.SetLaunchBlock(FakeEngine::MakeLaunchBlock(handle, 1, 2, u"me", nullptr));
    app->Init(&host.engine, nullptr);
    ASSERT_EQ(connection, app->GetAppData()->connection);
    app->GetAppData()->blockedUsers.Add(3);
    app->GetAppData()->blockedBy.Add(2);
    // Drops what the start-up logged, so that the comparison below covers Free alone.
    events.events.clear();

    // Called apart from the release of the object, so the data can still be read afterwards. The
    // scene has to go first, while the connection is still open, and the connection is closed
    // before it is released.
    app->Free();
    EXPECT_EQ((std::vector<std::string>{"logo:free", "conn:close", "conn:free"}), events.events);
    EXPECT_EQ(nullptr, app->GetCurrentScene());
    EXPECT_EQ(nullptr, app->GetAppData()->connection);
    EXPECT_EQ(0, app->GetAppData()->blockedUsers.GetSize());
    // Capacity is checked as well as size: the lists must give up their storage and not merely be
    // emptied.
    EXPECT_EQ(0, app->GetAppData()->blockedUsers.capacity);
    EXPECT_EQ(0, app->GetAppData()->blockedBy.capacity);
    // Free has already run, so only the object itself is left to end.
    app->Releasei();
    // The handle table is reached through static functions, so an entry left in it would outlive
    // this test.
    TOVHandles::Unregister(handle);
}

// ---- Scenes that cannot be made ----

TEST(GameAppMissingScene, NoLogoEndsTheApplication) {
    HostFixture host;
    EventLog events;
    TestApp* app = new TestApp(&events);
    // Each request for a scene fails, the logo's included, so Init returns with no current scene.
    app->make = [](int) -> FadeScene* { return nullptr; };
    app->Init(&host.engine, nullptr);
    EXPECT_EQ(nullptr, app->GetCurrentScene());
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(0));
    EXPECT_EQ(0, app->HandleMsg(KeyPress, 1));
    app->Render();
    app->Release();
}

TEST(GameAppMissingScene, NoLobbyAfterAGameEndsTheApplication) {
    TempDir dir;
    EventLog events;
    TestApp* app = new TestApp(&events);
    app->GetAppData()->saveFolder = dir.Folder();
    ScriptedScene* table = new ScriptedScene("table", &events);
    table->reportAt = 1;
    table->code = SceneFinished;
    // No engine is needed; Init is called to make the application the owner that receives the
    // table's report.
    table->Init(nullptr, app);
    app->Force(GameApp::kTable, table);
    app->make = [](int) -> FadeScene* { return nullptr; };
    // The report is handled inside this Update, which still returns 0. The table is released
    // although no lobby could be made to follow it, and the next Update brings the end.
    EXPECT_EQ(0u, (unsigned)app->Update(0));
    EXPECT_EQ(1, events.Count("table:free"));
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(1));
    app->Release();
    EXPECT_FALSE(fs::exists(dir.path / "Q72Cobalt")) << "an end for lack of a scene saves nothing";
}

TEST(GameAppMissingScene, ALogoWithoutItsLobbyEndsTheApplication) {
    EventLog events;
    TestApp* app = new TestApp(&events);
    ScriptedScene* logo = new ScriptedScene("logo", &events);
    logo->reportAt = 1;
    logo->code = SceneFinished; // and no built lobby
    logo->Init(nullptr, app);
    app->Force(GameApp::kLogo, logo);
    // The logo's code asks for a lobby that was never built. The application is then left without
    // a scene instead of keeping the old logo.
    app->Update(0);
    EXPECT_EQ(nullptr, app->GetCurrentScene());
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(1));
    app->Release();
}

TEST(GameAppMissingScene, NoLoadingSceneEndsTheApplication) {
    EventLog events;
    TestApp* app = new TestApp(&events);
    ScriptedScene* lobby = new ScriptedScene("lobby", &events);
    lobby->reportAt = 1;
    // From the lobby this code asks for the loading scene, which the factory below cannot supply.
    lobby->code = SceneGoOn;
    lobby->Init(nullptr, app);
    app->Force(GameApp::kLobby, lobby);
    app->make = [](int) -> FadeScene* { return nullptr; };
    app->Update(0);
    EXPECT_EQ((unsigned)SceneDone, (unsigned)app->Update(1));
    app->Release();
}

// ---- A handed-over scene that finished while its builder was current ----

struct EarlyEndRow {
    int builderKind; // the logo builds the lobby, the loading scene the table
    int builtCode;   // what the built scene reported while the builder was current
    // Tells an end from a mere message. A table that reports being ready sends a code too, but it
    // is not over, so the code must not be acted on when it takes over.
    bool builtFinishes;
    int kindAfter;
    bool quit;
    bool saved;
    const char* nowCurrent; // "built" or the name of a scene made since
};

std::ostream& operator<<(std::ostream& o, const EarlyEndRow& r) {
    return o << "builder " << r.builderKind << " code " << r.builtCode;
}

class EarlyEnd : public ::testing::TestWithParam<EarlyEndRow> {};

// A report carries no sender, so a built scene's code is first read by the row of the builder that
// is still current. On taking over, the scene's own end is applied by the row of its own kind: a
// lobby with SceneFinished saves and quits, while a table with the same code gives way to a new
// lobby.
TEST_P(EarlyEnd, IsActedOnWhenTheSceneTakesOver) {
    const EarlyEndRow& row = GetParam();
    TempDir dir;
    EventLog events;
    TestApp* app = new TestApp(&events);
    app->GetAppData()->saveFolder = dir.Folder();
    ScriptedScene* builder = new ScriptedScene("builder", &events);
    ScriptedScene* built = new ScriptedScene("built", &events);
    builder->built = built;
    // The builder passes its Updates on, so the built scene reports during the builder's first
    // one.
    builder->forwardUpdates = true;
    builder->reportAt = 2; // the builder's own end, one Update after the built scene's report
    builder->code = row.builderKind == GameApp::kLogo ? SceneFinished : SceneGoOn;
    builder->Init(nullptr, app);
    built->Init(nullptr, app);
    built->reportAt = 1;
    built->code = row.builtCode;
    built->finishes = row.builtFinishes;
    app->Force(row.builderKind, builder);

    app->Update(0);
    // Needed for the lobby that reports SceneGoOn: the logo does nothing on that code and hands
    // over only on its own report here. In the other rows the first Update has already switched,
    // as the logo acts on SceneFinished and the loading scene on any code.
    app->Update(1);

    EXPECT_EQ(row.kindAfter, app->GetSceneKind());
    EXPECT_EQ(row.quit ? 1 : 0, app->IsQuitRequested());
    EXPECT_EQ(row.saved, fs::exists(dir.path / "Q72Cobalt" / "GameSave.cfg"));
    if (std::string(row.nowCurrent) == "built") {
        EXPECT_EQ(built, app->GetCurrentScene());
    } else {
        ASSERT_NE(nullptr, app->lastMade);
        EXPECT_EQ(row.nowCurrent, app->lastMade->name);
        EXPECT_EQ(app->lastMade, app->GetCurrentScene());
    }
    EXPECT_EQ(1, events.Count("builder:free"));
    EXPECT_EQ(row.quit ? (unsigned)SceneDone : 0u, (unsigned)app->Update(2));
    app->Release();
    // Where a loading scene or a new lobby followed, the built scene was already released during
    // that switch; otherwise it goes with the application. Both ways must give one release.
    EXPECT_EQ(1, events.Count("built:free"));
}

INSTANTIATE_TEST_SUITE_P(
    BuiltScenes, EarlyEnd,
    ::testing::Values(
        // a lobby refused during the logo hold: it is taken over and its end applied (save and quit)
        EarlyEndRow{GameApp::kLogo, SceneFinished, true, GameApp::kLobby, true, true, "built"},
        // a lobby that went on to a game during the hold: the loading scene follows
        EarlyEndRow{GameApp::kLogo, SceneGoOn, true, GameApp::kLoading, false, false, "loading"},
        // a table that left while loading: a new lobby
        EarlyEndRow{GameApp::kLoading, SceneFinished, true, GameApp::kLobby, false, false, "lobby"},
        // a table that lost its connection while loading: save and quit
        EarlyEndRow{GameApp::kLoading, SceneQuit, true, GameApp::kTable, true, true, "built"},
        // a table that only said it is ready: it simply becomes current
        EarlyEndRow{GameApp::kLoading, SceneGoOn, false, GameApp::kTable, false, false, "built"}),
    PrintedName());

// ---- The launch block ----

struct LaunchFixture : ::testing::Test {
    HostFixture host;
    EventLog log;
    // Belongs to the fixture until the application takes it from a block. The destructor releases
    // it only when that did not happen.
    RecordingConnection* connection = new RecordingConnection(&log);
    // Members are initialised in the order of their declaration, so connection has to stay above
    // this line.
    unsigned int handle = TOVHandles::Register(static_cast<GameConnection*>(connection));
    GameApp* app = GameApp::Create();

    // Starts the application on a block; true when it took the connection.
    bool Start(ByteStream* block) {
        // The block must be in place before Init, which reads it. The tests do not delete a block
        // once it is passed in here.
        host.engine.SetLaunchBlock(block);
        app->Init(&host.engine, nullptr);
        return app->GetAppData()->connection != nullptr;
    }
    // For blocks that must be refused as a whole: key, name and server keep their defaults too, so
    // nothing is left half filled in.
    void ExpectNothingTaken() {
        const AppData* d = app->GetAppData();
        EXPECT_EQ(nullptr, d->connection);
        EXPECT_EQ(UserKey(0, 0), d->ownKey);
        EXPECT_EQ(0, d->ownName.GetLength());
        EXPECT_EQ(U8(TOVString(AppData::DefaultServerUrl())), U8(d->serverUrl));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0u, (unsigned)app->Update(i)) << "runs on without a connection";
    }
    ~LaunchFixture() override {
        // Read before the release, after which the application data is gone.
        bool taken = app->GetAppData()->connection != nullptr;
        app->Release();
        if (!taken) connection->Release();
        EXPECT_EQ(1, log.Count("conn:free"));
        TOVHandles::Unregister(handle);
    }
};

TEST_F(LaunchFixture, FullBlockGivesConnectionIdentityAndServer) {
    // The negative half of the key checks that the sign survives the trip through the block.
    ASSERT_TRUE(Start(FakeEngine::MakeLaunchBlock(handle, 11, -22, u"Ann", u"http://peer.test:9000")));
    const AppData* d = app->GetAppData();
    EXPECT_EQ(connection, d->connection);
    EXPECT_EQ(UserKey(11, -22), d->ownKey);
    EXPECT_EQ("Ann", U8(d->ownName));
    EXPECT_EQ("http://peer.test:9000", U8(d->serverUrl));
}

TEST_F(LaunchFixture, BlockEndingAfterTheNameGivesTheDefaultServer) {
    ASSERT_TRUE(Start(FakeEngine::MakeLaunchBlock(handle, 11, 22, u"Ann", nullptr)));
    EXPECT_EQ("Ann", U8(app->GetAppData()->ownName));
    EXPECT_EQ(U8(TOVString(AppData::DefaultServerUrl())), U8(app->GetAppData()->serverUrl));
    EXPECT_EQ(0, TOVString(AppData::DefaultServerUrl()).Find(u"http://"));
}

TEST_F(LaunchFixture, ServerAddressCutShortKeepsTheDefault) {
    ByteStream* full = FakeEngine::MakeLaunchBlock(handle, 11, 22, u"Ann", u"http://peer.test:9000");
    // The address has 21 units, or 42 bytes, so padding to a multiple of four adds only 2. A cut
    // of 4 therefore reaches into the text itself.
    ByteStream* cut = FakeEngine::CutBlock(*full, full->GetLength() - 4);
    delete full;
    ASSERT_TRUE(Start(cut));
    EXPECT_EQ("Ann", U8(app->GetAppData()->ownName));
    EXPECT_EQ(U8(TOVString(AppData::DefaultServerUrl())), U8(app->GetAppData()->serverUrl));
}

TEST_F(LaunchFixture, NoBlockLeavesEverythingUnset) {
    EXPECT_FALSE(Start(nullptr));
    ExpectNothingTaken();
}

TEST_F(LaunchFixture, UnknownConnectionHandleGivesNoConnection) {
    // The name is still taken here: a handle that finds nothing costs the connection but does not
    // make the block unusable.
    EXPECT_FALSE(Start(FakeEngine::MakeLaunchBlock(handle + 1000, 11, 22, u"Ann", nullptr)));
    EXPECT_EQ("Ann", U8(app->GetAppData()->ownName));
}

TEST_F(LaunchFixture, NameCountBeyondTheBlockIsTooShort) {
    ByteStream* b = FakeEngine::MakeLaunchBlock(handle, 11, 22, u"", nullptr);
    // With an empty name the count is the last item, so cutting 4 bytes lets the test write its
    // own: 0x7FFFFFFF units, followed by only two. Twice that count does not fit a signed 32-bit
    // int, so a plain doubling could not be used to compare it with the bytes left.
    ByteStream* bad = FakeEngine::CutBlock(*b, b->GetLength() - 4);
    delete b;
    bad->WriteInt(0x7FFFFFFF);
    bad->WriteInt(0x00410041);
    EXPECT_FALSE(Start(bad));
    ExpectNothingTaken();
}

// Every cut before the last unit of the name is too short for the block to be used; pad bytes carry no
// meaning, so a cut inside them still gives the whole name.
TEST(LaunchBlockCuts, ShortAtEachItemIsNotUsed) {
    // Built only to learn the full length, which does not depend on the handle's value.
    ByteStream* full = FakeEngine::MakeLaunchBlock(0, 11, 22, u"Ann", nullptr);
    const int sixItems = full->GetLength();
    // Five ints make 20 bytes, the name's count 4 more, and three units of 2 bytes another 6, so
    // the name ends at byte 30.
    const int nameEnd = 5 * 4 + 4 + 3 * 2;
    delete full;
    for (int n = 0; n <= sixItems; ++n) {
        SCOPED_TRACE("block of " + std::to_string(n) + " bytes");
        // 29 bytes lose half of the last unit and the block is refused; from 30 on only padding is
        // missing.
        const bool whole = n >= nameEnd;
        HostFixture host;
        EventLog log;
        // New objects in each round, because a connection that was taken is released together with
        // its application.
        RecordingConnection* connection = new RecordingConnection(&log);
        unsigned int handle = TOVHandles::Register(static_cast<GameConnection*>(connection));
        ByteStream* real = FakeEngine::MakeLaunchBlock(handle, 11, 22, u"Ann", nullptr);
        // The cut block is separate from the full one, which can therefore be deleted right after.
        host.engine.SetLaunchBlock(FakeEngine::CutBlock(*real, n));
        delete real;
        GameApp* app = GameApp::Create();
        app->Init(&host.engine, nullptr);
        EXPECT_EQ(whole ? connection : nullptr, app->GetAppData()->connection);
        EXPECT_EQ(whole ? UserKey(11, 22) : UserKey(0, 0), app->GetAppData()->ownKey);
        EXPECT_EQ(whole ? "Ann" : "", U8(app->GetAppData()->ownName));
        EXPECT_EQ(U8(TOVString(AppData::DefaultServerUrl())), U8(app->GetAppData()->serverUrl));
        EXPECT_EQ(0u, (unsigned)app->Update(0));
        app->Release();
        EXPECT_EQ(whole ? 1 : 0, log.Count("conn:close")) << "only a connection the module took is closed";
        if (!whole) connection->Release();
        EXPECT_EQ(1, log.Count("conn:free"));
        TOVHandles::Unregister(handle);
    }
}

// ---- The real scenes: the logo hands its lobby over ----

TEST(GameAppLogoToLobby, TheLogoRunsAndTheLobbyTakesOver) {
    HostFixture host;
    GameApp* app = GameApp::Create();
    app->Init(&host.engine, nullptr);
    ASSERT_EQ(GameApp::kLogo, app->GetSceneKind());
    int switchedAt = -1;
    // The bound of 400 frames, or 8000 ms, only keeps a logo that never ends from hanging the
    // test. The fade-in ends at 1500 and is noticed at 1520; the hold is exactly 2000 ms old at
    // 3520, so the fade-out starts at 3540, ends at 5040 and is noticed at 5060.
    for (int frame = 0; frame < 400 && switchedAt < 0; ++frame) {
        host.engine.now = frame * 20;
        EXPECT_EQ(0u, (unsigned)app->Update(frame));
        app->Render();
        if (app->GetSceneKind() == GameApp::kLobby) switchedAt = host.engine.now;
    }
    // 1500 in (+1 call), more than 2000 held, 1500 out (+1 call), in 20 ms frames.
    EXPECT_EQ(5060, switchedAt);
    EXPECT_NE(nullptr, dynamic_cast<LobbyUI*>(app->GetCurrentScene()));
    // The owner is the application and not the logo that built the lobby, so reports still arrive
    // once the logo is released.
    EXPECT_EQ(app, app->GetCurrentScene()->GetOwner());
    EXPECT_EQ(0u, (unsigned)app->Update(0));
    EXPECT_EQ(0, app->IsQuitRequested());
    app->Release();
}

} // namespace
