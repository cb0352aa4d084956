/*
 * Builds, restarts and tears down the lobby scene and draws its overlay. Init loads what outlives
 * a room (resources, layout, engine, sounds); StartRoom then adds what belongs to one room: the
 * main form, the two grids, the popup and the login. EndRoom takes the grids, log and popup away
 * again, both for Free and for RestartRoom, which carries the tables grid over into the next room.
 * The grids hang in one control chain, users first, and releasing that chain releases both. While
 * the scene is shown, StepShown does the work of each tick and Draw paints the arrows, log and
 * popup.
 */
#include "lobbyui.h"

#include <new>

#include "appdata.h"
#include "bytestream.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "friendsstore.h"
#include "lobbyinfopopup.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovaudiomanager.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovimage.h"
#include "tovosutil.h"
#include "userlistgrid.h"

namespace {

TOVPoint GridPlace(int x, int y) {
    return TOVPoint(LobbyLayout::Place(x), LobbyLayout::Place(y));
}

enum { kFadeInMs = 1000, kFadeOutMs = 500 };

// Images of the list arrows by list, focus and whether the list can scroll that way.
struct ArrowKeys {
    unsigned int upBg, downBg;
};
const unsigned int kUpArrowFocused = 0x08072A75u, kUpArrowUnfocused = 0xAC168924u, kUpArrowOff = 0x61B59977u;
const unsigned int kDownArrowFocused = 0x2222FE87u, kDownArrowUnfocused = 0xDE05B09Eu,
                   kDownArrowOff = 0xE7D06754u;

// Only the backgrounds differ between the two lists; the arrows drawn over them use the same image
// keys for both.
ArrowKeys ArrowBackgrounds(int tablesList, int focused) {
    if (tablesList)
        return focused ? ArrowKeys{0xB06A9DF3u, 0x7AFBAEF3u} : ArrowKeys{0x75332605u, 0x1A0F4DF5u};
    return focused ? ArrowKeys{0xCB9AAE05u, 0xB2788AEFu} : ArrowKeys{0x72A61687u, 0x7278F2F2u};
}

} // namespace

LobbyUI* LobbyUI::Create(AppData* appData) {
    return new (std::nothrow) LobbyUI(appData);
}

LobbyUI::LobbyUI(AppData* appData_)
    : PackageScene(appData_, kFadeOutMs), botSeed(0), botCountdown(0), layout(nullptr), sounds(nullptr),
      audioDevice(nullptr), tablesGrid(nullptr), usersGrid(nullptr), controlChain(nullptr), ownUser(nullptr),
      roomReady(0), roomUserCount(0), infoLast(-1), infoScrollTimer(0), infoPending(0), menuMode(0),
      mainForm(nullptr), exchangeForm(nullptr), infoPopup(nullptr), popupTimer(0) {}

// ---- life cycle

int LobbyUI::Init(TOVEngine* hostEngine, SceneBase* newOwner) {
    AttachToHost(hostEngine, newOwner);
    // Without application data nothing is built, yet the result is still 0; the layout, grids and
    // forms stay NULL, which is why later methods test for them.
    if (!appData) return 0;

    appData->LoadLobbyResources();

    layout = LobbyLayout::Create(appData);
    LoadLayout(); // the main form's InitForm reads the layout

    // The engine has to exist before StartRoom, because both grids are given it when they are
    // created.
    CreateEngine(hostEngine, u"LobbyUI.UWP");
    StartRoom();

    audioDevice = hostEngine ? hostEngine->GetAudioDevice() : nullptr;
    if (audioDevice) {
        // Sounds are loaded only when there is a device to play them, so PlaySound needs both
        // pointers.
        sounds = TOVAudioManager::Create();
        if (sounds) sounds->LoadFmFile(appData->dataFolder + u"LSounds.SNL");
        audioDevice->SetVolume(appData->soundVol);
    }
    // Every lobby start makes this query because the host expects it; the answer carries nothing we use.
    if (hostEngine) hostEngine->Query(kHostLobbyInitQuery);

    BeginFadeIn(kFadeInMs);
    return 0;
}

