#include <gtest/gtest.h>

#include "paramname.h"
#include "logoui.h"
#include "foundationkit.h"
#include "tovrawimage.h"

using namespace foundationkit;

namespace {

// The logo scene with a scripted lobby in place of the real one, and a background the test paints.
class TestLogo : public LogoUI {
public:
    TestLogo(AppData* data, EventLog* log_, bool withLobby) : LogoUI(data), log(log_), makeLobby(withLobby) {}
    ScriptedScene* made = nullptr;

    void Free() override {
        log->Add("logo:free");
        LogoUI::Free();
    }

    void PaintBackground(unsigned short colour, unsigned short corner) {
        ASSERT_NE(nullptr, bgImage);
        ASSERT_TRUE(bgImage->SetSize(240, 300, 0));
        unsigned short* p = bgImage->GetPixels();
        for (int i = 0; i < 240 * 300; ++i)
            p[i] = colour;
        p[0] = corner;
    }

protected:
    FadeScene* NewLobby() override {
        if (!makeLobby) return nullptr;
        made = new ScriptedScene("lobby", log);
        made->finishes = false;
        return made;
    }

private:
    EventLog* log;
    bool makeLobby;
};

struct LogoFixture : ::testing::Test {
    HostFixture host;
    AppData data;
    EventLog log;
    ScriptedScene* owner = new ScriptedScene("app", &log); // records the reports
    TestLogo* logo = nullptr;

