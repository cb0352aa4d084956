/*
 * Turns an amount of chips typed by the user into whole balance units at the current rate,
 * previews the outcome and sends the request. Open sets the direction and rate, each text change
 * runs Recalc, and Submit recalculates before sending. The units and both results are only a
 * preview that Draw shows; the user's real balance and chips are not changed here. The result form
 * shows a text and, when it goes, has the lobby close the exchange form.
 */
#include "exchangeform.h"

#include <new>

#include "appdata.h"
#include "bytestream.h"
#include "duvuceditbox.h"
#include "duvuwsengine.h"
#include "imagecharfont.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovtextutil.h"

namespace {
const unsigned long kRateColour = 0xEFCA84;

// The node's own origin in screen coordinates; a missing node falls back to the top left corner.
TOVPoint ScreenPos(DUVUCNode* n) {
    return n ? n->ClientToScreen(TOVPoint(0, 0)) : TOVPoint(0, 0);
}
} // namespace

ExchangeForm* ExchangeForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) ExchangeForm(engine, frame);
}

ExchangeForm::ExchangeForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), rate(0), resultBalance(0), resultChips(0), mode(0), units(0), amountBox(nullptr),
      submitKey(nullptr), cancelKey(nullptr), digitFont(nullptr), lobby(nullptr) {}

void ExchangeForm::Free() {
    // After a cancel the lobby has already had this call for the same form, so its handler must
    // accept a repeat.
    if (lobby) lobby->ExchangeFormClosed(this);
    lobby = nullptr;
    if (digitFont) digitFont->Release();
    digitFont = nullptr;
    FormBase::Free();
}

int ExchangeForm::InitForm() {
    submitKey = Watch(kSubmitKey);
    cancelKey = Watch(kCancelKey);
    // The key starts disabled and blank; Recalc enables it once the amount makes at least one
    // unit.
    SetSubmit(0);
    DUVUWSEngine* ui = GetEngine();
    digitFont = ImageCharFont::Create();
    if (digitFont && ui) {
        digitFont->SetBaseFont(ui->GetFontByKey(kFontKey));
        for (int i = 0; i < 10; ++i)
            if (TOVImage* digit = ui->GetImage((unsigned)(kFirstDigitImage + i))) digitFont->AddCharImage('0' + i, digit);
    }
    amountBox = WatchEditBox(kAmountBox, this);
    if (amountBox) {
        amountBox->SetFont(0, digitFont);
        amountBox->SetFont(1, digitFont);
        amountBox->SetFocused(1);
        amountBox->SetNumeric(1);
    }
    return 0;
}

int ExchangeForm::Open(int m) {
    mode = m;
    DUVUWSEngine* ui = GetEngine();
    const TOVString title = ui ? ui->GetString(mode ? kBuyTitle : kSellTitle) : TOVString();
    SetNodeText(kTitle, title);
    SetNodeText(kTitleShadow, title);
    AppData* app = lobby ? lobby->GetAppData() : nullptr;
    rate = app ? (mode ? app->exchangeRate1 : app->exchangeRate2) : 0;
    // Draw paints the numbers itself at these three nodes, so their own text is emptied to keep it
    // from showing beneath.
    SetNodeText(kBalanceLabel, TOVString());
    SetNodeText(kChipsLabel, TOVString());
    SetNodeText(kUnitsLabel, TOVString());
    units = 0;
    RoomUser* own = lobby ? lobby->GetOwnUser() : nullptr;
    // With no units chosen yet, the preview equals the current figures.
    resultBalance = app ? app->balance : 0;
    resultChips = own ? own->chips : 0;
    return 0;
}

void ExchangeForm::SetSubmit(int on) {
    if (!submitKey) return;
    DUVUWSEngine* ui = GetEngine();
    submitKey->SetEnabled(on);
    submitKey->SetText(on && ui ? ui->GetString(kSubmitText) : TOVString());
}

// Only whole units move. At rate 1000 an amount of 2500 gives 2 units and moves 2000 chips: in
// mode 1 a balance of 10 and 500 chips become 8 and 2500, in the other mode units are added and
// chips taken. The remaining 500 of the amount plays no part.
int ExchangeForm::Recalc(const TOVString& text) {
    const int amount = TOVTextUtil::Atoi(text.Text());
    // A rate the server should never send moves nothing rather than dividing by it.
    units = rate > 0 ? amount / rate : 0;
    SetSubmit(units != 0);
    AppData* app = lobby ? lobby->GetAppData() : nullptr;
    RoomUser* own = lobby ? lobby->GetOwnUser() : nullptr;
    const long long balance = app ? app->balance : 0;
    const long long chips = own ? own->chips : 0;
    // Widened before the multiplication, since units times rate could overflow an int.
    const long long moved = (long long)units * rate;
    resultBalance = mode ? balance - units : balance + units;
    resultChips = mode ? chips + moved : chips - moved;
    return 0;
}

int ExchangeForm::OnTextChanged(int) {
    if (!amountBox) return 0;
    TOVString text;
    amountBox->GetText(text);
    if (text.GetLength() == 0) return 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Everything from the first unit that is not a digit, or lies past kMaxDigits, is dropped:
        // "12a4" becomes "12".
        if (text[i] < '0' || text[i] > '9' || i >= kMaxDigits) {
            amountBox->SetText(text.Left(i), 1);
            return 0;
        }
    }
    Recalc(text);
    // A negative PayingSide() costs the text its last digit, and the figures are worked out again
    // so that they match the box. At rate 100, "600" gives 6 units and the shortened "60" gives 0.
    if (PayingSide() < 0) {
        const TOVString shorter = text.Left(text.GetLength() - 1);
        amountBox->SetText(shorter, 1);
        Recalc(shorter);
    }
    return 0;
}