// Both callers have made sure of appData, which is used here and in the helpers without a test.
// The users grid is made before the tables grid because it becomes the head of the control chain.
void LobbyUI::StartRoom(TableListGrid* keptTables) {
    OpenMainForm();

    CreateUsersGrid();
    CreateTablesGrid(keptTables);

    menuMode = 6;
    botSeed = TOVOSUtil::GetTimer();
    infoPopup = LobbyInfoPopup::Create(this);

    ConnectToRoom();

    if (layout) {
        const LobbyLayout::InfoArea& a = layout->infoArea;
        const int x = LobbyLayout::Place(a.x), y = LobbyLayout::Place(a.y);
        // rectX and rectY are a width and a height, not a corner: if Place gives 40 for a.x and
        // 300 for a.rectX, the right edge is 340.
        infoRect = TOVRect(x, y, x + LobbyLayout::Place(a.rectX), y + LobbyLayout::Place(a.rectY));
    }
    targetKey = UserKey(-1, -1);
    if (appData->friendsStore) appData->friendsStore->ListKeys(friendKeys);
    appData->LoadFriends();
}

void LobbyUI::EndRoom() {
    if (controlChain) controlChain->ReleaseAll(); // both grids with their rows
    infoLog.RemoveAll();
    friendKeys.RemoveAll();
    controlChain = nullptr;
    usersGrid = nullptr;
    tablesGrid = nullptr;
    // This is the lobby's own reference from CreateUsersGrid, separate from the one the row held,
    // so releasing the chain does not cover it.
    DropAndClear(ownUser);
    if (infoPopup) infoPopup->Destroy();
    infoPopup = nullptr;
}

int LobbyUI::RestartRoom() {
    if (!appData || state == kConstructed) return -1;
    // The tables list has the same rows in every room: they are emptied here, where releasing the grid
    // would have unseated everybody, and the grid goes on into the new room.
    TableListGrid* tables = tablesGrid;
    // The extra reference keeps the grid alive when EndRoom releases the chain. StartRoom passes
    // it on to CreateTablesGrid, which either uses the grid again or drops it.
    Hold(tables);
    if (tables) tables->ResetTables();
    EndRoom();
    mainForm = nullptr;
    exchangeForm = nullptr;
    if (engine) {
        engine->CloseAllForms();
        engine->SetLanguage(appData->language);
    }
    exitCode = SceneGoOn;
    botCountdown = 0;
    roomReady = 0;
    roomUserCount = 0;
    for (RankRow& r : rankRows)
        r = RankRow();
    infoLast = -1;
    infoScrollTimer = 0;
    infoPending = 0;
    presetChatText = TOVString();
    popupTimer = 0;
    // No fade runs on a restart, so the fade fields are set by hand to those of a finished fade
    // in, and the state goes straight to kActive below.
    fadeMode = kIdle;
    fadeLevel = 256;
    endedDark = 0;
    finishedCode = -1;
    StartRoom(tables);
    state = kActive;
    return 0;
}

int LobbyUI::LoadLayout() {
    if (!layout) return 0;
    layout->ReadTableList();
    layout->ReadUserList();
    layout->ReadInfoArea();
    layout->ReadCommandMenu();
    layout->ReadSubMenu();
    layout->ReadPageArea();
    return 0;
}

void LobbyUI::CreateUsersGrid() {
    if (!layout) return;
    const LobbyLayout::UserList& l = layout->userList;
    TOVFont* font = appData->fonts[0];
    usersGrid = UserListGrid::Create(nullptr, canvas, kUsersGridId, GridPlace(l.x, l.y),
                                     GridPlace(l.rectX, l.rectY), font, font, font, engine, 0, 0, 0, 0);
    if (!usersGrid) return;
    usersGrid->AddObserver(this);
    usersGrid->SetAlignType(0x31); // left, centred upright
    usersGrid->SetCustomLineHeight(LobbyLayout::Place(l.lineHeight));
    usersGrid->SetTextIndent(1);
    controlChain = usersGrid;
    usersGrid->appData = appData;
    usersGrid->SetFocused(0);
    usersGrid->SetDrawObserver(this);
    // Row 0 is the own user, entered with an empty name before the login is sent.
    usersGrid->AddUser(appData->ownKey.word0, appData->ownKey.word1, TOVString());
    usersGrid->SetItemIndex(0);
    usersGrid->SetColor(0xFFFF, 0xFFFF, 0xFFFF);
    ownUser = usersGrid->GetRowUser(0);
    if (ownUser) {
        // With a reference of its own the lobby can go on using ownUser even if the row leaves the
        // list.
        ownUser->AddRef();
        ownUser->ownMarker = 0;
    }
    usersGrid->previousRow = usersGrid->GetItemIndex();
}

