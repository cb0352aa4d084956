/*
 * Runs the table scene from loading to release. Repeated Init calls load it in steps counted in
 * the app data; after that StepShown drives Tick, which moves the sliding parts, applies a waiting
 * table message and steps the hand. Forms are made from frames of the scene's engine, and the
 * network reaches the scene through the listeners set up while loading. The loaded flag holds the
 * game part of Tick back until the services are started, and Free takes everything apart again.
 */
#include "qcbplayui.h"

#include <new>

#include "appdata.h"
#include "card.h"
#include "duvucform.h"
#include "duvuwsengine.h"
#include "duvuwsframe.h"
#include "tovankimage.h"
#include "tovaudiomanager.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovgrid.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "tovrawimage.h"
#include "tableuser.h"
#include "tovxdebug.h"

namespace {

// StartServices sends both at the end of loading: the join with the number 1 as payload, then the
// ready message with none.
const unsigned int kTableJoin = 0x1001u;
const unsigned int kTableReady = 0xe0001013u;

} // namespace

PlayUI* PlayUI::Create(AppData* appData) {
    return new (std::nothrow) PlayUI(appData);
}

PlayUI::PlayUI(AppData* appData_)
    : PackageScene(appData_, kFadeOutMs), seatHandsPlayed{0, 0, 0, 0}, phase(0), pot(0),
      amount(0), potChips{0, 0, 0}, boardShown(0), winnerSeat(0), handCategory(0), splitPot(0), countdown(0),
      countdownLast(0), gridShown(0), checkLabels(0), promptShown(0), promptAnswered(0), readySent(0),
      topBarBusy(0), topBarY(-5), gridX(0), promptY(0), promptStep(0), dealRunning(0), dealSteps(0),
      dealCardX(0), dealCardY(0), dealIndex(0), dealPass(0), dealLast(0), betsToPotRunning(0),
      betsToPotSteps(0), betsToPotLast(0), revealRunning(0), revealSteps(0), revealCardX(0), revealCardY(0),
      revealLast(0), potFlightSteps(0), potFlightLast(0), resultSoundDelay(0), botCountdown(0), botSeed(0),
      stayStart(0), botStyle(0), pocService(nullptr), pocActive(0), talkCount(0), registeredNoPoc(0),
      tableImage(nullptr), cardImages(nullptr), chipImages(nullptr), smallPics(nullptr), talkCue(nullptr),
      winCue(nullptr), actCue(nullptr), readyCue(nullptr), promptImage(nullptr), audioDevice(nullptr),
      sounds(nullptr), mainForm(nullptr), grid(nullptr), controlChain(nullptr), loaded(0), seatsArrived(0) {
    // Empty slots let Free and FindSeat run even when loading stopped before the seats and the
    // board were made.
    for (int i = 0; i < kSeats; ++i)
        lpUsers[i] = nullptr;
    for (int i = 0; i < kBoardCards; ++i)
        board[i] = nullptr;
}

// ---- loading

int PlayUI::Init(TOVEngine* hostEngine, SceneBase* newOwner) {
    AttachToHost(hostEngine, newOwner);
    if (!appData) return 0;
    const int step = appData->tableLoadStep;
    // One call does one step, and the order matters. Step 0 makes the engine from which the main
    // form, the prompt image and the grid's texts come; the listeners of step 4 and the seats of
    // step 5 must be there before step 7 sends the join.
    switch (step) {
    case 0:
        LoadEngine(hostEngine);
        break;
    case 1:
        OpenMainForm();
        break;
    case 2:
        LoadImages();
        break;
    case 3:
        BuildActionGrid();
        break;
    case 4:
        ConnectToTable();
        break;
    case 5:
        CreateSeats();
        break;
    case 6:
        CreateBoard();
        StartBot();
        break;
    case 7:
        StartServices(hostEngine);
        break;
    case 8:
        StartFadeIn(hostEngine);
        break;
    default:
        return 0;
    }
    // A step counts as done even when something in it failed to load, so loading goes on without
    // that part. The result is 1 after a step; the call after step 8 finds none left and returns
    // 0.
    appData->tableLoadStep = step + 1;
    return 1;
}

void PlayUI::LoadEngine(TOVEngine* hostEngine) {
    // A package that is missing or damaged leaves the engine empty; the table then runs without forms.
    if (CreateEngine(hostEngine, u"PlayUI.uwp") != 0 && engine)
        tovxTrace("table: PlayUI.uwp is missing or damaged; the table has no forms");
}

