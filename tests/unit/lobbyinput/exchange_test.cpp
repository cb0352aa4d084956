// The exchange: the figures of a typed amount at their limits, what is refused, the request, the result form.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "duvuceditbox.h"
#include "imagecharfont.h"
#include "lobbyrig.h"
#include "referencepicture.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "standardroom.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

// The form counts in whole units: the typed amount divided by the rate, rounded down. Buying takes
// the units from the balance and adds units * rate to the chips; selling does the reverse.
class Exchange : public StandardRoomTest {
protected:
    // The exchange opened from the menu with these figures.
    ExchangeForm* Open(int mode, int balance, int chips, int rate) {
        // The figures have to stand before the command, because the form opens on them.
        rig.app.balance = balance;
        rig.lobby->GetOwnUser()->chips = chips;
        rig.app.exchangeRate1 = rig.app.exchangeRate2 = rate;
        rig.Command(mode ? 2040 : 2041);
        rig.Wait(400);
        return static_cast<ExchangeForm*>(rig.OpenForm(ExchangeForm::kTypeId));
    }
    // The tick comes once, after the whole text. A digit the form refuses shows only in what Typed
    // returns afterwards.
    void Type(const std::string& text) {
        for (char c : text)
            rig.Char(c);
        rig.Tick();
    }
    std::string Typed(ExchangeForm* f) {
        TOVString t;
        f->amountBox->GetText(t);
        return U8(t);
    }
    std::string SubmitCaption(ExchangeForm* f) { return U8(f->submitKey->GetText()); }
};

} // namespace

// 250 at 100 chips a unit buys 2 units: the balance goes from 5 to 3 and the chips from 0 to 200,
// while the odd 50 moves nothing.
TEST_F(Exchange, BuyingSendsTheResultingBalanceAndTheResultClosesBothForms) {
    ExchangeForm* f = Open(1, 5, 0, 100);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(f, rig.lobby->GetExchangeForm());
    EXPECT_EQ(rig.Ui(129), U8(f->FindNode(ExchangeForm::kTitle)->GetText()));
    EXPECT_EQ(0, f->submitKey->IsEnabled());
    ASSERT_NE(nullptr, f->digitFont);
    EXPECT_GT(f->digitFont->GetRangeCount(), 0) << "the package's digit images";
    Type("250");
    EXPECT_EQ(2, f->units);
    EXPECT_EQ(3, f->resultBalance);
    EXPECT_EQ(200, f->resultChips);
    EXPECT_EQ(1, f->submitKey->IsEnabled());
    EXPECT_EQ(rig.Ui(2), SubmitCaption(f));
    // The picture is drawn with the 250 typed, so the figures checked above are part of what is
    // compared.
    rig.lobby->Render();
    EXPECT_EQ("", MatchReference(&rig.engine.canvas, TOV_SOURCE_DIR "/tests/unit/lobbyinput/ref/exchange.png",
                                 TOV_BINARY_DIR "/shots/lobby-exchange.png"));

    // Earlier messages are dropped so that the count below covers only what the two submits send.
    rig.Take();
    // The activation is given to the lobby and to the form, and together they may send just one
    // request.
    rig.lobby->OnCommand(ExchangeForm::kSubmitKey, 1, 0);
    f->OnNodeEvent(ExchangeForm::kSubmitKey, 1, 0);
    std::vector<Sent> sent = rig.Take(ExchangeRequest);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1, sent[0].Int(0));
    // The request carries the balance after the exchange, 5 - 2 = 3, and not the typed amount.
    EXPECT_EQ(3, sent[0].Int(1));
    // Until the answer comes the key is off and has no caption, so the same exchange is not asked
    // for twice.
    EXPECT_EQ(0, f->submitKey->IsEnabled());
    EXPECT_EQ("", SubmitCaption(f));

    // Code 0 comes with the new balance and the new chips, and both replace the stored values.
    rig.Send(ExchangeResult, Msg().I(0).I(3).I(200));
    EXPECT_EQ(3, rig.app.balance);
    EXPECT_EQ(200, rig.lobby->GetOwnUser()->chips);
    EXPECT_EQ(1, f->submitKey->IsEnabled()) << "the server answered";
    rig.Wait(300);
    DUVUCForm* result = rig.OpenForm(ExchangeResultForm::kTypeId);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(rig.Ui(115), U8(result->FindNode(ExchangeResultForm::kText)->GetText()));
    // The form is cast to its own type first, because the handler is called through that type's
    // NodeObserver base.
    static_cast<NodeObserver*>(static_cast<ExchangeResultForm*>(result))->OnNodeEvent(ExchangeResultForm::kOkKey, 1, 0);
    rig.Wait(400);
    EXPECT_EQ(nullptr, rig.OpenForm(ExchangeResultForm::kTypeId));
    EXPECT_EQ(nullptr, rig.OpenForm(ExchangeForm::kTypeId));
    EXPECT_EQ(nullptr, rig.lobby->GetExchangeForm());
    EXPECT_EQ(0, rig.SoftKeysOut());
}

