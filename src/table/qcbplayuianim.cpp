// The table's animations: the deal, the bets to the pot, the board reveal, the pot to the winner, the win
// banner and the results panel, and the hand-end count of hands played and levels.
#include "qcbplayui.h"

#include <climits>

#include "appdata.h"
#include "card.h"
#include "chippile.h"
#include "tableprotocol.h"
#include "tableuser.h"
#include "tovankimage.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovgrid.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovosutil.h"

namespace {

enum { kDealSteps = 8, kDealStepMs = 15, kDealFromX = 103, kDealFromY = 0 };
enum { kBetsSteps = 32, kBetsStepMs = 50, kRevealSteps = 16, kRevealStepMs = 50 };
enum { kPotSteps = 32, kPotStepMs = 47, kResultSoundTicks = 8 };
enum { kPotX = 70, kPotY = 107, kBetsToX = 110, kBetsToY = 107, kRevealY = 77 };
enum { kChipPile100 = 2, kChipPile25 = 1, kChipPile5 = 0, kChipRise = 3 };

// By display seat: where the deal sends a seat's cards and where its chips stand.
const int kDealTarget[4][2] = {{79, 216}, {25, 25}, {141, 25}, {141, 141}};
const int kChipHome[4][2] = {{77, 200}, {23, 48}, {139, 48}, {139, 125}};
// The deal serves the seats in this order.
const int kDealOrder[4] = {1, 0, 3, 2};
// Where the card in flight of the reveal starts, for boardShown 1..4.
const int kRevealFromX[4] = {80, 98, 116, 134};

int Now() {
    return TOVOSUtil::GetTimer();
}

// One step on every call, and one more for each further full period since the last step. Once the steps
// have run out nothing more changes, so a long pause of the clock costs no time.
void CatchUp(int* steps, int* last, int periodMs) {
    const int now = Now();
    int elapsed = now - *last;
    while (elapsed >= 0) {
        elapsed -= periodMs;
        if (*steps > 0) --*steps;
        *last = now;
        if (*steps == 0) break;
    }
}

// Sums of numbers the server sent, held at the int32 limits rather than wrapping.
int Held(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

} // namespace

// ---- the ramps

void PlayUI::PlaceActionGrid() {
    gridX = actionRamp.Ease(-50, 5);
    if (grid) grid->SetPos(TOVPoint(gridX - 2, 122));
}

void PlayUI::StartTopBar(int up, int ms) {
    if (up)
        topBarRamp.StartUp(ms);
    else
        topBarRamp.StartDown(ms);
    topBarBusy = 1;
    topBarRamp.Step();
    topBarY = topBarRamp.Ease(-5, -80);
}

void PlayUI::StartPromptRamp() {
    promptRamp.StartUp(500);
    promptRamp.Step();
    promptY = promptRamp.Ease(156, 115);
}

// ---- the hand's steps of Tick, in their order

void PlayUI::StepHand() {
    if (dealRunning) StepDeal();
    if (betsToPotRunning && StepBetsToPot()) {
        for (int d = 0; d < kSeats; ++d) {
            TableUser* u = lpUsers[d];
            if (!u || u->key.word0 == 0 || u->bet == 0) continue;
            u->chips = Held((long long)u->chips - u->bet);
            u->bet = 0;
        }
    }
    if (revealRunning) {
        const int n = StepBoardReveal();
        if ((n == 3 && phase == 2) || (n == 4 && phase == 3) || (n == 5 && phase == 4)) {
            revealRunning = 0;
            SendEmpty(BoardShown);
        }
    }
    for (int d = 0; d < kSeats; ++d)
        if (lpUsers[d] && lpUsers[d]->actionLabelTicks > 0) --lpUsers[d]->actionLabelTicks;
    if (potFlightSteps > 0) {
        CatchUp(&potFlightSteps, &potFlightLast, kPotStepMs);
        if (potFlightSteps == 0) {
            resultSoundDelay = kResultSoundTicks;
            promptShown = 1;
            CountHandPlayed();
            StartPromptRamp();
        }
    }
    if (resultSoundDelay > 0 && --resultSoundDelay == 0) PlaySound(kSoundResult);
}

// ---- deal

int PlayUI::StepDeal() {
    int count = 0;
    for (int d = 0; d < kSeats; ++d)
        if (lpUsers[d] && lpUsers[d]->GetHoleCardCount() != 0) ++count;
    if (dealIndex >= count) {
        ++dealPass;
        dealIndex = 0;
        if (dealPass >= 2) {
            dealIndex = dealPass = 0;
            dealRunning = 0;
            StartTopBar(1, 900);
            dealSteps = 0;
            dealLast = 0;
            return 1;
        }
    }
    if (dealSteps <= 0) { // the previous card has arrived
        dealSteps = kDealSteps;
        dealLast = Now();
        ++dealIndex;
        return 0;
    }
    int seat = -1;
    for (int i = 0, held = 0; i < kSeats && seat < 0; ++i) {
        const int d = kDealOrder[i];
        if (lpUsers[d] && lpUsers[d]->GetHoleCardCount() != 0 && ++held == dealIndex + 1) seat = d;
    }
    if (seat < 0) return 0;
    const int tx = kDealTarget[seat][0], ty = kDealTarget[seat][1], done = kDealSteps - dealSteps;
    dealCardX = kDealFromX - ((kDealFromX - tx) >> 3) * done;
    dealCardY = kDealFromY - ((kDealFromY - ty) >> 3) * done;
    const int now = Now();
    if (now - dealLast > kDealStepMs) {
        --dealSteps;
        dealLast = now;
    }
    if (dealSteps <= 0) ++lpUsers[seat]->dealtShown;
    if (dealSteps == kDealSteps - 1) PlaySound(kSoundCard);
    return 0;
}

void PlayUI::DrawDealCard() {
    if (!dealRunning || dealSteps <= 0 || !cardArt.cardBacks[0]) return;
    cardArt.cardBacks[0]->Draw(canvas, dealCardX, dealCardY, 0, nullptr);
}

// ---- bets to the pot

void PlayUI::StartBetsToPot() {
    betsToPotRunning = 1;
    betsToPotSteps = kBetsSteps;
    betsToPotLast = Now();
}

int PlayUI::StepBetsToPot() {
    if (betsToPotSteps <= 0) {
        for (int d = 0; d < kSeats; ++d)
            ClearPiles(lpUsers[d]);
        betsToPotSteps = 0;
        betsToPotRunning = 0;
        betsToPotLast = 0;
        return 1;
    }
    CatchUp(&betsToPotSteps, &betsToPotLast, kBetsStepMs);
    const int t = kBetsSteps - betsToPotSteps;
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        if (!u || u->key.word0 == 0) continue;
        const int hx = kChipHome[d][0], hy = kChipHome[d][1];
        for (int j = 0; j < 4; ++j) {
            ChipPile* p = u->chipPiles[j];
            if (!p || p->kind == 0) continue;
            const int x = hx + 14 * j;
            p->x = x - (((x - kBetsToX) * t) >> 5);
            p->y = hy - (((hy - kBetsToY) * t) >> 5);
        }
    }
    return 0;
}