    void Start(bool withLobby = true) {
        data.dataFolder = host.engine.dataFolder;
        logo = new TestLogo(&data, &log, withLobby);
        host.engine.now = 0;
        logo->Init(&host.engine, owner);
    }
    void UpdateAt(int ms) {
        host.engine.now = ms;
        logo->Update(ms / 20);
    }
    ~LogoFixture() override {
        if (logo) logo->Release();
        owner->Release();
    }
};

TEST_F(LogoFixture, BuildsTheLobbyBehindItReportingToTheSameOwner) {
    Start();
    ASSERT_NE(nullptr, logo->made);
    EXPECT_EQ(1, logo->made->inits);
    EXPECT_EQ(owner, logo->made->Owner());
    EXPECT_EQ(owner, logo->GetOwner());
    EXPECT_EQ(LogoUI::kFadingIn, logo->GetState());
    EXPECT_EQ(&host.engine.canvas, logo->GetCanvas());
}

// The whole life: fade in, hold (the lobby runs only here, up to exactly 2000 ms), fade out, one report.
TEST_F(LogoFixture, FadesInHoldsAndFadesOutOnce) {
    Start();
    struct Step {
        int ms;
        int state;
        int level;
        int lobbyUpdates;
        int reports;
    } steps[] = {
        {0, LogoUI::kFadingIn, 0, 0, 0},
        {750, LogoUI::kFadingIn, 128, 0, 0},
        {1500, LogoUI::kFadingIn, 256, 0, 0}, // the fade's end is seen one call later
        {1520, LogoUI::kHolding, 256, 0, 0},  // the hold begins at 1520
        {2520, LogoUI::kHolding, 256, 1, 0},
        {3520, LogoUI::kHolding, 256, 2, 0},   // exactly 2000 ms: still held, the lobby still runs
        {3521, LogoUI::kFadingOut, 256, 2, 0}, // more than 2000 ms: the fade-out starts
        {4271, LogoUI::kFadingOut, 128, 2, 0},
        {5021, LogoUI::kFadingOut, 0, 2, 0},
        {5041, LogoUI::kDone, 0, 2, 1},
        {6000, LogoUI::kDone, 0, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        UpdateAt(s.ms);
        EXPECT_EQ(s.state, logo->GetState());
        EXPECT_EQ(s.level, logo->GetFadeLevel());
        EXPECT_EQ(s.lobbyUpdates, logo->made->updates);
        EXPECT_EQ(s.reports, owner->messages);
    }
    EXPECT_EQ(SceneFinished, logo->GetFinishedCode());
}

TEST_F(LogoFixture, InputReachesNeitherTheLogoNorTheLobby) {
    Start();
    UpdateAt(1500);
    UpdateAt(1520);
    EXPECT_EQ(0, logo->HandleMsg(KeyPress, 1));
    EXPECT_EQ(0, logo->HandleMsg(PointerDown, 0x00100010));
    EXPECT_EQ(0, logo->made->messages);
}

TEST_F(LogoFixture, DrawsTheBackgroundAtTheFadeLevel) {
    Start();
    logo->PaintBackground(0xFFFF, 0xF800);
    struct Frame {
        int ms;
        unsigned short body, corner;
    } frames[] = {{0, 0x0000, 0x0000}, {750, 0x7BEF, 0x7800}, {1500, 0xFFFF, 0xF800}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.ms);
        host.engine.canvas.Clear(0x1234);
        UpdateAt(f.ms);
        logo->Render();
        EXPECT_EQ(f.corner, host.engine.canvas.GetPixel(0, 0)); // drawn at (0, 0)
        EXPECT_EQ(f.body, host.engine.canvas.GetPixel(1, 0));
        EXPECT_EQ(f.body, host.engine.canvas.GetPixel(239, 299));
    }
}

TEST_F(LogoFixture, HandsTheLobbyOverOnce) {
    Start();
    ScriptedScene* lobby = logo->made;
    EXPECT_EQ(lobby, logo->TakeLobby());
    EXPECT_EQ(nullptr, logo->TakeLobby());
    logo->Release();
    logo = nullptr;
    EXPECT_EQ(0, log.Count("lobby:free")) << "a lobby handed over is not the logo's to release";
    lobby->Release();
    EXPECT_EQ(1, log.Count("lobby:free"));
}

TEST_F(LogoFixture, ReleasesALobbyItNeverHandedOver) {
    Start();
    logo->Release();
    logo = nullptr;
    EXPECT_EQ(1, log.Count("lobby:free"));
}

TEST_F(LogoFixture, RunsThroughWithoutALobby) {
    Start(false);
    for (int ms = 0; ms <= 6000; ms += 20) {
        UpdateAt(ms);
        logo->Render();
    }
    EXPECT_EQ(LogoUI::kDone, logo->GetState());
    EXPECT_EQ(1, owner->messages);
    EXPECT_EQ(nullptr, logo->TakeLobby());
}

// The real logo inside the application: what its lobby reports during the hold goes to the application
// while the logo is current.
struct HoldReportRow {
    int code;
    const char* kindAfterReport; // right after the lobby's report
    const char* kindAtEnd;       // once the logo would have ended
    bool quit;
};

std::ostream& operator<<(std::ostream& o, const HoldReportRow& r) {
    return o << "lobby code " << r.code;
}

class LogoInTheApplication : public ::testing::TestWithParam<HoldReportRow> {};

TEST_P(LogoInTheApplication, ALobbyReportDuringTheHold) {
    const HoldReportRow& row = GetParam();
    HostFixture host;
    EventLog log;
    TestApp* app = new TestApp(&log);
    TestLogo* logo = nullptr;
    app->make = [&](int kind) -> FadeScene* {
        if (kind == GameApp::kLogo) return logo = new TestLogo(app->GetAppData(), &log, true);
        return new ScriptedScene(TestApp::KindName(kind), &log);
    };
    app->Init(&host.engine, nullptr);
    ASSERT_NE(nullptr, logo);
    ScriptedScene* lobby = logo->made;
    ASSERT_NE(nullptr, lobby);
    lobby->reportAt = 2; // its second Update, early in the hold (a refused login, a game that starts)
    lobby->code = row.code;
    lobby->finishes = true;

    auto kindName = [&] { return std::string(TestApp::KindName(app->GetSceneKind())); };
    std::string afterReport, atEnd;
    int doneAt = -1;
    bool savedBeforeTheEnd = false;
    for (int frame = 0; frame <= 300; ++frame) {
        host.engine.now = frame * 20;
        const bool done = app->Update(frame) == (int)SceneDone;
        if (done && doneAt < 0) {
            doneAt = frame;
            savedBeforeTheEnd = fs::exists(host.SaveFile());
            fs::remove(host.SaveFile()); // a second save would bring it back
        }
        if (!done) app->Render();
        if (afterReport.empty() && lobby->updates == 2) afterReport = kindName();
        if (host.engine.now == 5060) atEnd = kindName(); // the logo alone would hand over here
    }
    EXPECT_EQ(row.kindAfterReport, afterReport);
    EXPECT_EQ(row.kindAtEnd, atEnd);
    EXPECT_EQ(row.quit ? 1 : 0, app->IsQuitRequested());
    if (row.quit) {
        EXPECT_EQ(1560 / 20 + 1, doneAt) << "the end comes on the Update after the report";
        EXPECT_TRUE(savedBeforeTheEnd);
        EXPECT_FALSE(fs::exists(host.SaveFile())) << "saved only once";
        EXPECT_EQ(2, lobby->updates) << "not called once the end is decided";
    } else {
        EXPECT_EQ(-1, doneAt);
        EXPECT_FALSE(fs::exists(host.SaveFile()));
    }
    EXPECT_EQ(1, log.Count("logo:free"));
    app->Release();
    EXPECT_EQ(1, log.Count("lobby:free"));
}

INSTANTIATE_TEST_SUITE_P(
    HoldReports, LogoInTheApplication,
    ::testing::Values(
        // a refused login: the lobby takes over at once, and its end is applied (save and quit)
        HoldReportRow{SceneFinished, "lobby", "lobby", true},
        // any other code is the logo row's "nothing": the logo runs on; a lobby that went on to a game is
        // followed by the loading scene once the logo hands it over
        HoldReportRow{SceneGoOn, "logo", "loading", false}, HoldReportRow{SceneQuit, "logo", "lobby", false}),
    PrintedName());

TEST(LogoWithoutImage, RendersOnlyTheFade) {
    HostFixture host; // the game folder has no BG_LogoUI.IMG
    AppData data;
    data.dataFolder = host.engine.dataFolder;
    LogoUI* logo = LogoUI::Create(&data);
    ASSERT_NE(nullptr, logo);
    logo->Init(&host.engine, nullptr);
    host.engine.canvas.Clear(0xFFFF);
    host.engine.now = 750;
    logo->Update(0);
    logo->Render();
    EXPECT_EQ(0x7BEF, host.engine.canvas.GetPixel(5, 5));
    logo->Release();
    data.ReleaseLobbyResources(); // the lobby built behind the logo loaded them; the application drops them
}

} // namespace