// A digit that would take the balance or the chips below 0 is refused, and the digits before it
// stay. With balance 2 and rate 100, "30" is 0 units but "300" would be 3, so the text stays "30"
// and nothing moves.
TEST_F(Exchange, TypedAmountsAtTheLimits) {
    struct Case {
        const char* what;
        int mode, balance, chips, rate;
        const char* typed;
        const char* kept;
        int units;
        // Wider than int because the chips can pass INT_MAX: 2147483647 + 999999999 = 3147483646.
        long long balanceAfter, chipsAfter;
    } cases[] = {
        {"below one unit", 1, 5, 0, 100, "99", "99", 0, 5, 0},
        {"balance would go below 0", 1, 2, 0, 100, "300", "30", 0, 2, 0},
        {"chips would go below 0", 0, 7, 150, 100, "200", "20", 0, 7, 150},
        {"selling", 0, 7, 450, 100, "420", "420", 4, 11, 50},
        {"the number box takes no letter", 1, 50, 0, 10, "12a4", "124", 12, 38, 120},
        {"at most nine digits", 0, 0, INT_MAX, 1, "1234567890", "123456789", 123456789, 123456789,
         (long long)INT_MAX - 123456789},
        {"rate 0 moves nothing", 1, 500, 0, 0, "5", "5", 0, 500, 0},
        {"a negative rate moves nothing", 1, 500, 0, -3, "9", "9", 0, 500, 0},
        {"chips beyond the int range do not wrap", 1, INT_MAX, INT_MAX, 1, "999999999", "999999999", 999999999,
         (long long)INT_MAX - 999999999, (long long)INT_MAX + 999999999},
        {"a negative balance refuses every unit", 1, -5, 0, 1, "3", "", 0, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExchangeForm* f = Open(c.mode, c.balance, c.chips, c.rate);
        ASSERT_NE(nullptr, f);
        Type(c.typed);
        EXPECT_EQ(c.kept, Typed(f));
        EXPECT_EQ(c.units, f->units);
        EXPECT_EQ(c.balanceAfter, f->resultBalance);
        EXPECT_EQ(c.chipsAfter, f->resultChips);
        // The key needs at least one whole unit, so 99 at rate 100 leaves it off.
        EXPECT_EQ(c.units != 0, f->submitKey->IsEnabled());
        // Drawing runs in each case as well, with the chips past the int range among the figures.
        rig.Render();
        f->OnNodeEvent(ExchangeForm::kCancelKey, 1, 0);
        rig.Wait(400);
        EXPECT_EQ(nullptr, rig.lobby->GetExchangeForm());
        EXPECT_EQ(0, rig.SoftKeysOut());
    }
    EXPECT_TRUE(rig.Take(ExchangeRequest).empty());
}

// At rate 1 the texts "250", "25" and "2" give as many units. The empty text is not counted anew,
// so 2 units and an enabled key remain.
TEST_F(Exchange, DeletingEveryDigitKeepsTheLastFigures) {
    ExchangeForm* f = Open(1, 500, 0, 1);
    ASSERT_NE(nullptr, f);
    Type("250");
    Type("\b\b\b"); // the last text the form saw is "2"
    EXPECT_EQ("", Typed(f));
    EXPECT_EQ(2, f->units);
    EXPECT_EQ(1, f->submitKey->IsEnabled());
}

TEST_F(Exchange, SubmitCountsFromTheBalanceTheServerSentLast) {
    ExchangeForm* f = Open(1, 500, 0, 100);
    ASSERT_NE(nullptr, f);
    Type("300");
    rig.Send(BalanceUpdate, Msg().I(200));
    rig.Take();
    f->OnNodeEvent(ExchangeForm::kSubmitKey, 1, 0);
    std::vector<Sent> sent = rig.Take(ExchangeRequest);
    ASSERT_EQ(1u, sent.size());
    // The 3 units come off the new balance, 200 - 3 = 197; the balance at the time of typing would
    // have given 497.
    EXPECT_EQ(197, sent[0].Int(1));

    rig.Send(ExchangeResult, Msg().I(7)); // another code: no values, an empty message
    rig.Send(BalanceUpdate, Msg().I(2));
    // The 3 units still stand, and 2 - 3 = -1, so this submit sends nothing.
    f->OnNodeEvent(ExchangeForm::kSubmitKey, 1, 0);
    EXPECT_TRUE(rig.Take(ExchangeRequest).empty()) << "the balance would go below 0";
    rig.Wait(300);
    DUVUCForm* result = rig.OpenForm(ExchangeResultForm::kTypeId);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ("", U8(result->FindNode(ExchangeResultForm::kText)->GetText()));
}

TEST_F(Exchange, TheMenuSellsAndTheChipsNoticeBuys) {
    ExchangeForm* f = Open(0, 5, 0, 100);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, f->mode);
    EXPECT_EQ(rig.Ui(130), U8(f->FindNode(ExchangeForm::kTitle)->GetText()));
    f->OnNodeEvent(ExchangeForm::kCancelKey, 1, 0);
    rig.Wait(400);
    // The notice's command opens the form for buying, although the form before it was selling.
    rig.Command(11002, 1);
    rig.Wait(400);
    ASSERT_NE(nullptr, rig.lobby->GetExchangeForm());
    EXPECT_EQ(1, rig.lobby->GetExchangeForm()->mode);
    // A result that comes for a form already gone still shows and closes cleanly.
    rig.lobby->GetExchangeForm()->OnNodeEvent(ExchangeForm::kCancelKey, 1, 0);
    rig.Wait(400);
    // With no exchange form open the lobby still shows the result, and code 1 picks text 116 where
    // code 0 picked 115.
    rig.Send(ExchangeResult, Msg().I(1).I(9).I(9));
    rig.Wait(300);
    ASSERT_NE(nullptr, rig.OpenForm(ExchangeResultForm::kTypeId));
    EXPECT_EQ(rig.Ui(116), U8(rig.OpenForm(ExchangeResultForm::kTypeId)->FindNode(ExchangeResultForm::kText)->GetText()));
}
