// The table's drawing: DrawTable in its fixed order and the helpers it calls.
#include "qcbplayui.h"

#include <cstdint>

#include "appdata.h"
#include "bytestream.h"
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

enum {
    kTopBarHand = 15,
    kTopBarIdle = 16,
    kPanelFirst = 19, // 19..27: corners, edges and centre
    kPocOverlay = 28,
    // Value 12 uses picture 41, the last before the bubble pictures; 13 would land on kBubbleTop,
    // so DrawCountdown must keep its upper limit.
    kCountdownBase = 29, // value + 29 for values 1..12
    kItemBackground = 50,
    kItemSelected = 51,
    kDealerMark = 12,
    kSeatPanel = 49,
    kBubbleTop = 42,
    kBubbleSlice = 43,
    kBubbleBottom = 44,
    kBubbleTail = 45 // 45 below, 46 left, 47 right
};
enum { kChipPair = 3, kChipSingle = 4 };
enum { kBubbleWidth = 70, kBubbleMs = 2000, kTalkMs = 1000 };

// Seat anchors by display seat (the own user at the bottom) and the corners of their chat bubbles.
const int kAnchor[4][2] = {{79, 216}, {25, 25}, {141, 25}, {141, 141}};
const int kBubble[4][2] = {{76, 254}, {10, 55}, {140, 55}, {140, 170}};
enum { kPotLabel = 59, kPocConnecting = 27, kPocTalking = 26 };
enum { kChatLogMax = 20 };
const unsigned short kLevelBarColour = 0xFFE0; // yellow over the talk overlay

} // namespace

// Later calls paint over earlier ones, so the order is the layering: cards over seats, bubbles
// over chips, and the control chain on top of it all. Talk markers and controls are drawn even
// before loaded is set.
void PlayUI::DrawTable() {
    if (!canvas) return;
    if (loaded) {
        DrawTopBar();
        DrawBoard();
        DrawSeats();
        DrawChipPiles();
        DrawDealCard();
        DrawPotChips();
        DrawChatBubbles();
        if (promptShown) DrawWinBanner();
        if (promptAnswered) DrawResultsPanel();
        // While the action grid is offered, the countdown shows on the own turn alone; without the
        // grid it shows after a hand for as long as it runs.
        if (gridShown ? (actor.word0 != 0 && IsOwnKey(actor)) : ((phase == 5 || phase == 7) && countdown != 0))
            DrawCountdown();
        DrawPocStatus();
    }
    DrawTalkMarkers();
    if (controlChain) controlChain->Draw();
}

void PlayUI::DrawTopBar() {
    TOVFont* white = appData ? appData->fonts[0] : nullptr;
    TOVFont* accent = appData ? appData->fonts[2] : nullptr;
    // The two bars move in opposite directions as topBarY changes. At 0 the hand bar is at -85 and
    // the idle bar at 0; at -85 they have changed places.
    const int y0 = -85 - topBarY;
    if (TOVImage* bar = SmallPic(kTopBarHand)) bar->Draw(canvas, (240 - bar->width) >> 1, y0, 0, nullptr);
    // The pot text gives up its place in the hand bar while a countdown runs, because
    // DrawCountdown draws there.
    if (countdown == 0 && white) {
        const TOVString label = GetUiString(kPotLabel);
        TOVString text = label;
        text += TOVString(pot, 1);
        canvas->SetFont(white);
        // The position comes from the width of label and number together, and the second drawing
        // of the label reuses it so that it covers the first exactly.
        const int x1 = (240 - canvas->GetTextExtent(text).x) >> 1;
        canvas->DrawText(text, x1, y0 + 7);
        if (accent) {
            // The label again over itself in the accent colour; the number stays white.
            canvas->SetFont(accent);
            canvas->DrawText(label, x1, y0 + 7);
        }
        canvas->SetFont(white);
    }
    if (TOVImage* bar = SmallPic(kTopBarIdle)) bar->Draw(canvas, (240 - bar->width) >> 1, topBarY, 0, nullptr);
}

