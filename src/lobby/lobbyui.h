#pragma once
#include "bytestream.h"
#include "gameconnection.h"
#include "infoline.h"
#include "lobbychatinputform.h"
#include "lobbydisconnectedform.h"
#include "lobbyinfopopup.h"
#include "lobbymainform.h"
#include "exchangeform.h"
#include "lobbymenuform.h"
#include "lobbypageforms.h"
#include "lobbysettingsform.h"
#include "packagescene.h"
#include "seatselectform.h"
#include "tovcontrol.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "userkey.h"

class AppData;
class AudioDevice;
class DUVUCForm;
class DUVUCScrollBar;
class DUVUWSEngine;
class DUVUWSFrame;
class LobbyLayout;
class RoomTable;
class RoomUser;
class TableListGrid;
class TOVAudioManager;
class TOVGrid;
class TOVImage;
class UserListGrid;

// The lobby scene: the room client between the logo and the table. It loads the lobby's UI package, keeps
// the tables and users of the room in two list grids, logs in, applies what the server sends on the room
// channel, keeps the information log and the info popup, and hands over to the table when the own user's
// game starts (exit code 1) or ends the application when the room is left (exit code 4).
//
// Each form and the popup reach the lobby through their own narrow Lobby interface, with only what they read
// and ask; the plain pointers handed out stay valid for the lobby's life (the grids and the layout exist
// from Init to Free).
class LobbyUI : public PackageScene,
                public TOVCtrlObserver,
                public ConnectionStatusObserver,
                public ConnectionListener,
                public TOVGridDrawObserver,
                public LobbyMainForm::Lobby,
                public LobbyMenuForm::Lobby,
                public SeatSelectForm::Lobby,
                public LobbyChatInputForm::Lobby,
                public LobbyDisconnectedForm::Lobby,
                public LobbyInfoPopup::Lobby,
                public AboutForm::Lobby,
                public LobbyRankHelpPageForm::Lobby,
                public ExchangeForm::Lobby,
                public ExchangeResultForm::Lobby,
                public LobbySettingsForm::Lobby {
public:
    // LobbyState: kConstructed, then the phases of every package scene, with kActive while shown
    enum { kConstructed = 0, kActive = kShown };
    enum { kTablesGridId = 0x105, kUsersGridId = 0x106 };
    enum { kRoomChannel = 14, kTableChannel = 0 };
    enum { kSoundFocus = 0, kSoundForm = 1, kSoundSeat = 2 };
    enum { kPopupShown = LobbyInfoPopup::kShownAt, kScrollSteps = 50 };
    enum { kRankRows = 15 };
    enum { kMainFormType = 1001, kExchangeFormType = 6001, kExchangeSubmitNode = 6002 };
    enum { kTablesBarNode = 1010, kUsersBarNode = 1011, kInfoBarNode = 1012 };

    struct RankRow {
        // Kept escaped for page markup: the rank page puts it into its page as it stands.
        TOVString name;
        TOVString score;
    };

    static LobbyUI* Create(AppData* appData);

    // SceneBase
    void Free() override;
    int Init(TOVEngine* engine, SceneBase* owner) override;

    // The grids' notifications: code 0 the selection changed, 1 an item was chosen.
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long gridId, unsigned long code) override;
    int OnConnectionStatus(int status, int, int) override;
    // Room messages; 1 asks the connection to offer the message again later (while fading).
    int OnConnectionMessage(int code, const void* data, int length) override;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override;
    // Draws the selection halo under the selected item of the focused list and anchors the popup there.
    int OnDrawItem(int gridId, int phase, TOVRect* cell, int index) override;
    // Commands of the lobby's forms, menus and soft keys (event 1: activated).
    int OnCommand(int commandId, int event, int param) override;

    // ---- what the forms and the popup read and ask (their Lobby interfaces)
    // Key and pointer messages for the lists, only while active: focus moves, the popup's press, the grids.
    int HandleInput(unsigned long msg, unsigned long param) override;
    // The lobby's drawing over the main form: list arrows, the bot-mode key, the log, the popup.
    void Draw() override;
    AppData* GetAppData() override { return appData; }
    LobbyLayout* GetLayout() override { return layout; }
    TOVControl* GetControlChain() override { return controlChain; }
    TableListGrid* GetTablesGrid() override { return tablesGrid; }
    UserListGrid* GetUsersGrid() override { return usersGrid; }
    RoomUser* GetOwnUser() override { return ownUser; }
    int GetRoomUserCount() override { return roomUserCount; }
    DUVUWSEngine* GetUiEngine() override { return engine; }
    int GetPopupTimer() override { return popupTimer; }
    void HidePopup() override { popupTimer = 0; }
    int GetInfoLineCount() override { return infoLog.GetSize(); }
    void SetInfoLast(int line) override { infoLast = line; }
    RoomUser* GetMenuTarget() override { return GetListedUser(targetKey); }
    const TOVStrings& GetFriendKeys() override { return friendKeys; }
    int IsSeatSelectMode() override;
    void PlayFocusSound() override { PlaySound(kSoundFocus); }
    void LeaveAfterConnectionLoss() override;
    // The main form's soft keys 1002 and 1003 slide out while another form is open; nothing without it.
    void SlideOutSoftKeys();
    void SlideInSoftKeys() override;
    // A typed chat line of a kind to the room, cut to its first kChatTextMax units.
    int SendChat(int kind, const TOVString& text) override;
    // Seating, asked of the server; the records change when it answers.
    int JoinTable(RoomUser* user, int row, int seat) override;
    int LeaveTable(RoomUser* user);
    // The table whose id is t (its row), NULL when t is not a row.
    RoomTable* GetTable(int t) override;
    // The package's text of that number; empty when missing.
    TOVString GetUiString(int number) override;
    const TOVString& GetRankName(int row) override { return rankRows[RankIndex(row)].name; }
    const TOVString& GetRankScore(int row) override { return rankRows[RankIndex(row)].score; }

    // ---- the room
    // The room starts over as in a new lobby that has faded in, with what was loaded kept (layout, package,
    // fonts, sounds) and the forms closed at once: a process that runs many rooms, as the stateful fuzz
    // target does, need not read and parse the files for each. -1 before Init.
    int RestartRoom();
    int LoadLayout();
    int OpenMainForm();
    // The information log: appends a line, wrapped to the log's width (every line takes at least one unit).
    int AddInfoLine(int kind, int param, TOVString text);
    int DrawInfoLog();
    // 1 when the own user blocked this key.
    int IsBlocked(int word0, int word1);
    // 1 when a seated user is blocked by the own user, else 2 when one blocks the own user, else 0.
    int CheckTableBlocks(RoomTable* table);

    // Page addresses from the server are used only in their plain form: a notice or user page address with
    // the hypertext transfer scheme; a server page path that, appended to serverUrl, stays on its host (no
    // scheme, port, user part, backslash, control character or leading "//", and a leading "/", "?" or "#"
    // unless serverUrl has a path of its own).
    static int IsSafePageAddress(const TOVString& address);
    static int IsSafeServerPagePath(const TOVString& path, const TOVString& serverUrl);

    // The user listed with this key, NULL when none.
    RoomUser* GetListedUser(const UserKey& key);
    // The main form's scroll bar of that node id, NULL when the form or the bar is missing.
    DUVUCScrollBar* GetBar(int nodeId);
    // The package's image of that key, NULL when the engine or the image is missing.
    TOVImage* GetImage(unsigned int key);

    // The command menu's mode from the focused list and its selection; kept when that list has no table
    // or user selected. With the users list focused the selected user becomes the target.
    int UpdateMenuMode();
    // Form openers. A frame the package lacks, or of another type, opens nothing.
    int OpenMenuForm();
    int OpenQuitConfirm();
    int OpenChipsNotice();
    int OpenDisconnected(int mode);
    int OpenSeatSelect();
    int OpenChatInput(int kind);
    int OpenAbout();
    int OpenSettings();
    void PlayVolumeCue() override;
    void SetVolume(int volume) override;
    // The exchange in mode 1 (buy chips) or 0 (sell them); the result form over it for a result code.
    int OpenExchange(int mode);
    int ShowExchangeResult(int code);
    void ExchangeFormClosed(ExchangeForm* form) override;
    void CloseExchangeForm() override;
    ExchangeForm* GetExchangeForm() const { return exchangeForm; }
    int OpenHelpPage();
    int OpenRankPage();
    int OpenUserPage();
    int OpenNoticePage();
    int OpenServerPage();
    // The open form of that type id, NULL when none is open.
    DUVUCNode* FindOpenForm(int typeId);

    // ---- the scene's state as the host runner, the rig and the tests read it
    int IsRoomReady() const { return roomReady; }
    LobbyMainForm* GetMainForm() const { return mainForm; }
    LobbyInfoPopup* GetInfoPopup() const { return infoPopup; }
    TOVAudioManager* GetSounds() const { return sounds; }
    const RankRow& GetRankRow(int i) const { return rankRows[i]; } // i in 0 .. kRankRows - 1
    int GetMenuMode() const { return menuMode; }
    void SetMenuMode(int mode) { menuMode = mode; }
    const UserKey& GetTargetKey() const { return targetKey; }
    const InfoLog& GetInfoLog() const { return infoLog; }
    const TOVRect& GetInfoRect() const { return infoRect; }
    int GetInfoLast() const { return infoLast; }
    int GetInfoScrollTimer() const { return infoScrollTimer; }
    int GetInfoPending() const { return infoPending; }
    int GetBotCountdown() const { return botCountdown; }
    void SetBotSeed(int seed) { botSeed = seed; }

    // ---- room auto-pilot (lobbyuibot.cpp)
    // A table with exactly users seated among the first range + 1 such rows (range at least 2); -2 when none.
    int PickBotTable(int users, int range);