TOVANKImage* PlayUI::LoadCue(const char16_t* name) {
    TOVANKImage* cue = TOVANKImage::Create();
    // The load result is not looked at: a cue whose file fails is still returned, and null means
    // that no object could be made.
    if (cue) cue->LoadFmFile(appData->dataFolder + name);
    return cue;
}

void PlayUI::LoadImages() {
    tableImage = TOVRawImage::Create();
    if (tableImage) tableImage->LoadFmFile(appData->dataFolder + u"QC_PlayUI.IMG");
    TOVImgManager** packs[] = {&cardImages, &smallPics, &chipImages};
    const char* names[] = {"Cards_All.RPK", "SmallPic.RPK", "Chip.RPK"};
    // Entry i of both arrays belongs together: the member to fill and the file it is filled from.
    for (int i = 0; i < 3; ++i) {
        *packs[i] = TOVImgManager::Create();
        // A pack that does not load stays empty: what it would draw is left out.
        if (*packs[i] && (*packs[i])->LoadFmFile(appData->dataFolder + TOVString::FromUtf8(names[i])) != 0)
            tovxTrace("table: %s is missing or damaged; its pictures are left out", names[i]);
    }
    // Comes after the loop because the art borrows its images from the card pack; a null pack
    // simply leaves it empty.
    cardArt.Load(cardImages);
    talkCue = LoadCue(u"PlayUI_Cue_POC.ark");
    // Borrowed from the engine, so Free clears this pointer without releasing it.
    promptImage = engine ? engine->GetImage(kPromptImageKey) : nullptr;
    readyCue = LoadCue(u"LobbyUI_Cue_Ok.ark");
    winCue = LoadCue(u"WonBroad.ark");
    actCue = LoadCue(u"Cue_User_Act.ark");
}

void PlayUI::BuildActionGrid() {
    grid = TOVGrid::Create(nullptr, canvas, kActionGridId, TOVPoint(5, 120), TOVPoint(67, 81), appData->fonts[0],
                           appData->fonts[2], appData->fonts[4], 0, 0, 0, 0);
    if (!grid) return;
    grid->AddObserver(this);
    grid->SetAlignType(51);
    grid->SetCustomLineHeight(27);
    // The chain and grid point to the same object. Free releases it through the chain and only
    // clears grid.
    controlChain = grid;
    grid->SetFocused(0);
    // The item's data is its place in the list: 0 check or call, 1 bet or raise, 2 fold.
    grid->Add(GetUiString(1), nullptr, nullptr, nullptr, (void*)0);
    grid->Add(GetUiString(3), nullptr, nullptr, nullptr, (void*)1);
    grid->Add(GetUiString(5), nullptr, nullptr, nullptr, (void*)2);
    grid->SetItemIndex(0);
    grid->SetShown(0);
    grid->SetDrawObserver(this);
    grid->SetSpeedEnable();
}

void PlayUI::ConnectToTable() {
    GameConnection* c = appData->connection;
    if (!c) return;
    // Both channels have their listener before the join goes out in StartServices, so no reply to
    // it can come too early.
    Listen(c, kRoomChannel, this);
    Listen(c, kTableChannel, this);
    c->SetStatusObserver(this);
}

void PlayUI::CreateSeats() {
    TableMessageListener* listener = this;
    // The index is the display seat: 0 is the local user, the others get bot records. A record
    // that cannot be made leaves its slot null, which code walking the seats has to test.
    lpUsers[0] = LocalTableUser::Create(listener, appData->fonts[0], appData);
    for (int d = 1; d < kSeats; ++d)
        lpUsers[d] = BotTableUser::Create(listener, appData->fonts[0], appData);
    for (int d = 0; d < kSeats; ++d)
        if (!lpUsers[d]) tovxTrace("table: seat record %d could not be made", d);
}

void PlayUI::CreateBoard() {
    for (int i = 0; i < kBoardCards; ++i)
        board[i] = Card::Create();
}

