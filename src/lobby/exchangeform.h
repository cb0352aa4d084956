#pragma once
#include "confirmform.h"
#include "editboxobserver.h"
#include "formbase.h"
#include "softkeysowner.h"
#include "tovcontrol.h"

class AppData;
class DUVUCEditBox;
class ImageCharFont;
class RoomUser;

// Converts between the account balance and the own chips at the login reply's rates (frame type 6001,
// index 12 of LobbyUI.UWP): mode 1 buys chips with balance, mode 0 sells chips for balance. The typed amount
// of chips is drawn with image digits; the form shows live what balance, chips and units would result and
// refuses amounts that would make the paying side negative.
class ExchangeForm : public FormBase, public TOVCtrlObserver, public EditBoxObserver {
public:
    enum { kTypeId = 6001, kSubmitKey = 6002, kCancelKey = 6003, kRateAnchor = 6004, kTitle = 6005 };
    enum { kTitleShadow = 6006, kAmountBox = 6007, kUnitsLabel = 6008, kChipsLabel = 6009, kBalanceLabel = 6010 };
    enum { kCloseMs = 350, kMaxDigits = 9 };
    enum : unsigned int { kFontKey = 0x356a192bu, kUnitImage = 0x3dac5216u, kChipImage = 0xc538a622u };
    enum { kFirstDigitImage = 161, kSubmitText = 2, kBuyTitle = 129, kSellTitle = 130 };

    // What the form reads and asks of the lobby. The lobby outlives the form.
    class Lobby : public SoftKeysOwner {
    public:
        virtual AppData* GetAppData() = 0;
        virtual RoomUser* GetOwnUser() = 0;
        // The form is closing or gone: the lobby forgets it.
        virtual void ExchangeFormClosed(ExchangeForm* form) = 0;

    protected:
        ~Lobby() {}
    };

    static ExchangeForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    void Free() override;
    int InitForm() override;
    int Open(int mode);
    // The figures of a typed amount from the current balance and chips; a rate of 0 or below moves nothing.
    int Recalc(const TOVString& text);
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnTextChanged(int nodeId) override;
    int OnEditEvent(int, int) override { return 0; }
    int HandleCtrlMsg(TOVControl*, unsigned long, unsigned long) override { return 0; }
    void Draw() override;

    // The paying side after the current figures: the balance in mode 1, the chips in mode 0.
    long long PayingSide() const { return mode ? resultBalance : resultChips; }

    int rate;
    long long resultBalance; // wide: chips near the int range plus a large amount must not wrap
    long long resultChips;
    int mode;
    int units;
    DUVUCEditBox* amountBox;
    DUVUCNode* submitKey;
    DUVUCNode* cancelKey;
    ImageCharFont* digitFont; // owned
    Lobby* lobby;             // set by the lobby right after creation; not owned

protected:
    ExchangeForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~ExchangeForm() override {}

private:
    void SetSubmit(int on);
    void Submit();
    void DrawRateLine();
    void DrawNumber(int nodeId, long long value);
};

// The server's answer to an exchange (frame type 7001, index 5): one key; closing it closes the exchange
// form too and brings the lobby's soft keys back.
class ExchangeResultForm : public ConfirmForm {
public:
    enum { kTypeId = 7001, kOkKey = 7002, kText = 7004 };

    class Lobby : public SoftKeysOwner {
    public:
        virtual void CloseExchangeForm() = 0;

    protected:
        ~Lobby() {}
    };

    static ExchangeResultForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame);

    void Free() override;
    int ShowText();

    TOVString text;
    Lobby* lobby; // set by the lobby right after creation; not owned

protected:
    ExchangeResultForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~ExchangeResultForm() override {}
};