void ExchangeForm::Submit() {
    // The figures follow from the current balance and chips, not from those of the last keystroke.
    TOVString text;
    if (amountBox) amountBox->GetText(text);
    Recalc(text);
    // The request carries the balance as an int, so a result outside -2147483648 to 2147483647 is
    // refused before the cast below.
    if (units == 0 || PayingSide() < 0 || resultBalance < -0x7FFFFFFFLL - 1 || resultBalance > 0x7FFFFFFF) return;
    AppData* app = lobby ? lobby->GetAppData() : nullptr;
    ByteStream s;
    // What is sent is the mode and the balance after the exchange, not the typed amount or the
    // units.
    WriteExchangeRequest(s, mode, (int)resultBalance);
    SendRoomMessage(app ? app->connection : nullptr, ExchangeRequest, s);
    // Disabled once sent, so that the same request is not repeated; a later text change that
    // yields units enables the key again.
    SetSubmit(0);
}

int ExchangeForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == kCancelKey) {
        // The form takes kCloseMs to close, but the lobby is told at once and its soft keys return
        // without waiting for Free.
        CloseForm(kCloseMs);
        if (lobby) {
            lobby->ExchangeFormClosed(this);
            lobby->SlideInSoftKeys();
        }
    } else if (nodeId == kSubmitKey) {
        Submit();
    }
    return 1;
}

void ExchangeForm::DrawRateLine() {
    DUVUWSEngine* ui = GetEngine();
    TOVCanvas* canvas = ui ? ui->GetCanvas() : nullptr;
    TOVFont* font = ui ? ui->GetFontByKey(kFontKey) : nullptr;
    if (!canvas || !font) return;
    canvas->SetFont(font);
    const TOVPoint at = ScreenPos(Node(kRateAnchor));
    // x runs along the line "1", unit image, "=" with the rate, chip image. With a text 8 wide and
    // an image 16 wide, the second part starts 24 to the right of the anchor.
    int x = at.x;
    const TOVString parts[2] = {TOVString(u"1"), TOVString(u"=") + TOVString(rate, 1)};
    const unsigned int images[2] = {kUnitImage, kChipImage};
    const int before = font->SetColor(0); // the package font is shared: its colour comes back after
    for (int i = 0; i < 2; ++i) {
        // Each text is drawn twice: first in colour 0 one pixel right and down as a shadow, then
        // in the rate colour on top.
        font->SetColor(0);
        canvas->DrawText(parts[i], x + 1, at.y + 1);
        font->SetColor(ui->ConvertColor(kRateColour));
        canvas->DrawText(parts[i], x, at.y);
        x += canvas->GetTextExtent(parts[i]).x;
        if (TOVImage* img = ui->GetImage(images[i])) {
            img->Draw(canvas, x, at.y, 0, nullptr);
            x += img->width;
        }
    }
    font->SetColor((unsigned long)before);
}

// Draws with whatever font the canvas holds, so the caller sets it first. The text is made from an
// int, so larger values are clamped: 3000000000 is drawn as 2147483647.
void ExchangeForm::DrawNumber(int nodeId, long long value) {
    DUVUWSEngine* ui = GetEngine();
    DUVUCNode* n = Node(nodeId);
    if (!n || !ui || !ui->GetCanvas()) return;
    const TOVPoint at = ScreenPos(n);
    const long long shown = value > 0x7FFFFFFF ? 0x7FFFFFFF : value < -0x7FFFFFFF ? -0x7FFFFFFF : value;
    ui->GetCanvas()->DrawText(TOVString((int)shown, 1), at.x, at.y);
}

void ExchangeForm::Draw() {
    Paint();
    if (firstChild && visible) firstChild->Draw();
    DrawRateLine();
    DUVUWSEngine* ui = GetEngine();
    if (state == StateShown && digitFont && ui && ui->GetCanvas()) {
        // DrawRateLine may have left the package font on the canvas, so the digit font is set
        // after it and before the numbers.
        ui->GetCanvas()->SetFont(digitFont);
        DrawNumber(kBalanceLabel, resultBalance);
        DrawNumber(kChipsLabel, resultChips);
        DrawNumber(kUnitsLabel, units);
    }
    // The next sibling comes last, so it paints over this form's numbers.
    if (next) next->Draw();
}

// ---- the result

ExchangeResultForm* ExchangeResultForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) ExchangeResultForm(engine, frame);
}

ExchangeResultForm::ExchangeResultForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : ConfirmForm(engine, frame, kOkKey, kNoKey), lobby(nullptr) {}

// Shows text as it stands at the time of the call, so it must be filled in beforehand.
int ExchangeResultForm::ShowText() {
    if (DUVUCNode* label = Node(kText)) {
        label->SetText(text);
        label->SetTextMode(2);
    }
    return 0;
}

// The soft keys and the exchange form are handled here rather than on a key press, so they follow
// whichever way the result form goes. The base teardown comes last, after the lobby calls.
void ExchangeResultForm::Free() {
    if (lobby) {
        lobby->SlideInSoftKeys();
        lobby->CloseExchangeForm();
    }
    ConfirmForm::Free();
}
