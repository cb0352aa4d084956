// Commands of the table's keys, menus and forms; the action choice, the decision countdown and the
// after-hand prompt with play again and leaving.
#include "qcbplayui.h"

#include "appdata.h"
#include "card.h"
#include "roomprotocol.h"
#include "tablehelppageform.h"
#include "tableprotocol.h"
#include "tableuser.h"
#include "tovgrid.h"
#include "tovkeys.h"
#include "tovosutil.h"

namespace {

// StartCountdown backdates its clock by one step, so 13 drops to 12 almost at once and the other
// twelve steps take about 30 seconds. The warning sounds on reaching 4, 3, 2, 1 and 0.
enum { kCountdownSteps = 13, kCountdownStepMs = 2500, kCountdownWarn = 5 };
enum { kConfirm = 257 };
enum { kEnterChar = 13 };

// Command ids of the table's forms.
enum {
    kCmdConfirm = 1002,
    kCmdLeaveConfirm = 1003,
    kCmdChatLog = 1004,
    kCmdPlayerInfo = 1005,
    kCmdCheck = 2004,
    kCmdCall = 2005,
    kCmdRaise = 2006,
    kCmdFold = 2007,
    kCmdTalk = 2008,
    kCmdMenuChatLog = 2010,
    kCmdMenuPlayerInfo = 2011,
    kCmdFriends = 2012,
    kCmdSettings = 2013,
    kCmdMenuLeave = 2014,
    kCmdBet = 2016,
    kCmdChatInput = 2017,
    kCmdPreset1 = 2018,
    kCmdPreset4 = 2021,
    kCmdHelp = 2030,
    kCmdLeave = 3002,
    kCmdStay = 3003,
    kCmdRankContinue = 6002,
    kCmdRankLeave = 6003,
    kCmdPlayAgain = 7002,
    kCmdPlayAgainLeave = 7003,
    kCmdHelpClose1 = 9004,
    kCmdHelpClose2 = 9005
};

// The forms the table's commands open: frame index, type id and the milliseconds of the slide-in.
struct FormOpener {
    int frameIndex, typeId, showMs;
};
// Each frame is paired with the type id on which CreateTableForm chooses the form to build, so a
// new form needs an entry here and a case there. OpenFrame returns nullptr for a frame that is not
// listed.
const FormOpener kOpeners[] = {{PlayUI::kMenuFrame, PlayUI::kMenuType, 300},
                               {PlayUI::kLeaveConfirmFrame, PlayUI::kLeaveConfirmType, 150},
                               {PlayUI::kChatLogFrame, PlayUI::kChatLogType, 300},
                               {PlayUI::kPlayerInfoFrame, PlayUI::kPlayerInfoType, 300},
                               {PlayUI::kPlayAgainFrame, PlayUI::kPlayAgainType, 600},
                               {PlayUI::kSettingsFrame, PlayUI::kSettingsType, 300},
                               {PlayUI::kHelpFrame, PlayUI::kHelpType, 300},
                               {PlayUI::kChatInputFrame, PlayUI::kChatInputType, 350}};

int Now() {
    return TOVOSUtil::GetTimer();
}

} // namespace

int PlayUI::OnTableKey(unsigned long msg, unsigned long param) {
    if (msg == CharInput && param == kEnterChar) OpenFrame(kChatInputFrame);
    // The key still reaches the grid, which acts only while it is offered.
    if (controlChain) controlChain->HandleMsg(msg, param);
    return 0;
}

// The confirm acts whatever param is: StepBot passes 0 and OnCommand passes 1. A grid message
// needs a nonzero param to send the action, and with 0 it changes nothing.
int PlayUI::HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) {
    (void)ctrl;
    if (msg == kConfirm)
        Confirm();
    else if (msg == kActionGridId && param != 0)
        PerformSelected();
    return 0;
}