void PlayUI::StartServices(TOVEngine* hostEngine) {
    AudioDevice* audio = hostEngine ? hostEngine->GetAudioDevice() : nullptr;
    pocService = hostEngine ? static_cast<PocService*>(hostEngine->Query(HostTypeId(2, 9))) : nullptr;
    GameConnection* c = appData->connection;
    if (pocService) {
        pocService->Init(audio, c, 40000, 1, 1);
        pocService->SetObserver(this);
        pocService->SetEnabled(1);
        // Talk is active only when the host has the service and the user's setting is on; without
        // the service the setting itself is switched off below.
        pocActive = appData->poc ? 1 : 0;
    } else {
        appData->poc = 0;
        if (c) {
            c->SetStatusObserver(this);
            // Without the service its channel still gets a listener, whose messages are dropped.
            Listen(c, kNoPocChannel, this);
            // Remembered so that Free unregisters this channel only if it was registered here.
            registeredNoPoc = 1;
        }
    }
    audioDevice = audio;
    if (audioDevice) {
        sounds = TOVAudioManager::Create();
        if (sounds) sounds->LoadFmFile(appData->dataFolder + u"Sounds.SNL");
    }
    // Set even without audio or a connection, since Tick runs the hand only from here on.
    loaded = 1;
    if (c) {
        ByteStream join;
        join.WriteInt(1);
        SendTable(kTableJoin, join);
        SendEmpty(kTableReady);
    }
}

void PlayUI::StartFadeIn(TOVEngine* hostEngine) {
    topBarRamp.StartDown(500);
    topBarBusy = 1;
    // Stepped and placed at once, so the bar already has a position from its ramp before the first
    // Tick.
    topBarRamp.Step();
    topBarY = topBarRamp.Ease(-5, -80);
    if (hostEngine) hostEngine->Query(HostTypeId(32575, 259)); // asked at every table start; unused
    BeginFadeIn(kFadeInMs);
}

// ---- frames

void PlayUI::StepEveryTick() {
    ExpireTalkMarkers();
}

void PlayUI::StepShown(int tick) {
    if (seatsArrived) {
        // Cleared before the owner is called, so one arrival is reported once even if that call
        // leads back here.
        seatsArrived = 0;
        if (owner) owner->HandleMsg(SceneDone, SceneGoOn);
    }
    // After a lost connection Tick no longer runs: slides, waiting messages and countdown all
    // stand still.
    if (appData && !appData->disconnected) Tick(tick);
}

void PlayUI::Tick(int tick) {
    (void)tick;
    actionRamp.Step();
    if (topBarRamp.Step()) topBarBusy = 0;
    // The end of the slide is known only from this result, so it is handed straight on to the
    // prompt's own step.
    const int promptEnded = promptRamp.Step();
    StepPromptSlide(promptEnded);
    // Positions are computed after the ramps have moved, so they belong to this tick and not to
    // the last one.
    topBarY = topBarRamp.Ease(-5, -80);
    gridX = actionRamp.Ease(-50, 5);
    // The grid's corner lies 2 left of gridX: at 3 when gridX is 5, at -52 when it is -50.
    if (grid) grid->SetPos(TOVPoint(gridX - 2, 122));
    ApplyPending(); // at most one table message per tick
    // While loading, the slides and waiting messages above still run; bubbles, bot, hand,
    // countdown and talk service wait.
    if (!loaded) return;
    StepChatBubbles();
    StepBot();
    StepHand();
    StepCountdown();
    if (pocService) pocService->Poll();
}

int PlayUI::OnConnectionStatus(int status, int, int) {
    if (status != (int)kConnectionLost || !appData) return 0;
    appData->disconnected = 1;
    OpenDisconnected();
    return 0;
}

// ---- forms

DUVUCForm* PlayUI::CreateForm(DUVUWSFrame* frame) {
    // The main form gets its table pointer here; other frame types are left to CreateTableForm.
    if (!frame) return nullptr;
    switch (frame->GetTypeId()) {
    case kMainType: {
        TableMainForm* form = TableMainForm::Create(engine, frame);
        if (form) form->table = this;
        return form;
    }
    default:
        return CreateTableForm(frame);
    }
}

// Creates and shows the form of one frame, or returns null without an engine, a frame of the
// expected type or a form. The result is borrowed: this method's reference is released before it
// returns, so the pointer must not be used once the form has closed. Any form but the main one
// also slides the main form's soft keys out.
DUVUCForm* PlayUI::OpenForm(int frameIndex, int typeId, int showMs) {
    DUVUWSFrame* frame = engine ? engine->GetFrame(frameIndex) : nullptr;
    // A frame of another type would give a form of another class than the opener sets up.
    if (!frame || frame->GetTypeId() != typeId) return nullptr;
    DUVUCForm* form = engine->CreateNodeByFrame(frame, nullptr);
    if (!form) return nullptr;
    form->ShowForm(showMs, nullptr);
    form->Release(); // the engine keeps it until it closes
    if (frameIndex != kMainFrame) SlideOutSoftKeys();
    return form;
}