void PlayUI::DrawPanel(int x, int y, int w, int h) {
    TOVImage* centre = SmallPic(kPanelFirst + 4);
    // The tile size comes from the centre piece: without it there is no grid to lay the panel on.
    if (!centre || centre->width <= 0 || centre->height <= 0) return;
    const int tw = centre->width, th = centre->height;
    // Only whole tiles are laid, so a remainder is left uncovered: a width of 100 with tiles of 16
    // gives 6 columns, 96 pixels, with the last column at x + 80.
    const int cols = w / tw, rows = h / th;
    if (cols < 1 || rows < 1) return;
    const int right = x + (cols - 1) * tw, bottom = y + (rows - 1) * th;
    // Pieces are numbered row by row, 0 to 2 on top, 3 to 5 in the middle and 6 to 8 at the
    // bottom. A missing edge or corner is skipped and leaves a gap.
    auto piece = [&](int n, int px, int py) {
        if (TOVImage* img = SmallPic(kPanelFirst + n)) img->Draw(canvas, px, py, 0, nullptr);
    };
    piece(0, x, y);
    piece(2, right, y);
    piece(6, x, bottom);
    piece(8, right, bottom);
    // The edge and centre loops run from 1 to the last but one, so a panel of two columns or two
    // rows has no tiles between its corners in that direction.
    for (int i = 1; i <= cols - 2; ++i)
        piece(1, x + i * tw, y);
    for (int j = 1; j <= rows - 2; ++j)
        piece(3, x, y + j * th);
    for (int j = 1; j <= rows - 2; ++j)
        piece(5, right, y + j * th);
    for (int i = 1; i <= cols - 2; ++i)
        piece(7, x + i * tw, bottom);
    for (int i = 1; i <= cols - 2; ++i)
        for (int j = 1; j <= rows - 2; ++j)
            centre->Draw(canvas, x + i * tw, y + j * th, 0, nullptr);
}

int PlayUI::DrawCountdown() {
    TOVFont* font = appData ? appData->fonts[countdown < 5 ? 2 : 0] : nullptr;
    if (font) canvas->SetFont(font);
    // StartCountdown's 13 lasts just until the first step and has no picture, so nothing is drawn
    // for it. The accent font takes over below 5, the same values at which StepCountdown plays its
    // sound.
    if (countdown < 1 || countdown > 12) return 0;
    TOVImage* img = SmallPic(countdown + kCountdownBase);
    if (!img) return 0;
    const int x = (240 - img->width) >> 1;
    img->Draw(canvas, x - 5, -80 - topBarY, 0, nullptr);
    if (font) canvas->DrawText(TOVString(countdown, 1), x + 16, -78 - topBarY);
    return 0;
}

void PlayUI::DrawPocStatus() {
    if (!pocService) return;
    TOVFont* white = appData ? appData->fonts[0] : nullptr;
    switch (pocService->GetState()) {
    case PocService::kStateIdle:
        // Brings poc to exactly 0 or 1 while the service is idle; the 1 set by the talk command
        // stays.
        if (appData) appData->poc = appData->poc ? 1 : 0;
        break;
    case PocService::kStateConnecting: {
        if (!white) break;
        canvas->SetFont(white);
        const TOVString text = GetUiString(kPocConnecting);
        canvas->DrawText(text, (240 - canvas->GetTextExtent(text).x) >> 1, 287);
        break;
    }
    case PocService::kStateTalking: {
        TOVImage* overlay = SmallPic(kPocOverlay);
        // The overlay's width places the level lines, so without the picture the lines and the
        // talking text are left out too.
        if (!overlay) break;
        const int x = (240 - overlay->width) >> 1;
        overlay->Draw(canvas, x, 85, 0, nullptr);
        if (white) canvas->SetFont(white);
        const int levels[] = {pocService->GetLevelA(98, 50), pocService->GetLevelB(98, 17)};
        for (int v : levels)
            canvas->DrawHLine(x + 5, x + 5 + (v >> 10), 88, kLevelBarColour);
        if (!white) break;
        const TOVString text = GetUiString(kPocTalking);
        canvas->DrawText(text, (240 - canvas->GetTextExtent(text).x) >> 1, 88);
        break;
    }
    default:
        break;
    }
}

// The leading :: in the call is needed: inside the class the plain name finds this member, which
// does not take five arguments.
void PlayUI::DrawCard(Card* card, int x, int y) {
    ::DrawCard(canvas, cardArt, card, x, y);
}

