/*
 * Tests the loading scene, which fades in, has the table load one step per Update, then runs the
 * table behind its screen until the table reports or the time is up. StagedTable plays the table
 * and shares its step counter with the scene through the application data; TestLoading supplies it
 * and lets a test set the progress. The fixture sets the fake clock before each Update, so fades
 * and limits fall on exact milliseconds. The last test puts the scene under a TestApp and follows
 * the table's report to the hand-over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appdata.h"
#include "foundationkit.h"
#include "imgwriter.h"
#include "loadingui.h"
#include "packwriter.h"
#include "tovcanvas.h"

using namespace foundationkit;

namespace {

// A table that loads in nine steps like the real one, and reports that its seats arrived at a chosen Update.
class StagedTable : public FadeScene {
public:
    StagedTable(EventLog* log_, AppData* data_) : log(log_), data(data_) {}
    void Free() override { log->Add("table:free"); }
    void Releasei() override { delete this; }
    void GetInfo(AppInfo*) override {}
    // Called repeatedly, one loading step per call. It returns 1 while the shared counter is
    // within 0 to 8 and moves it on; step 8 leaves it at 9, so the next call returns 0 and records
    // nothing.
    int Init(TOVEngine* engine, SceneBase* newOwner) override {
        AttachToHost(engine, newOwner);
        if (data->tableLoadStep < 0 || data->tableLoadStep > 8) return 0;
        steps.push_back(data->tableLoadStep++);
        return 1;
    }
    int Update(int) override {
        // The report below can make the owner release scenes while this method is still running.
        // The extra reference keeps the object alive until the matching Release.
        AddRef();
        ++updates;
        if (updates == readyAt && owner) owner->HandleMsg(SceneDone, SceneGoOn);
        Release();
        return 0;
    }
    SceneBase* Owner() const { return owner; }

    EventLog* log;
    AppData* data;
    std::vector<int> steps;
    int updates = 0;
    // Counts from 1, so -1 means that no report is made.
    int readyAt = -1;
};

class TestLoading : public LoadingUI {
public:
    TestLoading(AppData* data, EventLog* log_) : LoadingUI(data), log(log_) {}
    // Not an owning pointer: the table belongs to the loading scene until it is handed over.
    StagedTable* made = nullptr;
    void SetProgress(int p) { progress = p; }
    void Free() override {
        log->Add("loading:free");
        LoadingUI::Free();
    }

protected:
    FadeScene* NewTable() override { return made = new StagedTable(log, appData); }

private:
    EventLog* log;
};

std::vector<unsigned char> Solid(int w, int h, unsigned short colour) {
    Image565 img;
    img.width = w;
    img.height = h;
    img.pixels.assign((size_t)(w * h), colour);
    std::vector<unsigned char> out;
    std::string error;
    EncodeImage(img, &out, &error);
    return out;
}

// Pure red, green and blue in 565 format, so the pieces cannot be confused with each other or with
// a canvas cleared to 0.
const unsigned short kLeft = 0xF800, kMiddle = 0x07E0, kRight = 0x001F;

struct LoadingFixture : ::testing::Test {
    HostFixture host;
    AppData data;
    EventLog log;
    ScriptedScene* owner = new ScriptedScene("app", &log);
    TestLoading* loading = nullptr;

    LoadingFixture() {
        // The bar's pieces in plain colours, so that a probe tells which one lies where: ends 6 px wide.
        std::string error;
        // The bar's left end, middle and right end are entries 3, 4 and 5 of the pack, so three
        // empty entries come first.
        WritePack((host.gameDir / "LoadingPic.RPK").string(),
                  {{}, {}, {}, Solid(6, 8, kLeft), Solid(1, 8, kMiddle), Solid(6, 8, kRight)}, &error);
        data.dataFolder = host.engine.dataFolder;
        data.tableLoadStep = 7; // the loading scene starts the table at its first step
    }
    void Start() {
        loading = new TestLoading(&data, &log);
        // Set before Init, because the ten-second limit is measured from there.
        host.engine.now = 0;
        loading->Init(&host.engine, owner);
    }
    void UpdateAt(int ms) {
        host.engine.now = ms;
        loading->Update(ms / 20);
    }
    // The pieces along the bar's middle row: 'L', 'M', 'R' or '.' per column, from x 60.
    std::string BarRow() {
        TOVCanvas& c = host.engine.canvas;
        // Cleared on each call, so that pieces of an earlier progress do not remain in the row.
        c.Clear(0);
        loading->DrawProgressBar(112);
        std::string row;
        for (int x = 60; x < 180; ++x) {
            const unsigned short p = c.GetPixel(x, 290);
            row += p == kLeft ? 'L' : p == kMiddle ? 'M' : p == kRight ? 'R' : '.';
        }
        return row;
    }
    ~LoadingFixture() override {
        // The scene goes before the owner it reports to. Tests that release it themselves set the
        // pointer to null first.
        if (loading) loading->Release();
        owner->Release();
    }
};

TEST_F(LoadingFixture, OneTableStepPerTickThenTheTableRunsBehindTheScreen) {
    Start();
    // Init has put the counter back from the 7 left by the fixture.
    EXPECT_EQ(0, data.tableLoadStep);
    ASSERT_NE(nullptr, loading->made);
    EXPECT_EQ(LoadingUI::kFadingIn, loading->GetState());
    int ms = 0;
    // The bound on the time stops the loop if the fade-in never ends; the assertion after it then
    // fails.
    while (loading->GetState() == LoadingUI::kFadingIn && ms < 2000)
        UpdateAt(ms += 20);
    ASSERT_EQ(LoadingUI::kLoading, loading->GetState());
    EXPECT_TRUE(loading->made->steps.empty()) << "no step during the fade-in";

    std::vector<int> progress;
    for (int i = 0; i < 10; ++i) {
        UpdateAt(ms += 20);
        progress.push_back(loading->GetProgress());
    }
    // Steps 0 to 7 add 11 each, up to 88. The ninth Update runs step 8 and stays at 88, and the
    // tenth has no step left and gives 90. Only the Update after that reaches the table.
    EXPECT_EQ((std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88, 88, 90}), progress);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}), loading->made->steps);
    EXPECT_EQ(owner, loading->made->Owner()) << "the table reports to the application";
    EXPECT_EQ(0, loading->made->updates);
    UpdateAt(ms += 20);
    EXPECT_EQ(1, loading->made->updates);
}

TEST_F(LoadingFixture, WithoutAReportTheScreenEndsTenSecondsAfterInit) {
    Start();
    int ms = 0;
    while (ms < 10000)
        UpdateAt(ms += 20);
    EXPECT_EQ(LoadingUI::kLoading, loading->GetState()) << "exactly 10000 ms is not over the limit";
    UpdateAt(10020);
    EXPECT_EQ(LoadingUI::kFadingOut, loading->GetState());
    // The report waits for the end of the fade-out, so nothing has been sent yet.
    EXPECT_EQ(0, owner->messages);
    for (ms = 10040; ms <= 10100; ms += 20)
        UpdateAt(ms);
    EXPECT_EQ(LoadingUI::kDone, loading->GetState());
    EXPECT_EQ(1, owner->messages) << "one report, code 1";
}

TEST_F(LoadingFixture, InputIsIgnoredAndTheTableIsReleasedWhenNeverHandedOver) {
    Start();
    EXPECT_EQ(0, loading->HandleMsg(KeyPress, 1));
    loading->Release();
    loading = nullptr;
    EXPECT_EQ(1, log.Count("table:free"));
}

TEST_F(LoadingFixture, BarPiecesFollowTheProgress) {
    Start();
    struct Case {
        int progress;
        const char* row; // from x 60; x0 = 64, W = 112, ends 6 px
    };
    const std::string none(120, '.');
    // The right end starts at 64 + 100 * (progress - 10) / 80, where 100 is the width of 112 less
    // both ends. For 14 that is 69, still inside the left end at 64 to 69, so it is not drawn; for
    // 22 it is 79.
    const Case cases[] = {
        {9, ""},
        {10, "....LLLLLL"},   // left end only
        {14, "....LLLLLL"},   // still no right end
        {15, "....LLLLLLRRRRRR"}, // right end at 64 + 100 * 5 / 80 = 70, against the left end
        {22, "....LLLLLLMMMMMMMMMRRRRRR"}, // middle 70..78, right end at 79
    };
    for (const Case& c : cases) {
        loading->SetProgress(c.progress);
        std::string want = std::string(c.row) + none.substr(std::string(c.row).size());
        EXPECT_EQ(want, BarRow()) << "progress " << c.progress;
    }
    // 90: the right end one end-width short of the bar's length; above 90: the whole bar.
    loading->SetProgress(90);
    std::string row = BarRow();
    EXPECT_EQ(164 - 60, (int)row.find('R'));
    EXPECT_EQ(169 - 60, (int)row.rfind('R'));
    loading->SetProgress(100);
    row = BarRow();
    // The right end now lies at 170 to 175, so four empty columns remain of the 120 that are read.
    EXPECT_EQ("....LLLLLL" + std::string(100, 'M') + "RRRRRR....", row.substr(0, 120));
}

TEST_F(LoadingFixture, AMissingBarPackDrawsNothing) {
    // Removed before Start, so the scene never gets to see the pack the fixture wrote.
    std::filesystem::remove(host.gameDir / "LoadingPic.RPK");
    Start();
    loading->SetProgress(50);
    EXPECT_EQ(std::string(120, '.'), BarRow());
    loading->Render(); // no background either
}

// ---- the hand-over through the application ----

TEST(LoadingHandOver, ATableReadyOnItsFirstUpdateBecomesCurrentAtOnce) {
    // Nothing is given this engine; the test only moves its time on.
    FakeEngine clock;
    EventLog events;
    TestApp* app = new TestApp(&events);
    TestLoading* loading = nullptr;
    app->make = [&](int kind) -> FadeScene* {
        if (kind != GameApp::kLoading) return nullptr;
        return loading = new TestLoading(app->GetAppData(), &events);
    };
    ScriptedScene* lobby = new ScriptedScene("lobby", &events);
    lobby->Init(nullptr, app);
    app->Force(GameApp::kLobby, lobby);
    app->HandleMsg(SceneDone, SceneGoOn);
    ASSERT_EQ(GameApp::kLoading, app->GetSceneKind());
    ASSERT_NE(nullptr, loading);
    // Fetched now, because the loading scene is released at the hand-over.
    StagedTable* table = loading->made;
    table->readyAt = 1;

    // 200 rounds are 4000 ms, well under the ten-second limit, so only the table's report can
    // bring the switch.
    for (int i = 0; i < 200 && app->GetSceneKind() == GameApp::kLoading; ++i) {
        clock.now += 20;
        app->Update(i);
    }
    EXPECT_EQ(GameApp::kTable, app->GetSceneKind());
    EXPECT_EQ(table, app->GetCurrentScene());
    // The switch happens inside the table's first Update, and the table must not be updated a
    // second time in the same frame.
    EXPECT_EQ(1, table->updates);
    EXPECT_EQ(1, events.Count("loading:free"));
    EXPECT_EQ(0, events.Count("table:free"));
    app->Release();
    EXPECT_EQ(1, events.Count("table:free"));
}

} // namespace