void PlayUI::OpenMainForm() {
    // The cast relies on OpenForm checking the frame type, for which CreateForm makes a
    // TableMainForm. The pointer is null when the package did not load.
    mainForm = static_cast<TableMainForm*>(OpenForm(kMainFrame, kMainType, kMainShowMs));
}

void PlayUI::OpenDisconnected() {
    DUVUCForm* form = OpenForm(kDisconnectedFrame, kDisconnectedType, kDisconnectedShowMs);
    if (form) static_cast<TableDisconnectedForm*>(form)->table = this;
}

void PlayUI::CloseMainForm() {
    // Forgotten at once: the engine frees the form once it is out, and nothing may reach it after.
    TableMainForm* form = mainForm;
    mainForm = nullptr;
    if (form) form->CloseForm(kMainCloseMs);
}

void PlayUI::SlideOutSoftKeys() {
    SlideSoftKeys(mainForm, 0);
}

void PlayUI::SlideInSoftKeys() {
    SlideSoftKeys(mainForm, 1);
}

// ---- release

void PlayUI::Free() {
    FadeScene::Free();
    // Releases the grid through the chain, so grid is only cleared below; releasing it there as
    // well would free it twice.
    if (controlChain) controlChain->ReleaseAll(); // the action grid
    controlChain = nullptr;
    grid = nullptr;
    for (TableUser*& u : lpUsers)
        DropAndClear(u);
    for (Card*& card : board)
        DropAndClear(card);
    GameConnection* c = appData ? appData->connection : nullptr;
    // Another object may have become the status observer since, and its registration must stay.
    if (c && c->GetStatusObserver() == this) c->SetStatusObserver(nullptr);
    if (c && registeredNoPoc) c->Unregister(kNoPocChannel);
    registeredNoPoc = 0;
    gate.Clear();
    DropAndClear(tableImage);
    DropAndClear(smallPics);
    DropAndClear(readyCue);
    DropAndClear(cardImages);
    DropAndClear(chipImages);
    // Detached before the release, because the service may live on with the host and would
    // otherwise call a scene that is gone.
    if (pocService) pocService->SetObserver(nullptr);
    DropAndClear(pocService);
    DropAndClear(sounds);
    DropAndClear(winCue);
    DropAndClear(actCue);
    // The forms go with the engine; the main form's pointer is dropped first so no form's Free reaches it.
    mainForm = nullptr;
    ReleaseEngine();
    DropAndClear(talkCue);
    cardArt.Load(nullptr); // its images went with the pack
    promptImage = nullptr;
}

// ---- small helpers

int PlayUI::FindSeat(const UserKey& key) {
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        // Needs a seated record as well as an equal key, so a record that still holds a key but is
        // not seated is passed over. An empty key finds nobody.
        if (u && u->key.word0 != 0 && u->seated && u->key == key) return d;
    }
    return -1;
}

int PlayUI::IsOwnKey(const UserKey& key) const {
    // Two empty keys would compare equal, so an empty one is ruled out before the comparison.
    return appData && key.word0 != 0 && key == appData->ownKey;
}

TOVString PlayUI::GetUiString(int number) {
    return engine ? engine->GetString(number) : TOVString();
}

TOVImage* PlayUI::SmallPic(int index) {
    return smallPics ? smallPics->GetImage(index) : nullptr;
}

void PlayUI::PlaySound(int index) {
    // The sound setting is read at each call, so a change takes effect with the next sound. A
    // missing device or sound pack just means silence.
    if (!appData || !appData->sound || !audioDevice || !sounds) return;
    if (TOVSound* s = sounds->GetSound(index)) audioDevice->PlaySound(s, 0);
}

void PlayUI::SendTable(unsigned int code, const ByteStream& payload) {
    GameConnection* c = appData ? appData->connection : nullptr;
    // An empty payload goes out as a null pointer with length 0. Without a connection the message
    // is dropped and the caller is not told.
    if (c) c->Send(code, payload.GetLength() ? payload.GetData() : nullptr, payload.GetLength());
}

void PlayUI::SendEmpty(unsigned int code) {
    SendTable(code, ByteStream());
}
