// The table scene's life: the nine loading steps, what it registers and sends, the state machine and its
// reports, input only while running, the push-to-talk service, and the release.
#include <gtest/gtest.h>

#include "card.h"
#include "duvucform.h"
#include "duvuwsengine.h"
#include "hostpocservice.h"
#include "tablerig.h"
#include "tableuser.h"
#include "tovgrid.h"
#include "tracecapture.h"

using namespace tablerig;

namespace {

TEST(TableLoading, NineStepsOneAtATimeThenNothing) {
    TableRig rig;
    rig.app.LoadLobbyResources();
    rig.table = PlayUI::Create(&rig.app);
    ASSERT_NE(nullptr, rig.table);
    // The step counter lives in the app and not in the scene, so it must be set to 0 before a new
    // scene's first Init. Each call does the step it finds there and moves the counter on by one.
    rig.app.tableLoadStep = 0;
    // What each step leaves behind: the step's own piece appears, the next one's does not yet.
    PlayUI* t = rig.table;
    // What can be seen of the scene after one step, a flag for each piece in the order in which
    // the pieces should appear.
    struct Seen {
        bool engine, mainForm, cards, grid, registered, seats, board, loaded, fading;
    };
    std::vector<Seen> seen;
    // Init returns 1 for all nine steps, the last included. Only the call after them returns 0, so
    // a caller that loops until 0 makes ten calls.
    for (int step = 0; step < 9; ++step) {
        EXPECT_EQ(1, t->Init(&rig.engine, &rig.owner)) << "step " << step;
        EXPECT_EQ(step + 1, rig.app.tableLoadStep);
        seen.push_back({t->engine != nullptr, t->mainForm != nullptr, t->cardImages != nullptr,
                        t->grid != nullptr, rig.client->IsRegistered(0) != 0, t->lpUsers[3] != nullptr,
                        t->board[4] != nullptr, t->loaded != 0, t->GetState() == PlayUI::kFadingIn});
    }
    // Row n is the state after step n. Each row has one more 1 than the row before, so a piece
    // made a step early or late fails in its own column.
    const Seen want[] = {{1, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0},
                         {1, 1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0, 0},
                         {1, 1, 1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (int step = 0; step < 9; ++step) {
        const Seen& a = seen[step];
        const Seen& b = want[step];
        EXPECT_EQ(b.engine, a.engine) << step;
        EXPECT_EQ(b.mainForm, a.mainForm) << step;
        EXPECT_EQ(b.cards, a.cards) << step;
        EXPECT_EQ(b.grid, a.grid) << step;
        EXPECT_EQ(b.registered, a.registered) << step;
        EXPECT_EQ(b.seats, a.seats) << step;
        EXPECT_EQ(b.board, a.board) << step;
        EXPECT_EQ(b.loaded, a.loaded) << step;
        EXPECT_EQ(b.fading, a.fading) << step;
    }
    EXPECT_EQ(0, t->Init(&rig.engine, &rig.owner));
    EXPECT_EQ(9, rig.app.tableLoadStep) << "a tenth call changes nothing";
    // A counter below the range is treated like one past its end: no step is run.
    rig.app.tableLoadStep = -3;
    EXPECT_EQ(0, t->Init(&rig.engine, &rig.owner));

    // Step 7 told the server: TableJoin with 1, then TableReady with no payload at all.
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(0x1001u, sent[0].code);
    EXPECT_EQ(1, sent[0].Ints());
    EXPECT_EQ(1, sent[0].Int(0));
    EXPECT_EQ(0xe0001013u, sent[1].code);
    EXPECT_TRUE(sent[1].payload.empty());
    EXPECT_EQ(1, rig.engine.QueryCount(32575, 259));
}

TEST(TableLoading, TheSceneHoldsWhatItsPartsNeed) {
    TableRig rig;
    ASSERT_EQ(9, rig.Load());
    PlayUI* t = rig.table;
    // Before any seat snapshot the scene already has four users: seat 0 is the local one and the
    // others are bots.
    EXPECT_EQ(TableUser::kLocal, t->lpUsers[0]->userType);
    for (int d = 1; d < 4; ++d)
        EXPECT_EQ(TableUser::kBot, t->lpUsers[d]->userType);
    EXPECT_NE(nullptr, t->cardArt.cardBacks[0]);
    EXPECT_NE(nullptr, t->smallPics);
    EXPECT_NE(nullptr, t->chipImages);
    EXPECT_NE(nullptr, t->promptImage);
    for (TOVANKImage* cue : {t->talkCue, t->readyCue, t->winCue, t->actCue})
        EXPECT_NE(nullptr, cue);
    ASSERT_NE(nullptr, t->grid);
    // The action grid is filled while loading but stays hidden, with its labels taken from the UI
    // texts.
    EXPECT_EQ(3, t->grid->GetItemCount());
    EXPECT_EQ(0, t->grid->IsShown());
    TOVString label;
    t->grid->GetItemText(2, label);
    EXPECT_EQ(rig.Ui(5), scenerig::U8(label));
    // Only the limits are checked, both ends included: 0 to 2 for the style and 30 to 99 for the
    // countdown.
    EXPECT_GE(t->botStyle, 0);
    EXPECT_LE(t->botStyle, 2);
    EXPECT_GE(t->botCountdown, 30);
    EXPECT_LE(t->botCountdown, 99);
}

// A step whose file is missing or damaged does not stop the loading; the trace says what is missing.
TEST(TableLoading, AMissingFileEndsItsStepCleanlyAndIsTraced) {
    struct Case {
        const char* file;
        const char* traced;
    };
    const Case cases[] = {{"PlayUI.uwp", "PlayUI.uwp"},
                          {"Cards_All.RPK", "Cards_All.RPK"},
                          {"SmallPic.RPK", "SmallPic.RPK"},
                          {"Chip.RPK", "Chip.RPK"}};
    for (const Case& c : cases) {
        // Declared before the rig and so destroyed after it, the capture takes in the rig's whole
        // life.
        TraceCapture trace;
        TableRig rig;
        rig.RemoveFile(c.file);
        // All nine steps must still be counted, because a step that stopped the counter would
        // leave the caller loading for ever.
        ASSERT_EQ(9, rig.Load()) << c.file;
        EXPECT_NE(std::string::npos, trace.Text().find(c.traced)) << trace.Text();
        rig.FullTable();
        rig.Wait(600);
        rig.Render(); // draws what it has
        // The seat snapshot took effect although a file was missing: the own user is found at seat
        // 0.
        EXPECT_EQ(0, rig.table->FindSeat(TableRig::kOwn)) << c.file;
    }
}

TEST(TableLoading, WithoutAServiceChannel15IsOursAndReleasedAgain) {
    for (bool poc : {false, true}) {
        TableRig rig;
        rig.engine.hasPoc = poc;
        // The flag starts at 1 in both rounds. Without a service the table itself must set it back
        // to 0 and listen on channel 15; with one it leaves the flag alone and does not take the
        // channel.
        rig.app.poc = 1;
        ASSERT_EQ(9, rig.Load());
        EXPECT_EQ(poc ? 0 : 1, rig.client->IsRegistered(15)) << poc;
        EXPECT_EQ(1, rig.client->IsRegistered(14));
        EXPECT_EQ(1, rig.client->IsRegistered(0));
        EXPECT_EQ(poc ? 1 : 0, rig.app.poc);
        EXPECT_EQ(poc ? 1 : 0, rig.table->pocActive);
        if (poc) {
            ASSERT_NE(nullptr, rig.engine.lastPoc);
            EXPECT_EQ(1, rig.engine.lastPoc->GetInitCount());
            EXPECT_EQ(1, rig.engine.lastPoc->IsEnabled());
        }
        rig.table->Release();
        // The pointer is cleared so that the rig does not hold on to a scene that has been
        // released.
        rig.table = nullptr;
        EXPECT_EQ(0, rig.client->IsRegistered(15)) << "no listener of a released table";
        EXPECT_EQ(1, rig.client->IsRegistered(0)) << "the next scene replaces the table's listeners";
        EXPECT_EQ(nullptr, rig.client->GetStatusObserver());
    }
}

TEST(TableLoading, WithoutAConnectionNothingIsSentOrRegistered) {
    TableRig rig;
    // Without a connection the loading must skip its registering and sending, yet still count nine
    // steps and reach the running state. The rig's client exists all the same, so it can be asked
    // what was registered.
    rig.app.connection = nullptr;
    ASSERT_EQ(9, rig.Load());
    rig.Tick(5);
    EXPECT_EQ(0, rig.client->IsRegistered(0));
    EXPECT_TRUE(rig.Take().empty());
    EXPECT_EQ(PlayUI::kRunning, rig.table->GetState());
}

// ---- the running scene

TEST(TableRunning, TheSeatSnapshotIsReportedOnceOnTheFirstRunningUpdate) {
    TableRig rig;
    ASSERT_EQ(9, rig.Load());
    // Delivered while the scene still fades in and its top bar moves: deferred, then applied.
    rig.FullTable();
    // Five ticks are too few for the scene to settle, so the snapshot is held back and no report
    // may appear yet. The 500 ms that follow are enough for it to be applied and reported once.
    rig.Tick(5);
    EXPECT_TRUE(rig.owner.reports.empty());
    rig.Wait(500);
    EXPECT_EQ(std::vector<int>{SceneGoOn}, rig.owner.reports);
    EXPECT_EQ(PlayUI::kRunning, rig.table->GetState());
    // Now the scene is running, so a second snapshot needs no waiting and adds one more report.
    rig.FullTable();
    rig.Tick(2);
    EXPECT_EQ((std::vector<int>{SceneGoOn, SceneGoOn}), rig.owner.reports) << "every snapshot reports";
}

TEST(TableRunning, ExitCodeTakenInAnyStateInputOnlyWhileRunning) {
    TableRig rig;
    ASSERT_EQ(9, rig.Load());
    // The exit code is stored even while fading in. The same state refuses the key below, so the
    // two checks together show that only input depends on the state.
    rig.table->HandleMsg(SceneDone, 4);
    EXPECT_EQ(4, rig.table->GetExitCode());
    ASSERT_EQ(PlayUI::kFadingIn, rig.table->GetState());
    rig.OfferActions(13);
    // The key is sent twice, before and after the fade. The first must leave the selection at 0;
    // the second moves it to 1, which shows that the first was dropped and not kept for later.
    EXPECT_EQ(0, rig.table->HandleMsg(KeyPress, 5));
    EXPECT_EQ(0, rig.table->grid->GetItemIndex()) << "no input while fading in";
    rig.Tick(3);
    ASSERT_EQ(PlayUI::kRunning, rig.table->GetState());
    rig.table->HandleMsg(KeyPress, 5);
    EXPECT_EQ(1, rig.table->grid->GetItemIndex()) << "through the main form to the action grid";
}

TEST(TableRunning, LeavingFadesOutWithoutPollingAndReportsTheCodeOnce) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.table->StartFadeOut(SceneFinished);
    rig.server->Send(0x10021u, nullptr, 0); // not taken in while fading out
    // After 400 ms the scene is still fading and has reported nothing; 200 more bring it to its
    // end. The report comes only then, so an owner never hears of a finish while the scene is
    // still visible.
    rig.Wait(400);
    EXPECT_EQ(PlayUI::kFadingOut, rig.table->GetState());
    EXPECT_FALSE(rig.table->gate.HasPending());
    EXPECT_TRUE(rig.owner.reports.empty());
    rig.Wait(200);
    EXPECT_EQ(PlayUI::kDone, rig.table->GetState());
    EXPECT_EQ(std::vector<int>{SceneFinished}, rig.owner.reports);
    EXPECT_EQ(SceneFinished, rig.table->GetFinishedCode());
}

TEST(TableRunning, ConnectionLostStopsTheTableAndOpensTheNotice) {
    TableRig rig;
    ASSERT_EQ(0, rig.Start());
    rig.FullTable();
    // The bubble serves as a clock. On a live table it would end after two seconds, so if
    // bubbleTime is still set after 2500 ms, the table's own update has stopped.
    TableUser* bob = rig.table->lpUsers[2];
    bob->bubbleText = u"Hi";
    bob->bubbleTime = rig.engine.now;
    rig.server->Close();
    rig.Tick(2);
    EXPECT_EQ(1, rig.app.disconnected);
    rig.Wait(2500);
    EXPECT_NE(0, bob->bubbleTime) << "the table stands still under the notice";
    EXPECT_EQ(PlayUI::kRunning, rig.table->GetState());
}

// An owner that drops the scene from inside the scene's own report.
class ReleasingOwner : public OwnerScene {
public:
    // Points at the test's own scene pointer, so that letting go here also clears it there and
    // ends the loop.
    PlayUI** held = nullptr;
    // The base class records the report first, so it can still be checked afterwards. Only the
    // finish releases the scene, and this happens while the scene's Update is still on the call
    // stack.
    int HandleMsg(unsigned int msg, unsigned int param) override {
        OwnerScene::HandleMsg(msg, param);
        if (msg == SceneDone && param == SceneFinished && held && *held) {
            (*held)->Release();
            *held = nullptr;
        }
        return 0;
    }
};

TEST(TableRunning, TheOwnerMayReleaseTheSceneFromItsReport) {
    TableRig rig;
    ReleasingOwner owner;
    rig.app.LoadLobbyResources();
    rig.app.tableLoadStep = 0;
    PlayUI* t = PlayUI::Create(&rig.app);
    // Runs Init until it returns 0, which takes the scene through all its loading steps.
    while (t->Init(&rig.engine, &owner)) {
    }
    owner.held = &t;
    t->StartFadeOut(SceneFinished);
    // At most 60 rounds of 20 ms give 1200 ms, well beyond the fade-out. The clock is moved by
    // hand because this scene is not the rig's own.
    for (int i = 0; i < 60 && t; ++i) {
        rig.engine.now += 20;
        PlayUI* alive = t;
        // An extra reference is held across Update because the owner drops its own inside it.
        // Without this the scene would be destroyed while its method still runs; with it, the
        // Release below is the one that frees it.
        alive->AddRef();
        alive->Update(i);
        alive->Release(); // the last reference when the owner has let go
    }
    EXPECT_EQ(nullptr, t);
    EXPECT_EQ(std::vector<int>{SceneFinished}, owner.reports);
}

// ---- push-to-talk events

TEST(TablePushToTalk, EventsReachTheServiceAndMarkOnlyOtherUsers) {
    TableRig rig;
    rig.engine.hasPoc = true;
    ASSERT_EQ(0, rig.Start());
    rig.FullTable();
    HostPocService* poc = rig.engine.lastPoc;
    ASSERT_NE(nullptr, poc);
    poc->Request(0, 0);
    rig.Tick(); // the service offers the floor from inside its Poll; the table confirms
    EXPECT_EQ(PocService::kStateTalking, poc->GetState());
    // Losing the floor takes the service from talking back to idle, so the event has to be passed
    // on to it.
    rig.table->OnPocEvent(PocService::kEventLost, 0);
    EXPECT_EQ(PocService::kStateIdle, poc->GetState());

    rig.table->OnPocEvent(PocService::kEventUserTalks, TableRig::kOwn.word0);
    EXPECT_EQ(0, rig.table->talkCount) << "no marker on the own seat";
    rig.table->OnPocEvent(PocService::kEventUserTalks, TableRig::kBob.word0);
    // Bob's event comes twice, but talkCount must stay 1: it counts seats that carry a marker, not
    // events.
    rig.table->OnPocEvent(PocService::kEventUserTalks, TableRig::kBob.word0);
    EXPECT_EQ(1, rig.table->talkCount);
    const int bob = rig.table->FindSeat(TableRig::kBob);
    // Seat 0 is the own user, so another player has to be found above it.
    ASSERT_GT(bob, 0);
    EXPECT_EQ(1, rig.table->lpUsers[bob]->talkOn);
    // 1100 ms is just past the marker's second. The seat's flag and the count must fall together,
    // or the count would stay above 0 with no marker shown.
    rig.Wait(1100);
    EXPECT_EQ(0, rig.table->lpUsers[bob]->talkOn) << "a marker lasts a second";
    EXPECT_EQ(0, rig.table->talkCount);
}

} // namespace