// ---- board reveal

int PlayUI::StepBoardReveal() {
    if (revealSteps <= 0) { // the card in flight has landed
        switch (boardShown) {
        case 0:
        case 1:
        case 2:
        case 3:
            ++boardShown;
            break;
        case 4:
            boardShown = 5;
            return 1; // the river takes one more call, which ends the reveal
        case 5:
            revealRunning = 0;
            break;
        default:
            break;
        }
        revealSteps = kRevealSteps;
        revealLast = Now();
        return boardShown;
    }
    if (boardShown >= 1 && boardShown <= 4) {
        revealCardX = kRevealFromX[boardShown - 1] + kRevealSteps - revealSteps;
        revealCardY = kRevealY;
    }
    CatchUp(&revealSteps, &revealLast, kRevealStepMs);
    if (revealSteps == kRevealSteps - 1) PlaySound(kSoundCard);
    return 0;
}

// ---- the pot

int PlayUI::SplitChips(int value) {
    // A negative pot from the server shows no chips rather than negative stacks.
    if (value < 0) value = 0;
    potChips[0] = value / 100;
    potChips[1] = (value % 100) / 25;
    potChips[2] = ((value % 100) % 25) / 5;
    return 0;
}

void PlayUI::DrawPotStacks(int shiftLeft, int shiftUp) {
    if (!chipImages) return;
    const int images[3] = {kChipPile100, kChipPile25, kChipPile5};
    for (int k = 0; k < 3; ++k) {
        TOVImage* img = chipImages->GetImage(images[k]);
        if (!img) continue;
        const int x = kPotX + 20 * k - shiftLeft;
        for (int c = 0; c < potChips[k]; ++c) {
            const int y = kPotY - kChipRise * c - shiftUp;
            // Higher chips only lie further up: a huge pot ends its stack at the top of the screen.
            if (y + img->height <= 0) break;
            img->Draw(canvas, x, y, 0, nullptr);
        }
    }
}

