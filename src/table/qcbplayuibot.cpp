// Bot play at the table: after random pauses the table chooses its own actions by a style fixed for the
// stay, confirms the after-hand prompt, now and then leaves, and leaves when no hand has come for five
// minutes. It drives the same operations as a user; every draw comes from botSeed in a fixed order, so a
// run on a fixed clock is the same every time.
#include "appdata.h"
#include "card.h"
#include "qcbplayui.h"
#include "tableuser.h"
#include "tovgrid.h"
#include "tovosutil.h"

namespace {

enum { kLeaveCommand = 3002, kConfirm = 257, kPerform = 1, kLeaveChance = 98 };

// m = the ordered pairs (i, j), i = j included, of equal ranks; 9 means exactly one pair and nothing more.
int EqualRankPairs(const int* ranks, int n, int* pairRank) {
    int m = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (ranks[i] == ranks[j]) {
                ++m;
                if (i != j) *pairRank = ranks[i];
            }
    return m;
}

} // namespace

int PlayUI::BotDraw(int n) {
    // Taken as unsigned, so a negative number from the generator never gives a negative remainder.
    return (int)((unsigned)TOVOSUtil::Random(&botSeed) % (unsigned)n);
}

void PlayUI::StartBot() {
    botSeed = TOVOSUtil::GetTimer();
    botStyle = BotDraw(3);
    botCountdown = BotDraw(kBotPauseRange) + kBotPauseMin;
    if (appData && appData->botMode) stayStart = TOVOSUtil::GetTimer();
}

void PlayUI::RestartStayLimit() {
    if (appData && appData->botMode) stayStart = TOVOSUtil::GetTimer();
}

int PlayUI::ChooseBotAction(int style) {
    int ranks[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kBoardCards; ++i)
        ranks[i] = board[i] ? board[i]->GetRank() : 0;
    for (int i = 0; i < 2; ++i) {
        Card* hole = lpUsers[0] ? lpUsers[0]->holeCards[i] : nullptr;
        ranks[5 + i] = hole ? hole->GetRank() : 0;
    }
    int pairRank = 0;
    const int onePair = EqualRankPairs(ranks, 7, &pairRank) == 9;
    const int lowPair = pairRank >= 2 && pairRank <= 5;
    const int raiseOpen = !(grid && grid->IsDimed(1));
    switch (style) {
    case 0:
        if (onePair && BotDraw(100) < 20 && lowPair && phase > 3) return 2;
        if (checkLabels == 1) return BotDraw(100) < 20 ? 0 : 1;
        return BotDraw(100) < 30 && raiseOpen ? 1 : 0;
    case 1:
        if (onePair && BotDraw(100) < 40 && lowPair && phase > 1) return 2;
        if (checkLabels == 1) return BotDraw(100) < 60 ? 0 : 1;
        return BotDraw(100) < 10 && raiseOpen && phase != 1 ? 1 : 0;
    case 2:
        if (onePair && BotDraw(100) < 20 && lowPair && phase > 1) return 2;
        if (checkLabels == 1) return BotDraw(100) < 50 ? 0 : 1;
        return BotDraw(100) < 50 && raiseOpen && phase != 1 ? 1 : 0;
    default:
        return 1;
    }
}

void PlayUI::StepBot() {
    if (!appData || !appData->botMode) return;
    const int now = TOVOSUtil::GetTimer();
    if (stayStart != 0 && (long long)now - stayStart > kStayLimitMs) {
        OnCommand(kLeaveCommand, 1, 0);
        stayStart = 0;
    }
    if (IsOwnTurn()) { // the own user is the launch block's key, whoever sits in seat 0
        if (botCountdown <= 0) {
            const int item = ChooseBotAction(botStyle);
            botCountdown = BotDraw(kBotPauseRange) + kBotPauseMin;
            if (grid) grid->SetItemIndex(item);
            if (phase != 5 && phase != 7) HandleCtrlMsg(nullptr, kActionGridId, kPerform);
            actor = UserKey(); // one decision per turn
        } else {
            --botCountdown;
        }
    }
    if ((phase == 5 || phase == 6 || phase == 7) && !readySent) {
        if (botCountdown <= 0) {
            const int r = BotDraw(100);
            if (r < kLeaveChance || phase == 6) {
                botCountdown = BotDraw(kBotPauseRange) + kBotPauseMin;
                if (promptShown || promptAnswered) HandleCtrlMsg(nullptr, kConfirm, 0);
            } else {
                botCountdown = BotDraw(kBotPauseRange) + kBotLeavePause;
                OnCommand(kLeaveCommand, 1, 0);
            }
        } else {
            --botCountdown;
        }
    }
}