void PlayUI::DrawBoard() {
    // boardShown is the table's own count, but it indexes the board: kept inside it.
    const int shown = boardShown < 0 ? 0 : boardShown > kBoardCards ? kBoardCards : boardShown;
    // The moving card is the one after those already lying, board[shown]. The limit of 4 keeps
    // that index inside the five board cards, and a coordinate of 0 means there is no card on its
    // way.
    if (revealRunning && shown >= 1 && shown <= 4 && revealCardX != 0 && revealCardY != 0)
        DrawCard(board[shown], revealCardX, revealCardY);
    for (int i = 0; i < shown; ++i)
        DrawCard(board[i], 73 + 21 * i, 77);
}

void PlayUI::DrawSeats() {
    TOVImage* panel = SmallPic(kSeatPanel);
    TOVImage* dealerMark = SmallPic(kDealerMark);
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        const int x = kAnchor[d][0], y = kAnchor[d][1];
        // The panel comes before the check for a user, so empty seats show theirs as well.
        if (panel) panel->Draw(canvas, x - 7, y - 2, 0, nullptr);
        if (!u) continue;
        if (u->state == TableUser::kStateReady && readyCue) readyCue->Draw(canvas, x + 3, y + 3, 0, nullptr);
        if (u->GetHoleCardCount() > 0) {
            // dealtShown decides how many of the two hole cards are visible yet; the clamp keeps
            // it from indexing past them.
            const int dealt = u->dealtShown < 0 ? 0 : u->dealtShown > 2 ? 2 : u->dealtShown;
            for (int j = 0; j < dealt; ++j)
                DrawCard(u->holeCards[j], x + 10 * j, y);
        }
        if (u->key.word0 != 0) DrawSeatText(u, x, y);
        // The test of word0 matters: without it an unset dealer key would equal the unset key of
        // an empty seat and put the mark there. The actor test in DrawSeatText guards the same
        // case.
        if (dealer.word0 != 0 && dealer == u->key && dealerMark)
            dealerMark->Draw(canvas, x - 24, y + 2, 0, nullptr);
    }
}

void PlayUI::DrawSeatText(TableUser* u, int x, int y) {
    TOVFont* white = appData ? appData->fonts[0] : nullptr;
    TOVFont* accent = appData ? appData->fonts[2] : nullptr;
    // The white font comes from appData, so past this line appData is known to be set and
    // FitTextToWidth can be called without another check.
    if (!white) return;
    if (u->actionLabelTicks > 0) {
        // While the last action shows, it is all the seat says.
        if (accent) canvas->SetFont(accent);
        const int label = u->actionLabel;
        // The action label is itself the id of its text, 1 to 5; other values draw an empty
        // string.
        canvas->DrawText(label >= 1 && label <= 5 ? GetUiString(label) : TOVString(), x + 30, y + 6);
        canvas->SetFont(white);
        return;
    }
    canvas->SetFont(white);
    canvas->DrawText(TOVString(u->chips, 1), x + 30, y + 13);
    white->SetColor(0xFFFFFF);
    TOVString name;
    appData->FitTextToWidth(name, u->name, 54, white);
    if (actor.word0 != 0 && actor == u->key) {
        // The user to act blinks: hidden for 100 ms of every 450.
        if (TOVOSUtil::GetTimer() % 450 >= 100 && accent) {
            canvas->SetFont(accent);
            canvas->DrawText(name, x + 30, y + 1);
        }
        canvas->SetFont(white);
    } else {
        canvas->DrawText(name, x + 30, y + 1);
    }
}

void PlayUI::DrawChipPiles() {
    TOVImage* pair = chipImages ? chipImages->GetImage(kChipPair) : nullptr;
    TOVImage* single = chipImages ? chipImages->GetImage(kChipSingle) : nullptr;
    for (TableUser* u : lpUsers) {
        if (!u || u->key.word0 == 0) continue;
        for (ChipPile* p : u->chipPiles) {
            if (!p) continue;
            // Kind 2 uses the pair picture, 5 and 10 the single one, and other kinds are not
            // drawn. Kinds 2 and 10 are then drawn a second time 4 pixels higher, which makes them
            // look stacked.
            TOVImage* img = p->kind == 2 ? pair : (p->kind == 5 || p->kind == 10) ? single : nullptr;
            if (!img) continue;
            img->Draw(canvas, p->x, p->y, 0, nullptr);
            if (p->kind != 5) img->Draw(canvas, p->x, p->y - 4, 0, nullptr);
        }
    }
}