void LobbyUI::CreateTablesGrid(TableListGrid* kept) {
    if (!layout) {
        // The caller has handed its reference over, so it must be dropped on this early way out
        // too.
        Drop(kept);
        return;
    }
    const LobbyLayout::TableList& l = layout->tableList;
    TOVFont* font = appData->fonts[0];
    // A kept grid is used again only if its row count, canvas, font and image source still match.
    // A grid of 30 rows with maxTable now 40 is dropped, and since that also clears kept, a new
    // grid is made below.
    if (kept && (kept->GetItemCount() != l.maxTable || kept->GetCanvas() != canvas ||
                 kept->GetFont(TOVGRIDFONT_NORMAL) != font || kept->imageSource != engine))
        DropAndClear(kept);
    tablesGrid = kept ? kept
                      : TableListGrid::Create(nullptr, canvas, kTablesGridId, GridPlace(l.x, l.y),
                                              GridPlace(l.rectX, l.rectY), font, font, font, engine,
                                              LobbyLayout::Place(l.row), 0, 0, 0);
    if (!tablesGrid) return;
    tablesGrid->AddObserver(this);
    tablesGrid->SetAlignType(0x33); // centred both ways
    tablesGrid->SetCustomLineHeight(LobbyLayout::Place(l.lineHeight));
    tablesGrid->SetTextIndent(0);
    if (controlChain) {
        controlChain->AddNext(tablesGrid); // the chain owns it from now on
    } else {
        // Without a users grid the tables grid is the whole chain, so EndRoom still releases it.
        controlChain = tablesGrid;
    }
    tablesGrid->SetFocused(1); // the tables list starts with the focus
    tablesGrid->seatSelectMode = 0;
    tablesGrid->SetDrawObserver(this);
    tablesGrid->SetSeatLayout(l.offset1X, l.offset1Y, l.offset2X, l.offset2Y);
    // A kept grid already has its rows, so the loop starts at its end and adds none. A new grid
    // with maxTable 40 gets the tables 0 to 39, each id equal to its row.
    for (int i = kept ? l.maxTable : 0; i < l.maxTable; ++i)
        tablesGrid->AddTable(i, TOVString());
    tablesGrid->SetItemIndex(0);
    tablesGrid->SetColor(0xFFFF, 0xFFFF, 0xFFFF);
    tablesGrid->previousRow = tablesGrid->GetItemIndex();
}

void LobbyUI::ConnectToRoom() {
    GameConnection* c = appData->connection;
    if (!c) return;
    // The observer and listeners are in place before the login goes out, so they are there when
    // the replies arrive.
    c->SetStatusObserver(this);
    Listen(c, kRoomChannel, this);
    Listen(c, kTableChannel, this); // table messages reach us too and are ignored
    ByteStream s;
    WriteRoomLogin(s, appData->dataVersion, appData->language);
    SendRoomMessage(c, RoomLogin, s);
    SendEmpty(PagesRequest);
    SendEmpty(BalanceRequest);
}

// No payload, so no buffer to make.
void LobbyUI::SendEmpty(unsigned int code) {
    GameConnection* c = appData ? appData->connection : nullptr;
    if (c) c->Send(code, nullptr, 0);
}

