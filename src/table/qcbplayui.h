#pragma once
#include "bytestream.h"
#include "cardart.h"
#include "chatlogform.h"
#include "gameconnection.h"
#include "packagescene.h"
#include "playagainform.h"
#include "playerinfoform.h"
#include "pocservice.h"
#include "ramptimer.h"
#include "tablechatinputform.h"
#include "tabledisconnectedform.h"
#include "tablemainform.h"
#include "tablemenuform.h"
#include "tablemessagegate.h"
#include "tablemessagelistener.h"
#include "tablerankpageform.h"
#include "tablesettingsform.h"
#include "tovcontrol.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "userkey.h"

class AppData;
class AudioDevice;
class Card;
class DUVUCForm;
class DUVUWSEngine;
class DUVUWSFrame;
class TableUser;
class TOVANKImage;
class TOVAudioManager;
class TOVGrid;
class TOVImage;
class TOVImgManager;
class TOVRawImage;

// The table scene: the client at one poker table for one stay. The loading scene builds it in nine steps,
// one per tick; then it applies the server's table messages one per tick, animates them, offers the own user
// the allowed actions within the countdown and draws the table between its main form's background and the
// form's keys. It ends with code 4 (left: a new lobby follows) or 5 (connection lost: the application ends).
//
// The scene's work is split by concern: life cycle and loading (qcbplayui.cpp), drawing (qcbplayuidraw.cpp),
// messages (qcbplayuimessages.cpp), animations (qcbplayuianim.cpp), commands and the action choice
// (qcbplayuicommands.cpp), the forms (qcbplayuiforms.cpp) and bot play (qcbplayuibot.cpp). Members are
// grouped the same way; each group is public so that the table's
// forms, through their narrow interfaces, and the tests can reach the state they show.
class PlayUI : public PackageScene,
               public TableMessageListener,
               public PocObserver,
               public TOVCtrlObserver,
               public ConnectionListener,
               public ConnectionStatusObserver,
               public TOVGridDrawObserver,
               public TableMainForm::Table,
               public TableMenuForm::Table,
               public ChatLogForm::Table,
               public TableChatInputForm::Table,
               public PlayAgainForm::Table,
               public TableRankPageForm::Table,
               public TableSettingsForm::Table,
               public TableDisconnectedForm::Table,
               public PlayerInfoForm::Table {
public:
    // kLoading, then the phases of every package scene, with kRunning while shown
    enum { kLoading = 0, kRunning = kShown };
    enum { kLoadSteps = 9, kSeats = 4, kBoardCards = 5 };
    enum { kRoomChannel = 14, kTableChannel = 0, kNoPocChannel = 15 };
    enum { kActionGridId = 262 };
    enum { kFadeInMs = 10, kFadeOutMs = 500 };
    // Frame indices of PlayUI.uwp and the type ids of their forms.
    enum {
        kMainFrame = 0,
        kMenuFrame = 1,
        kLeaveConfirmFrame = 2,
        kChatLogFrame = 3,
        kPlayerInfoFrame = 4,
        kRankPageFrame = 5,
        kPlayAgainFrame = 6,
        kSettingsFrame = 7,
        kHelpFrame = 8,
        kDisconnectedFrame = 9,
        kChatInputFrame = 10
    };
    enum {
        kMainType = 1001,
        kMenuType = 2001,
        kLeaveConfirmType = 3001,
        kChatLogType = 4001,
        kPlayerInfoType = 5001,
        kRankPageType = 6001,
        kPlayAgainType = 7001,
        kSettingsType = 8001,
        kHelpType = 9001,
        kDisconnectedType = 10001,
        kChatInputType = 11001
    };
    enum { kMainShowMs = 10, kMainCloseMs = 200, kDisconnectedShowMs = 150 };
    static const unsigned int kPromptImageKey = 0x95209b9au;

    // Sounds of "Sounds.SNL".
    enum { kSoundFold = 1, kSoundResult = 2, kSoundNewHand = 3, kSoundCountdown = 5, kSoundAction = 6,
           kSoundOwnTurn = 7, kSoundCard = 8 };

    static PlayUI* Create(AppData* appData);

    // SceneBase
    void Free() override;
    // One loading step per call: 1 while a step was done, 0 once all nine are.
    int Init(TOVEngine* engine, SceneBase* owner) override;

    // Observers
    int OnTableMessage(int code, const void* data, int length) override;
    int OnPocEvent(int type, int param) override;
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) override;
    // 1 asks the connection to offer the message again later.
    int OnConnectionMessage(int code, const void* data, int length) override;
    int OnConnectionStatus(int status, int, int) override;
    int OnCommand(int commandId, int event, int param) override;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override;
    int OnDrawItem(int gridId, int phase, TOVRect* itemRect, int index) override;

    // What the main form asks of the table.
    int OnTableKey(unsigned long msg, unsigned long param) override;
    void DrawTable() override;
    int IsPromptUp() override { return promptShown || promptAnswered; }
    TOVImage* GetPromptImage() override { return promptImage; }
    void OnMainFormGone() override { mainForm = nullptr; }

    // What the other forms ask of the table (qcbplayuiforms.cpp).
    int IsOwnTurn() override;
    int GetActionIndex() override;
    int HasCheckLabels() override { return checkLabels; }
    int GetSeat(int displaySeat, TableSeatView* out) override;
    int GetChatLineCount() override { return chatLog.GetSize(); }
    const TOVString& GetChatLine(int i) override; // an empty line outside the log
    AppData* GetAppData() override { return appData; }
    void SetVolume(int volume) override;
    void SwitchPushToTalk(int on) override;
    void EndTable(int exitCode) override;
    // The form of a frame's type id, set up with what it needs of the table; NULL for another type id.
    DUVUCForm* CreateTableForm(DUVUWSFrame* frame);

    // ---- life cycle and loading (qcbplayui.cpp)
    // The per-tick table work of the running scene.
    void Tick(int tick);
    // Fades out and ends with the code (4 left, 5 connection lost).
    using PackageScene::StartFadeOut;
    // The form of frame index when the frame has that type id, shown over ms; the soft keys slide out for
    // every form but the main one. NULL when the package lacks the frame. The engine owns the form.
    DUVUCForm* OpenForm(int frameIndex, int typeId, int showMs);
    void OpenMainForm();
    void OpenDisconnected();
    // Closes the main form (the table ends) and forgets it.
    void CloseMainForm();
    void SlideOutSoftKeys();
    void SlideInSoftKeys() override;
    // The display seat holding this key among the seated records; -1 when none.
    int FindSeat(const UserKey& key);
    // 1 when the key is the own user's (the key of the launch block, never a stranger in seat 0).
    int IsOwnKey(const UserKey& key) const;
    TOVString GetUiString(int number);
    TOVImage* SmallPic(int index);
    void PlaySound(int index) override;
    // A table message to the server; nothing without a connection.
    void SendTable(unsigned int code, const ByteStream& payload);
    void SendEmpty(unsigned int code);

    // ---- table messages (qcbplayuimessages.cpp); each reads its fields from s, which stands after the code
    void ApplyPending(); // the queued message, then the queue is empty
    int OwnServerSeat() const;
    // Display seat d shows server seat s of the last snapshot.
    void FillSeat(int d, int s);
    int UpdateLevels();
    void OnPlayerReady(ByteStream& s);
    void OnHandStart(ByteStream& s);
    void OnTableSeats(ByteStream& s);
    void OnShowdown(ByteStream& s);
    void OnHandOver(ByteStream& s);
    void OnChipCounts(ByteStream& s);
    void OnBlinds(ByteStream& s);
    void OnTurn(ByteStream& s, int facingBet);
    void OnTurnOpen(ByteStream& s);
    void OnRoundClosed(ByteStream& s);
    void OnNewStreet(ByteStream& s);
    void OnPlayerAction(ByteStream& s);
    void OnTableState(ByteStream& s);
    void OnDealerSet(ByteStream& s);
    void OnTableChat(ByteStream& s);
    void OnRanking(ByteStream& s);
    void OnHandResults(ByteStream& s);
    // Room-channel messages applied as they arrive.
    void OnPlayerLeft(ByteStream& s);
    void OnBlockedBy(ByteStream& s);
    void OnUnblockedBy(ByteStream& s);
    void OnPing(const void* data, int length);

    // ---- drawing (qcbplayuidraw.cpp)
    void DrawTopBar();
    void DrawPanel(int x, int y, int width, int height);
    int DrawCountdown();
    void DrawPocStatus();
    void DrawTalkMarkers();
    void DrawBoard();
    void DrawSeats();
    void DrawSeatText(TableUser* u, int x, int y);
    void DrawChipPiles();
    void DrawCard(Card* card, int x, int y);
    void DrawChatBubbles();
    void DrawBubble(int tail, int lines, int x, int y);
    // Leading units of text on a bubble's line: the first count whose width passes the bubble's width, less
    // one; at least one when atLeastOne is set.
    int BubbleSplit(const TOVString& text, int atLeastOne);
    int BubbleFits(const TOVString& text);
    // Talk markers older than a second go off.
    void ExpireTalkMarkers();
    void StepChatBubbles();
    int AddChatLine(TOVString line);
    int SendChat(const TOVString& text) override;

    // ---- the hand as the table messages change it (qcbplayuimessages.cpp)
    TableUser* SeatOf(const UserKey& key); // the record of the seat holding key; NULL when none does
    void ClearPiles(TableUser* u);
    // Pile 0 of the seat at its origin, taking kind unless kind < 0; then the piles that show bet.
    void PlacePileOrigin(int seat, int kind);
    void PlaceBetPiles(int seat, int bet);
    // The grid offered to the own user with the check/bet (checkPair) or call/raise labels, and the countdown.
    void OfferActionGrid(int checkPair, int dimRaise, int sound, int placeNow);
    void WithdrawActionGrid();
    void ShowBoardCard(int i, int code);
    void AddHiddenCards(TableUser* u); // two backs for an opponent's hole cards
    void SetHoleFace(TableUser* u, int index, int face);

    // ---- animations (qcbplayuianim.cpp)
    void PlaceActionGrid();
    void StartTopBar(int up, int ms);
    void StartPromptRamp();
    // Deal, bets to the pot, reveal, labels, pot flight and result sound, one step each per tick.
    void StepHand();
    int StepDeal();
    void DrawDealCard();
    void StartBetsToPot();
    int StepBetsToPot();
    int StepBoardReveal();
    int SplitChips(int value);
    void DrawPotStacks(int shiftLeft, int shiftUp);
    void DrawPotTowards(int seat);
    void DrawPotChips();
    TOVString WinnerText();
    TOVString CategoryText();
    void DrawWinBanner();
    void DrawResultsPanel();
    int CountHandPlayed();

    // ---- commands, the action choice and the after-hand prompt (qcbplayuicommands.cpp)
    int ActionOfItem(int item) const;
    void PerformSelected(); // the grid's selected item goes to the server
    void SendPreset(int kind);
    void StartCountdown();
    void StepCountdown();
    int IsAfterHand() const;
    void StepPromptSlide(int ended);
    void Confirm();
    void PlayAgainNow();
    void LeaveTable();
    // The form of that frame index, as the table's commands open it; NULL for a frame they do not open.
    DUVUCForm* OpenFrame(int frameIndex);
    void OpenMenu();
    void OpenHelp(); // its page loaded

    // ---- records
    TableUser* lpUsers[kSeats]; // by display seat; seat 0 shows the own user
    Card* board[kBoardCards];
    UserKey seatKeys[kSeats]; // the last seat snapshot, in server seat order
    TOVString seatNames[kSeats];
    int seatHandsPlayed[kSeats];
    TOVString seatAvatars[kSeats];
    UserKey actor;  // word0 0: nobody
    UserKey dealer; // word0 0: none yet

    // ---- hand state
    int phase;
    int pot;
    int amount;
    int potChips[3]; // counts of 100, 25 and 5 chips
    int boardShown;
    int winnerSeat;
    int handCategory;
    int splitPot;
    int countdown;
    int countdownLast;
    int gridShown;
    int checkLabels;
    int promptShown;
    int promptAnswered;
    int readySent;

    // ---- animations
    RampTimer actionRamp; // slides the action grid in
    RampTimer topBarRamp;
    RampTimer promptRamp; // the win banner and the after-hand prompt
    int topBarBusy;
    int topBarY;
    int gridX;
    int promptY;
    int promptStep;
    int dealRunning;
    int dealSteps;
    int dealCardX, dealCardY;
    int dealIndex;
    int dealPass;
    int dealLast;
    int betsToPotRunning;
    int betsToPotSteps;
    int betsToPotLast;
    int revealRunning;
    int revealSteps;
    int revealCardX, revealCardY;
    int revealLast;
    int potFlightSteps;
    int potFlightLast;
    int resultSoundDelay;

    // ---- bot play (qcbplayuibot.cpp)
    enum { kStayLimitMs = 300000, kBotPauseMin = 30, kBotPauseRange = 70, kBotLeavePause = 300 };
    // Loading step 6: the seed from the clock, the style, the first pause and, in bot mode, the stay limit.
    void StartBot();
    // In bot mode the stay limit counts again from now (a new hand, a showdown, a hand over).
    void RestartStayLimit();
    // One tick of bot play: the stay limit, the own turn, then the between-hands decisions.
    void StepBot();
    // The action grid's item (0 check or call, 1 bet or raise, 2 fold) the style plays with the known cards.
    int ChooseBotAction(int style);
    int BotDraw(int n); // the next draw of botSeed, 0..n-1
    int botCountdown;
    int botSeed;
    int stayStart;
    int botStyle;

    // ---- chat
    TOVFArray<TOVString> chatLog;
    TOVString noChatLine; // what a line outside the log reads as

    // ---- push-to-talk
    PocService* pocService; // owned; NULL when the host has none
    int pocActive;
    int talkCount;
    int registeredNoPoc; // channel 15 is ours

    // ---- images and sounds
    TOVRawImage* tableImage;
    TOVImgManager* cardImages;
    TOVImgManager* chipImages;
    TOVImgManager* smallPics;
    CardArt cardArt; // borrowed from cardImages
    TOVANKImage* talkCue;
    TOVANKImage* winCue;
    TOVANKImage* actCue;
    TOVANKImage* readyCue;
    TOVImage* promptImage; // the package's; not owned
    AudioDevice* audioDevice;
    TOVAudioManager* sounds;

    // ---- forms and controls
    using PackageScene::engine;
    TableMainForm* mainForm; // the engine's node tree owns it; NULL once it is gone
    TOVGrid* grid;           // owned through the control chain
    TOVControl* controlChain;

    // ---- scene
    using FadeScene::state;
    using PackageScene::appData;
    using PackageScene::exitCode;
    int loaded;
    int seatsArrived;
    TableMessageGate gate; // defers, queues the one table message Tick applies, or drops

protected:
    explicit PlayUI(AppData* appData);
    ~PlayUI() override {}

private:
    void StepEveryTick() override;
    void StepShown(int tick) override;
    // The nine loading steps.
    void LoadEngine(TOVEngine* hostEngine);
    void LoadImages();
    void BuildActionGrid();
    void ConnectToTable();
    void StartServices(TOVEngine* hostEngine);
    void CreateSeats();
    void CreateBoard();
    void StartFadeIn(TOVEngine* hostEngine);
    TOVANKImage* LoadCue(const char16_t* name);
};