void PlayUI::DrawTalkMarkers() {
    // talkCount is the number of markers that are on, kept by OnPocEvent and ExpireTalkMarkers,
    // and saves the walk when there are none. The loop starts at 1 to leave out the own seat at
    // the bottom.
    if (talkCount <= 0 || !talkCue) return;
    for (int d = 1; d < kSeats; ++d)
        if (lpUsers[d] && lpUsers[d]->talkOn) talkCue->Draw(canvas, kAnchor[d][0], kAnchor[d][1], 0, nullptr);
}

void PlayUI::ExpireTalkMarkers() {
    if (talkCount <= 0) return;
    const int now = TOVOSUtil::GetTimer();
    for (TableUser* u : lpUsers)
        if (u && u->talkOn && now - u->talkTime > kTalkMs) {
            // The flag and the count must change together, or DrawTalkMarkers would stop too early
            // or keep looking for nothing.
            u->talkOn = 0;
            --talkCount;
        }
    if (talkCount < 0) talkCount = 0;
}

// ---- chat bubbles

int PlayUI::BubbleFits(const TOVString& text) {
    // Measures with whatever font the canvas holds at the moment, so the caller must have set one
    // first, as StepChatBubbles does.
    return canvas->GetTextExtent(text).x <= kBubbleWidth;
}

int PlayUI::BubbleSplit(const TOVString& text, int atLeastOne) {
    TOVFont* font = canvas->GetFont();
    const int n = font ? font->CountFittingUnits(text, kBubbleWidth) : text.GetLength();
    // The minimum of one unit guarantees progress: if not even one character fitted,
    // StepChatBubbles would cut nothing and the bubble would never end. With 0 allowed, the second
    // line may come out empty.
    return atLeastOne && n < 1 ? 1 : n;
}

void PlayUI::DrawChatBubbles() {
    for (int d = 0; d < kSeats; ++d) {
        TableUser* u = lpUsers[d];
        if (!u || u->bubbleTime == 0) continue;
        const int bx = kBubble[d][0], by = kBubble[d][1];
        const TOVString& text = u->bubbleText;
        if (BubbleFits(text)) {
            DrawBubble(d, 1, bx, by);
            canvas->DrawText(text, bx + 11, by + 9);
            continue;
        }
        const int n = BubbleSplit(text, 1);
        // The second line starts from at most n units after the first and is shortened if they are
        // too wide. With 20 units and n = 8 it begins as units 8 to 15.
        TOVString second = text.Right(text.GetLength() - n).Left(n);
        if (!BubbleFits(second)) second = second.Left(BubbleSplit(second, 0));
        DrawBubble(d, 2, bx, by);
        canvas->DrawText(text.Left(n), bx + 11, by + 9);
        canvas->DrawText(second, bx + 11, by + 25);
    }
}

void PlayUI::DrawBubble(int tail, int lines, int x, int y) {
    TOVImage* top = SmallPic(kBubbleTop);
    TOVImage* slice = SmallPic(kBubbleSlice);
    TOVImage* bottom = SmallPic(kBubbleBottom);
    // Top and bottom supply the heights and the width for the layout, so both are required; the
    // slice merely fills the middle and may be missing.
    if (!top || !bottom) return;
    top->Draw(canvas, x, y, 0, nullptr);
    const int y1 = y + top->height;
    // The 16 extra rows for two lines match the distance between the text lines, drawn at 9 and 25
    // below the top.
    const int rows = lines == 2 ? 24 : 8;
    if (slice)
        for (int i = 0; i < rows; ++i)
            slice->Draw(canvas, x, y1 + i, 0, nullptr);
    const int yb = y1 + rows;
    bottom->Draw(canvas, x, yb, 0, nullptr);
    const int bw = bottom->width, bh = bottom->height;
    // The tail jumps by 4 pixels every 150 ms. Seat 0 has it below, seat 1 on the left, seats 2
    // and 3 on the right.
    const int second = TOVOSUtil::GetTimer() % 300 >= 150;
    const int kind = tail == 0 ? 0 : tail == 1 ? 1 : 2;
    TOVImage* t = SmallPic(kBubbleTail + kind);
    if (!t) return;
    const int tw = t->width, th = t->height;
    switch (kind) {
    case 0:
        t->Draw(canvas, x + ((bw - tw) >> 1), yb + bh - 4 - (second ? 4 : 0), 0, nullptr);
        break;
    case 1:
        t->Draw(canvas, x - tw + (second ? 4 : 0), y + ((yb - y + bh - th) >> 1) - 2, 0, nullptr);
        break;
    default:
        t->Draw(canvas, x + bw - (second ? 4 : 0), y + ((yb - y + bh - th) >> 1) - 4, 0, nullptr);
        break;
    }
}