int PlayUI::OnCommand(int commandId, int event, int param) {
    (void)param;
    // Commands that test this act on event 1 alone; the menu's own commands below, such as chat
    // log, settings and the presets, act on whatever event arrives.
    const int activated = event == 1;
    switch (commandId) {
    case kCmdConfirm:
        if (activated) HandleCtrlMsg(nullptr, kConfirm, 1);
        break;
    case kCmdLeaveConfirm:
    case kCmdRankLeave:
        if (activated) OpenFrame(kLeaveConfirmFrame);
        break;
    case kCmdChatLog:
        if (activated) OpenFrame(kChatLogFrame);
        break;
    case kCmdPlayerInfo:
        if (activated) OpenFrame(kPlayerInfoFrame);
        break;
    case kCmdCheck:
    case kCmdCall:
    case kCmdRaise:
    case kCmdFold:
    case kCmdBet:
        // The menu offers the item the grid has selected.
        SlideInSoftKeys();
        // PerformSelected sets countdown to 0, so choosing again before a new countdown starts
        // sends nothing more.
        if (countdown != 0) HandleCtrlMsg(nullptr, kActionGridId, 1);
        break;
    case kCmdTalk:
        SlideInSoftKeys();
        if (appData) appData->poc = 1;
        if (pocService && pocService->GetState() == PocService::kStateIdle) pocService->Request(0, 0);
        break;
    case kCmdMenuChatLog:
        OpenFrame(kChatLogFrame);
        break;
    case kCmdMenuPlayerInfo:
        OpenFrame(kPlayerInfoFrame);
        break;
    case kCmdFriends:
    case kCmdStay:
    case kCmdHelpClose1:
    case kCmdHelpClose2:
        SlideInSoftKeys();
        break;
    case kCmdSettings:
        OpenFrame(kSettingsFrame);
        break;
    case kCmdMenuLeave:
        OpenFrame(kLeaveConfirmFrame);
        break;
    case kCmdChatInput:
        SlideInSoftKeys();
        OpenFrame(kChatInputFrame);
        break;
    case kCmdHelp:
        OpenHelp();
        break;
    case kCmdLeave:
    case kCmdPlayAgainLeave:
        if (activated) LeaveTable();
        break;
    case kCmdRankContinue:
        if (activated) OpenFrame(kPlayAgainFrame);
        break;
    case kCmdPlayAgain:
        if (activated) PlayAgainNow();
        break;
    default:
        if (commandId >= kCmdPreset1 && commandId <= kCmdPreset4) {
            SlideInSoftKeys();
            SendPreset(commandId - kCmdPreset1 + kChatPresetFirst);
        }
        break;
    }
    return 0;
}

// ---- the action grid

int PlayUI::ActionOfItem(int item) const {
    // checkLabels picks the pair of meanings: set, items 0 and 1 are check and bet; clear, they
    // are call and raise. Item 2 is fold either way, and an index outside 0 to 2 becomes a check.
    switch (item) {
    case 0:
        return checkLabels ? kActionCheck : kActionCall;
    case 1:
        return checkLabels ? kActionBet : kActionRaise;
    case 2:
        return kActionFold;
    default:
        return kActionCheck;
    }
}

// The selected item is read before WithdrawActionGrid takes the grid away. Clearing the countdown
// afterwards keeps StepCountdown from acting a second time for the same turn.
void PlayUI::PerformSelected() {
    ByteStream s;
    WriteBetAction(s, ActionOfItem(grid ? grid->GetItemIndex() : 0));
    SendTable(BetAction, s);
    WithdrawActionGrid();
    countdown = 0;
    countdownLast = 0;
}

void PlayUI::SendPreset(int kind) {
    ByteStream s;
    WriteTableChatSend(s, kind, TOVString(u" "), appData ? appData->ownName : TOVString(),
                       appData ? appData->ownKey : UserKey());
    SendTable(TableChatSend, s);
}

// ---- the decision countdown

void PlayUI::StartCountdown() {
    countdown = kCountdownSteps;
    // The first step comes as soon as the clock has moved on from now.
    countdownLast = Now() - kCountdownStepMs;
}

void PlayUI::StepCountdown() {
    if (countdown == 0) return;
    const int now = Now();
    // At most one step is taken per call and the clock restarts from now, so a late call stretches
    // the countdown and never skips a value.
    if (now - countdownLast > kCountdownStepMs) {
        countdownLast = now;
        if (--countdown < kCountdownWarn) PlaySound(kSoundCountdown);
    }
    if (countdown > 0) return;
    countdown = 0;
    countdownLast = 0;
    // An after-hand prompt left to run out ends in leaving the table.
    if (phase == 5 || phase == 7) {
        OnCommand(kCmdLeave, 1, 0);
    } else {
        // Time is up on the own turn: check when nobody has bet, call otherwise.
        if (grid) grid->SetItemIndex(0);
        HandleCtrlMsg(nullptr, kActionGridId, 1);
    }
}

// ---- the after-hand prompt

int PlayUI::IsAfterHand() const {
    return phase == 5 || phase == 7;
}