void LobbyUI::Free() {
    FadeScene::Free();
    GameConnection* c = appData ? appData->connection : nullptr;
    // Another scene may already have registered itself as observer; only the lobby's own
    // registration is taken back.
    if (c && c->GetStatusObserver() == this) c->SetStatusObserver(nullptr);
    // The listeners stay registered: the next scene replaces them before anything polls again.
    EndRoom();
    if (layout) layout->Destroy();
    layout = nullptr;
    DropAndClear(sounds);
    // The forms go with the engine; nothing may reach them through these afterwards.
    mainForm = nullptr;
    exchangeForm = nullptr;
    // The engine goes last, after the grids that were given it as their image source.
    ReleaseEngine();
}

// ---- frames

// The room messages of the tick are applied in the package scene's poll, before this.
void LobbyUI::StepShown(int tick) {
    (void)tick;
    TrackSelection();
    ScrollInfoLog();
    // The auto-pilot waits until the room is ready and both lists exist.
    if (appData && appData->botMode && roomReady && tablesGrid && usersGrid) BotStep();
}

// ---- drawing

void LobbyUI::Draw() {
    if (!canvas) return;
    DrawListArrows(tablesGrid, 1);
    DrawListArrows(usersGrid, 0);
    if (appData && appData->botMode && ownUser && appData->fonts[0]) {
        canvas->SetFont(appData->fonts[0]);
        canvas->DrawText(TOVString((unsigned int)ownUser->key.word0, 1), 10, 10);
    }
    DrawInfoLog();
    // The popup is drawn last so that it lies over the log and the arrows.
    if (infoPopup) infoPopup->Draw(canvas);
}

void LobbyUI::DrawListArrows(TOVGrid* grid, int tablesList) {
    if (!grid || !layout) return;
    const LobbyLayout::Arrows& a = tablesList ? layout->tableList.arrows : layout->userList.arrows;
    const int focused = grid->IsFocused();
    const ArrowKeys bg = ArrowBackgrounds(tablesList, focused);
    // Whether the list can scroll that way is decided first: if it cannot, the "off" arrow is
    // shown with or without the focus.
    const unsigned int up =
        grid->CanScorllUp() ? (focused ? kUpArrowFocused : kUpArrowUnfocused) : kUpArrowOff;
    const unsigned int down =
        grid->CanScorllDown() ? (focused ? kDownArrowFocused : kDownArrowUnfocused) : kDownArrowOff;
    // The order matters: both backgrounds come before the arrows, which would otherwise be
    // covered.
    const struct {
        unsigned int key;
        int x, y;
    } pieces[] = {{bg.upBg, a.upBgX, a.upBgY},
                  {bg.downBg, a.downBgX, a.downBgY},
                  {up, a.upX, a.upY},
                  {down, a.downX, a.downY}};
    for (const auto& p : pieces) {
        TOVImage* img = GetImage(p.key);
        // A missing image leaves out just its own piece; the others are still drawn.
        if (img) img->Draw(canvas, p.x, p.y, 0, nullptr);
    }
}

void LobbyUI::PlaySound(int index) {
    if (!audioDevice || !sounds) return;
    TOVSound* s = sounds->GetSound(index);
    if (s) audioDevice->PlaySound(s, 0);
}

// ---- lookups

RoomTable* LobbyUI::GetTable(int t) {
    return tablesGrid ? tablesGrid->GetTable(t) : nullptr;
}

int LobbyUI::IsSeatSelectMode() {
    return tablesGrid && tablesGrid->seatSelectMode;
}

RoomUser* LobbyUI::GetListedUser(const UserKey& key) {
    return usersGrid ? usersGrid->GetUser(key.word0, key.word1) : nullptr;
}

DUVUCScrollBar* LobbyUI::GetBar(int nodeId) {
    // The bars belong to the main form, whose pointer is cleared by Free and during a restart, so
    // callers must expect NULL.
    if (!mainForm) return nullptr;
    switch (nodeId) {
    case kTablesBarNode:
        return mainForm->tablesBar;
    case kUsersBarNode:
        return mainForm->usersBar;
    case kInfoBarNode:
        return mainForm->infoBar;
    default:
        return nullptr;
    }
}

TOVImage* LobbyUI::GetImage(unsigned int key) {
    return engine ? engine->GetImage(key) : nullptr;
}

TOVString LobbyUI::GetUiString(int number) {
    return engine ? engine->GetString(number) : TOVString();
}