void PlayUI::DrawPotTowards(int seat) {
    const int t = kPotSteps - potFlightSteps;
    const int sx = kChipHome[seat][0], sy = kChipHome[seat][1];
    DrawPotStacks(((kPotX - sx) * t) >> 5, ((kPotY - sy) * t) >> 5);
}

void PlayUI::DrawPotChips() {
    if (!canvas) return;
    if (phase == 5 && splitPot) {
        for (int d = 0; d < kSeats; ++d)
            if (lpUsers[d] && lpUsers[d]->splitWinner) DrawPotTowards(d);
    } else if (phase == 5 && winnerSeat >= 0 && winnerSeat < kSeats) {
        DrawPotTowards(winnerSeat);
    } else {
        // Also a winner nobody at the table holds: the chips have no seat to fly to.
        DrawPotStacks(0, 0);
    }
}

// ---- win banner and results

TOVString PlayUI::WinnerText() {
    if (splitPot) return GetUiString(28);
    TableUser* u = lpUsers[winnerSeat];
    if (u && IsOwnKey(u->key)) return GetUiString(29);
    TOVString name;
    if (u && appData) appData->FitTextToWidth(name, u->name, 52, nullptr);
    return name + u" " + GetUiString(30);
}

TOVString PlayUI::CategoryText() {
    if (handCategory >= 1 && handCategory <= 9) return GetUiString(30 + handCategory);
    if (handCategory == 16) return GetUiString(40);
    return TOVString();
}

void PlayUI::DrawWinBanner() {
    if (winnerSeat < 0 || winnerSeat >= kSeats || !canvas || !appData) return;
    TOVFont* font = appData->fonts[0];
    if (font) {
        canvas->SetFont(font);
        font->SetColor(0xFFFFFF);
    }
    const int w = winCue ? winCue->width : 0;
    const int left = (240 - w) >> 1;
    if (winCue) winCue->Draw(canvas, left, 100, 0, nullptr);
    const TOVRect saved = canvas->GetClipRect();
    canvas->SetClipRect(TOVRect(left + 13, 109, left + 13 + 84, 129));
    TOVString text;
    if (phase == 7 || (promptStep >= 0 && promptStep <= 2))
        text = WinnerText();
    else if (promptStep == 3)
        text = CategoryText();
    if (text.GetLength() > 0) canvas->DrawText(text, (240 - canvas->GetTextExtent(text).x) >> 1, promptY);
    canvas->SetClipRect(saved);
}

void PlayUI::DrawResultsPanel() {
    if (!canvas || !appData) return;
    int rows = 0;
    long long adjust = 0;
    for (int d = 0; d < kSeats; ++d) {
        if (!lpUsers[d] || lpUsers[d]->key.word0 == 0) continue;
        ++rows;
        adjust -= lpUsers[d]->GetHandResult();
    }
    DrawPanel(38, 100, 164, 15 * rows + 50);
    TOVFont* font = appData->fonts[0];
    if (!font) return;
    canvas->SetFont(font);
    const TOVString title = GetUiString(24);
    canvas->DrawText(title, (240 - canvas->GetTextExtent(title).x) >> 1, 109);
    canvas->DrawText(GetUiString(41), 52, 124);
    canvas->DrawText(GetUiString(57), 107, 124);
    canvas->DrawText(GetUiString(42), 149, 124);
    int r = 0;
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        if (!u || u->key.word0 == 0) continue;
        const int y = 124 + 15 * ++r;
        TOVString name;
        appData->FitTextToWidth(name, u->name, 50, font);
        canvas->DrawText(name, 52, y);
        // The winner's line balances the others' losses.
        const int result = d == winnerSeat ? Held(u->GetHandResult() + adjust) : u->GetHandResult();
        canvas->DrawText(TOVString(result, 1), 107, y);
        canvas->DrawText(TOVString(u->total, 1), 149, y);
    }
}

// ---- hands played and levels

int PlayUI::CountHandPlayed() {
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        if (u && u->key.word0 != 0 && u->GetHoleCardCount() == 2 && u->handsPlayed < INT_MAX) ++u->handsPlayed;
    }
    return UpdateLevels();
}