// Runs once per frame's ramp state: ended tells that promptRamp has finished, and each step then
// starts the ramp of the next. In phase 5 promptY goes from 156 to 115, holds, rises to 73, then
// starts again at 156 for the prompt itself. Phase 7 has just the one slide from 156 to 115.
void PlayUI::StepPromptSlide(int ended) {
    if (!promptShown) return;
    if (phase == 5) {
        switch (promptStep) {
        case 0: // the win banner rises
            promptY = promptRamp.Ease(156, 115);
            if (ended) {
                promptRamp.StartUp(1000);
                promptRamp.Step();
                promptStep = 1;
            }
            break;
        case 1: // and stays
            promptY = 115;
            if (ended) {
                promptRamp.StartUp(500);
                promptRamp.Step();
                promptStep = 2;
                promptY = promptRamp.Ease(115, 73);
            }
            break;
        case 2: // rises further, then the prompt comes in with the countdown
            promptY = promptRamp.Ease(115, 73);
            if (ended) {
                promptRamp.StartUp(500);
                promptRamp.Step();
                promptStep = 3;
                promptY = promptRamp.Ease(156, 115);
                StartCountdown();
            }
            break;
        case 3:
            promptY = promptRamp.Ease(156, 115);
            break;
        default:
            break;
        }
    } else if (phase == 7) {
        promptY = promptRamp.Ease(156, 115);
        // Moving promptStep to 1 lets the countdown start once per prompt; without it, a countdown
        // that had been cleared would start again on the next call.
        if (promptStep == 0 && ended && countdown == 0) {
            StartCountdown();
            promptStep = 1;
        }
    }
}

// Works as a two-stage switch after a hand: promptShown gives way to promptAnswered, and the next
// confirm clears that too and moves on. At other times the same key opens the menu. The first
// confirm leaves the countdown running.
void PlayUI::Confirm() {
    if (IsAfterHand() && promptShown) {
        // The first confirm takes the prompt away and shows the results.
        promptShown = 0;
        promptStep = 0;
        promptAnswered = 1;
        if (phase == 7) SendEmpty(TableReady);
        for (int d = 0; d < kSeats; ++d)
            if (lpUsers[d] && lpUsers[d]->key.word0 != 0) lpUsers[d]->ClearHoleCards();
    } else if (IsAfterHand() && promptAnswered) {
        boardShown = pot = amount = 0;
        revealCardX = revealCardY = 0;
        potChips[0] = potChips[1] = potChips[2] = 0;
        promptAnswered = 0;
        // A missing user counts as 0 chips, and 0 still gets the play again form: leaving needs a
        // negative count together with chipsRequired. The bot skips the form and goes straight to
        // PlayAgainNow.
        const int ownChips = lpUsers[0] ? lpUsers[0]->chips : 0;
        if (appData && appData->botMode)
            OnCommand(kCmdPlayAgain, 1, 0);
        else if (ownChips < 0 && appData && appData->chipsRequired)
            OnCommand(kCmdLeave, 1, 0);
        else
            OpenFrame(kPlayAgainFrame);
    } else {
        OpenMenu();
    }
}

void PlayUI::PlayAgainNow() {
    ByteStream s;
    WritePlayAgain(s, appData ? appData->ownKey : UserKey());
    SendTable(PlayAgain, s);
    // readySent stops StepBot from confirming or leaving while the next hand is awaited. The
    // countdown has to be cleared as well, or StepCountdown would reach 0 and leave the table
    // although play again was sent.
    readySent = 1;
    StartTopBar(0, 500);
    countdown = 0;
    countdownLast = 0;
}

// Both leave messages go out before EndTable closes the form and starts the fade. Without a
// connection they are skipped, but the table still ends.
void PlayUI::LeaveTable() {
    SlideInSoftKeys();
    if (appData && appData->connection) {
        SendEmpty(LeaveGame);
        ByteStream s;
        WriteLeaveTableRequest(s, appData->tableId);
        SendTable(LeaveTableRequest, s);
    }
    EndTable(SceneFinished);
}

// ---- form openers

DUVUCForm* PlayUI::OpenFrame(int frameIndex) {
    for (const FormOpener& o : kOpeners)
        if (o.frameIndex == frameIndex) return OpenForm(o.frameIndex, o.typeId, o.showMs);
    return nullptr;
}

void PlayUI::OpenMenu() {
    OpenFrame(kMenuFrame);
}

void PlayUI::OpenHelp() {
    // The cast below relies on kOpeners pairing kHelpFrame with kHelpType, for which
    // CreateTableForm builds a TableHelpPageForm. Change one and the other must follow.
    DUVUCForm* form = OpenFrame(kHelpFrame);
    // The page is there before the form's first frame is drawn.
    if (form) static_cast<TableHelpPageForm*>(form)->LoadHelpPage();
}
