// The table's drawing: DrawTable in its fixed order and the helpers it calls.
#include "qcbplayui.h"

#include <cstdint>

#include "appdata.h"
#include "bytestream.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovgrid.h"
#include "tovimage.h"
#include "tovosutil.h"

namespace {

enum {
    kTopBarHand = 15,
    kTopBarIdle = 16,
    kPanelFirst = 19, // 19..27: corners, edges and centre
    kPocOverlay = 28,
    kCountdownBase = 29, // value + 29 for values 1..12
    kItemBackground = 50,
    kItemSelected = 51
};
enum { kPotLabel = 59, kPocConnecting = 27, kPocTalking = 26 };
enum { kChatLogMax = 20, kChatTextMax = 100 };
const unsigned short kLevelBarColour = 0xFFE0; // yellow over the talk overlay

} // namespace

void PlayUI::DrawTable() {
    if (!canvas) return;
    if (loaded) {
        DrawTopBar();
        // Step 1 holds the rest of the table: the board, the seats and their piles, the animations in
        // flight and the banners (qcbplayuidraw covers the parts it owns; the hand's pieces join here).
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
    const int y0 = -85 - topBarY;
    if (TOVImage* bar = SmallPic(kTopBarHand)) bar->Draw(canvas, (240 - bar->width) >> 1, y0, 0, nullptr);
    if (countdown == 0 && white) {
        const TOVString label = GetUiString(kPotLabel);
        TOVString text = label;
        text += TOVString(pot, 1);
        canvas->SetFont(white);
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
    const int cols = w / tw, rows = h / th;
    if (cols < 1 || rows < 1) return;
    const int right = x + (cols - 1) * tw, bottom = y + (rows - 1) * th;
    auto piece = [&](int n, int px, int py) {
        if (TOVImage* img = SmallPic(kPanelFirst + n)) img->Draw(canvas, px, py, 0, nullptr);
    };
    piece(0, x, y);
    piece(2, right, y);
    piece(6, x, bottom);
    piece(8, right, bottom);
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

void PlayUI::DrawTalkMarkers() {}

int PlayUI::OnDrawItem(int gridId, int phase_, TOVRect* itemRect, int index) {
    (void)gridId;
    if ((phase_ != 1 && phase_ != 3) || !itemRect || !grid) return 0;
    const long d = (long)(intptr_t)grid->GetItemData(index);
    static const int kFrom[] = {-50, -150, -300};
    if (d < 0 || d > 2) return 0;
    (void)kFrom;
    TOVImage* background = SmallPic(kItemBackground);
    if (background) background->Draw(canvas, itemRect->left, itemRect->top, 0, nullptr);
    TOVImage* selected = SmallPic(kItemSelected);
    if (selected && grid->GetItemIndex() == d) selected->Draw(canvas, itemRect->left, itemRect->top, 0, nullptr);
    return 0;
}

void PlayUI::StepChatBubbles() {}

int PlayUI::AddChatLine(TOVString line) {
    if (chatLog.GetSize() > kChatLogMax) chatLog.Remove(0);
    const int i = chatLog.Add();
    if (i >= 0) chatLog[i] = line;
    return 0;
}

int PlayUI::SendChat(const TOVString& text) {
    const int n = text.GetLength();
    if (n == 0 || !appData) return 0;
    ByteStream s;
    s.WriteInt(0);
    s.WriteString(n > kChatTextMax ? text.Left(kChatTextMax) : text);
    s.WriteString(appData->ownName);
    s.WriteKey(appData->ownKey); // the own key is the launch block's, whoever sits in seat 0
    SendTable(0x100au, s);
    return 0;
}

int PlayUI::OnPocEvent(int type, int param) {
    (void)param;
    if (!pocService) return 0;
    switch (type) {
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