protected:
    explicit LobbyUI(AppData* appData);
    ~LobbyUI() override {}

private:
    void CreateUsersGrid();
    // Takes over kept's reference: a tables grid of the last room, its tables already emptied, that is used
    // again when it still fits the layout.
    void CreateTablesGrid(TableListGrid* kept);
    void ConnectToRoom();
    // What a room adds to the loaded lobby: forms, lists, popup, the login; and what it leaves.
    void StartRoom(TableListGrid* keptTables = nullptr);
    void EndRoom();
    // Once per active tick: the selection, the log, the auto-pilot.
    void StepShown(int tick) override;
    void PlaySound(int index);
    // The selection and popup tracking, then the log's scrolling: once per active tick.
    void TrackSelection();
    void ScrollInfoLog();
    void DrawListArrows(TOVGrid* grid, int tablesList);
    // The focus to the tables list (1) or the users list (0); the popup starts counting again.
    void FocusList(int tables);

    // Appends one line that fits (the steps of AddInfoLine before the wrap).
    void AppendInfoLine(int kind, int param, TOVString text);

    // Room messages, one handler each; s holds exactly the payload.
    void ApplyRoomMessage(unsigned int code, ByteStream& s, const void* data, int length);
    void OnLoginReply(ByteStream& s);
    void OnJoinTableReply(ByteStream& s);
    void OnTablesSnapshot(ByteStream& s);
    void OnUsersList(ByteStream& s);
    void OnUserInfoList(ByteStream& s);
    void OnUserInfo(ByteStream& s);
    void OnRankList(ByteStream& s);
    void OnChatMessage(ByteStream& s);
    void OnBalanceUpdate(ByteStream& s);
    void OnExchangeResult(ByteStream& s);
    void OnBlockedBy(ByteStream& s);
    void OnUnblockedBy(ByteStream& s);
    void OnOwnRankValue(ByteStream& s);
    void OnPagesInfo(ByteStream& s);
    void OnUserEntered(ByteStream& s);
    void OnUserLeft(ByteStream& s);
    void OnUserSat(ByteStream& s);
    void OnUserStood(ByteStream& s);
    void OnGameStart(ByteStream& s);
    void OnTableKeys(ByteStream& s, int playing);
    void OnChipsUpdate(ByteStream& s);
    void OnServerPong(ByteStream& s);
    void OnPing(const void* data, int length);

    // The users scroll bar after the room's user count changed, with the bar at position.
    void UpdateUsersBar(int position);
    // A user information request with the keys of the users given; nothing without a connection.
    void RequestUserInfo(const UserKey* keys, int n);
    // The keys of the users of rows first .. last - 1 whose information is still needed (their flags are
    // cleared) when onlyNeeded is set, or of every one of them.
    void RequestRowsInfo(int first, int last, int onlyNeeded);
    void RequestTableInfo(RoomTable* table);
    void SortUsers();
    // The row label of a user: four spaces and the name cut to the list's width, or to the notice length.
    TOVString FittedListLabel(const TOVString& name);
    void SetUserLabel(RoomUser* user, const TOVString& label);
    void SendEmpty(unsigned int code);
    void OnUserPage(ByteStream& s);
    static int RankIndex(int row) { return row < 0 ? 0 : row >= kRankRows ? kRankRows - 1 : row; }
    // A server page form built and set up with an address (empty: the loading page stays), then shown.
    int OpenPageForm(const TOVString& address);
    int OpenRankHelp(int mode);

    // Input and commands (lobbyuiinput.cpp).
    void SetListFocus(int tables); // the focus flags only
    int TablesFocused();
    int UsersFocused();
    // A second choice of a table: leave it when the own user sits there, else sit down.
    void ChooseTable(RoomTable* table, int row);
    void ClickTable(); // a choice on the tables list's current selection
    // The form of a package frame when the frame has that type id; the caller owns one reference.
    DUVUCForm* BuildForm(int frameIndex, int typeId);
    int OpenSimpleForm(int frameIndex, int typeId, int showMs);
    void SendChatLine(int kind, int sub, const TOVString& text);
    void SendPreset(int kind, int sub);
    // The user the users list's commands act on: the one the menu was opened for; NULL once gone.
    RoomUser* CommandUser();
    void AddFriend();
    void SetUserBlocked(int block);
    void InviteFriend(int n);
    void GoToTargetTable();
    void LeaveRoom();

    // One decision of the auto-pilot per active tick, after the pause it set last.
    void BotStep();
    int BotDraw(int n); // the next draw of botSeed, 0..n-1

    // ---- scene state (the phase and the exit code are the package scene's)
    int botSeed;
    int botCountdown;

    // ---- services and files (the application's data and the UI engine are the package scene's)
    LobbyLayout* layout;
    TOVAudioManager* sounds;
    AudioDevice* audioDevice;

    // ---- room records: the two lists and what the server told of the room
    TableListGrid* tablesGrid;
    UserListGrid* usersGrid;
    TOVControl* controlChain; // the users grid with the tables grid linked after it
    RoomUser* ownUser;        // one reference of the lobby's own
    int roomReady;
    int roomUserCount;
    ByteStream infoRequest; // the user-information requests, written one after another into one buffer
    TOVStrings friendKeys;
    RankRow rankRows[kRankRows];

    // ---- information log
    InfoLog infoLog;
    TOVRect infoRect;
    int infoLast;
    int infoScrollTimer;
    int infoPending;
    TOVString spareInfoText; // the storage of the last line the log dropped, for the next notice line

    // ---- menu and command state
    int menuMode;
    UserKey targetKey;
    TOVString presetChatText;

    // ---- forms and the popup
    LobbyMainForm* mainForm;
    ExchangeForm* exchangeForm;
    LobbyInfoPopup* infoPopup;
    int popupTimer;
};