int PlayUI::OnDrawItem(int gridId, int phase_, TOVRect* itemRect, int index) {
    (void)gridId;
    if ((phase_ != 1 && phase_ != 3) || !itemRect || !grid) return 0;
    const long d = (long)(intptr_t)grid->GetItemData(index);
    // The item's data indexes kFrom, so anything but 0, 1 or 2 must be turned away here.
    if (d < 0 || d > 2) return 0;
    // The three items slide in from the left one after another while the ramp runs.
    static const int kFrom[] = {-50, -150, -300};
    // The rectangle is changed in place, so the caller sees the shifted position too. All three
    // items share one ramp and end at 4.
    itemRect->left = actionRamp.Ease(kFrom[d], 4);
    TOVImage* background = SmallPic(kItemBackground);
    if (background) background->Draw(canvas, itemRect->left, itemRect->top, 0, nullptr);
    TOVImage* selected = SmallPic(kItemSelected);
    // The selected index is compared with the item's data rather than with index, so the data must
    // equal the item's place in the grid for the right one to be marked.
    if (selected && grid->GetItemIndex() == d) selected->Draw(canvas, itemRect->left, itemRect->top, 0, nullptr);
    return 0;
}

void PlayUI::StepChatBubbles() {
    TOVFont* white = appData ? appData->fonts[0] : nullptr;
    if (!canvas || !white) return;
    canvas->SetFont(white); // the table's five fonts measure alike
    const int now = TOVOSUtil::GetTimer();
    for (TableUser* u : lpUsers) {
        if (!u || u->bubbleTime == 0 || now - u->bubbleTime <= kBubbleMs) continue;
        TOVString& text = u->bubbleText;
        if (BubbleFits(text)) {
            u->bubbleTime = 0;
            continue;
        }
        // Takes off the first line of the page. If the rest fits one line the bubble ends;
        // otherwise a second line goes as well and the timer restarts for what remains.
        text = text.Right(text.GetLength() - BubbleSplit(text, 1));
        if (BubbleFits(text)) {
            u->bubbleTime = 0;
            continue;
        }
        // The next page: two more lines for another two seconds.
        text = text.Right(text.GetLength() - BubbleSplit(text, 1));
        u->bubbleTime = now;
    }
}

int PlayUI::AddChatLine(TOVString line) {
    // The oldest line goes before the new one is added, so a long log settles at 21 lines. If
    // adding fails, the new line is dropped.
    if (chatLog.GetSize() > kChatLogMax) chatLog.Remove(0);
    const int i = chatLog.Add();
    if (i >= 0) chatLog[i] = line;
    return 0;
}

int PlayUI::SendChat(const TOVString& text) {
    // The own name and key come from appData, so nothing can be sent without it. The line is not
    // put into chatLog here.
    if (text.GetLength() == 0 || !appData) return 0;
    ByteStream s;
    // The own key is the launch block's, whoever the snapshot put in seat 0.
    WriteTableChatSend(s, kChatTyped, text, appData->ownName, appData->ownKey);
    SendTable(TableChatSend, s);
    return 0;
}

int PlayUI::OnPocEvent(int type, int param) {
    if (!pocService) return 0;
    switch (type) {
    case PocService::kEventUserTalks:
        // Markers show only on the other users' seats.
        for (TableUser* u : lpUsers)
            if (u && u->userType == TableUser::kBot && u->key.word0 == param) {
                if (!u->talkOn) ++talkCount; // one count per marker that is on
                u->talkOn = 1;
                // A repeated event renews the time, so the marker stays on until a second has
                // passed without one.
                u->talkTime = TOVOSUtil::GetTimer();
            }
        break;
    case PocService::kEventOffer:
        pocService->Confirm();
        break;
    case PocService::kEventEnded:
    case PocService::kEventDenied:
    case PocService::kEventLost:
    case PocService::kEventTimeout:
        pocService->Reset(0);
        break;
    default:
        break;
    }
    return 0;
}
