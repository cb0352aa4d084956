// Bot play at the table with a fixed clock and seed: the pauses and the actions in the order of the draws,
// the between-hands decisions, the stay limit and the choice of an action by style and cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appdata.h"
#include "card.h"
#include "fakeengine.h"
#include "qcbplayui.h"
#include "tableuser.h"
#include "tovgrid.h"
#include "tovosutil.h"

namespace {

// The table with what its bot play drives written down: "ctrl 262 1" performs the grid's item, "ctrl 257 0"
// confirms, "command 3002" leaves.
class BotTable : public PlayUI {
public:
    static BotTable* Make(AppData* app) { return new BotTable(app); }
    // Writes the message down and performs nothing, so what changes in the table afterwards is
    // StepBot's own doing.
    int HandleCtrlMsg(TOVControl*, unsigned long msg, unsigned long param) override {
        calls.push_back("ctrl " + std::to_string(msg) + " " + std::to_string(param));
        return 0;
    }
    int OnCommand(int id, int event, int) override {
        if (event == 1) calls.push_back("command " + std::to_string(id));
        return 0;
    }
    std::vector<std::string> calls;

private:
    explicit BotTable(AppData* app) : PlayUI(app) {}
};

const UserKey kOwn(1001, 1);

// Holds one table with the local player on seat 0, five board cards and no action grid. A test
// sets seed, pause, phase and turn by hand, steps the bot with Ticks and compares the table's
// calls with draws it repeats through Draws.
class Bot : public ::testing::Test {
protected:
    void SetUp() override {
        host.now = 1000;
        app.engine = &host;
        app.botMode = 1;
        app.ownKey = kOwn;
        table = BotTable::Make(&app);
        own = LocalTableUser::Create(table, nullptr, &app);
        ASSERT_NE(nullptr, own);
        // The same key as in app.ownKey; a test puts it into actor to make the turn the player's
        // own.
        own->key = kOwn;
        table->lpUsers[0] = own;
        for (int i = 0; i < PlayUI::kBoardCards; ++i)
            table->board[i] = Card::Create();
        table->loaded = 1;
    }
    // The table goes last, once its pointers to the released cards, user and grid are null. The
    // grid exists only in tests that called Grid().
    void TearDown() override {
        for (int i = 0; i < PlayUI::kBoardCards; ++i) {
            if (table->board[i]) table->board[i]->Release();
            table->board[i] = nullptr;
        }
        table->lpUsers[0] = nullptr;
        own->Release();
        if (grid) grid->Release();
        table->grid = nullptr;
        table->Release();
    }
    // The cards the bot knows: five board ranks, then the two hole ranks (suits do not matter).
    void Cards(const std::vector<int>& ranks) {
        for (int i = 0; i < 5; ++i)
            table->board[i]->SetRank(ranks[i]);
        // Cards runs once per case on the same user, so the hole cards of the case before have to
        // go first.
        own->ClearHoleCards();
        own->AddHoleCard(ranks[5]);
        // Moving the second card on by 13 keeps its rank but gives it another number: a pair of
        // fives is added as 5 and 18.
        own->AddHoleCard(13 + ranks[6]);
    }
    void Grid() {
        grid = TOVGrid::Create(nullptr, &host.canvas, PlayUI::kActionGridId, TOVPoint(5, 120), TOVPoint(67, 81),
                               nullptr, nullptr, nullptr, 0, 0, 0, 0);
        ASSERT_NE(nullptr, grid);
        // One item for each choice by index: 0 checks or calls, 1 bets or raises, 2 folds. The
        // texts play no part.
        for (int i = 0; i < 3; ++i)
            grid->Add(TOVString(u"x"), nullptr, nullptr, nullptr, nullptr);
        table->grid = grid;
    }
    // The draws of a seed, as the platform's generator gives them.
    static std::vector<int> Draws(int seed, int n) {
        std::vector<int> out;
        // Each draw advances the local copy of the seed, so the caller can still give the
        // untouched seed to the table and expect the same draws there.
        for (int i = 0; i < n; ++i)
            out.push_back(TOVOSUtil::Random(&seed));
        return out;
    }
    // A seed whose first draw % 100 is at least (or below) 98.
    static int SeedWithFirst(bool leaves) {
        // Remainders 98 and 99 mean leaving, 0 to 97 staying. The search has no upper end and
        // returns the first seed that fits.
        for (int seed = 1;; ++seed)
            if ((Draws(seed, 1)[0] % 100 >= 98) == leaves) return seed;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the step, so the bot sees the new time: n ticks are 20 * n
            // ms.
            host.now += 20;
            table->StepBot();
        }
    }

    FakeEngine host;
    AppData app;
    BotTable* table = nullptr;
    LocalTableUser* own = nullptr;
    TOVGrid* grid = nullptr;
};

TEST_F(Bot, LoadingDrawsTheStyleAndTheFirstPauseFromTheClock) {
    host.now = 4242;
    table->StartBot();
    // The order counts: the first draw gives the style, 0 to 2, and the second the pause, 30 to 99
    // ticks.
    const std::vector<int> d = Draws(4242, 2);
    EXPECT_EQ(d[0] % 3, table->botStyle);
    EXPECT_EQ(d[1] % 70 + 30, table->botCountdown);
    EXPECT_EQ(4242, table->stayStart);
    app.botMode = 0;
    // Cleared so that a start without bot mode that still wrote the clock value would show.
    table->stayStart = 0;
    table->StartBot();
    EXPECT_EQ(0, table->stayStart);
}

TEST_F(Bot, ActsOnTheSixthTickOfATurnAppliedWithFivePausesLeftOncePerTurn) {
    Grid();
    table->botSeed = 77;
    table->botStyle = 1;
    table->botCountdown = 5;
    table->checkLabels = 1;
    table->phase = 2;
    table->actor = kOwn;
    // The pause runs 5, 4, 3, 2, 1, 0 over these ticks. Only a tick that finds it already at 0
    // decides, which is the sixth.
    Ticks(5);
    EXPECT_TRUE(table->calls.empty());
    EXPECT_EQ(0, table->botCountdown);
    Ticks(1);
    const std::vector<int> d = Draws(77, 2);
    const int item = d[0] % 100 < 60 ? 0 : 1; // style 1, check/bet labels, no pair among the cards
    EXPECT_EQ(std::vector<std::string>{"ctrl 262 1"}, table->calls);
    EXPECT_EQ(item, grid->GetItemIndex());
    // The action takes the first draw and the next pause the second; a draw added between them
    // would shift the play that follows.
    EXPECT_EQ(d[1] % 70 + 30, table->botCountdown);
    // Acting clears the actor, and this is what keeps the bot from acting again in the same turn.
    EXPECT_EQ(0, table->actor.word0);
    Ticks(200); // no turn: nothing more
    EXPECT_EQ(1u, table->calls.size());
}

TEST_F(Bot, TheSameSeedAndClockPlayTheSameHand) {
    // Plays four turns from a fixed seed, style and pause, and notes for each the ticks it took
    // and the item chosen, for example "1:0".
    auto run = [&]() {
        table->calls.clear();
        table->botSeed = 9;
        table->botStyle = 2;
        table->botCountdown = 0;
        std::vector<std::string> out;
        for (int turn = 0; turn < 4; ++turn) {
            // Phases 1 to 4 stay clear of the prompt phases, in which an action is chosen but not
            // performed.
            table->phase = 1 + turn;
            table->checkLabels = turn % 2;
            table->actor = kOwn;
            int ticks = 0;
            // The limit of 200 ends the loop if the bot never acts; the longest pause lets it act
            // by tick 100.
            while (table->actor.word0 && ticks < 200) {
                Ticks(1);
                ++ticks;
            }
            out.push_back(std::to_string(ticks) + ":" + std::to_string(grid->GetItemIndex()));
        }
        return out;
    };
    Grid();
    Cards({2, 7, 9, 11, 13, 4, 6});
    const std::vector<std::string> first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(1, std::stoi(first[0])); // the first decision comes at once, the others after 30 to 99 ticks
    for (int i = 1; i < 4; ++i) {
        // A pause of p ticks is followed by the tick that acts, so pauses of 30 to 99 give 31 to
        // 100.
        EXPECT_GE(std::stoi(first[i]), 31);
        EXPECT_LE(std::stoi(first[i]), 100);
    }
}

TEST_F(Bot, InThePromptPhasesItChoosesButPerformsNothing) {
    Grid();
    for (int phase : {5, 7}) {
        table->calls.clear();
        table->phase = phase;
        table->readySent = 1; // no between-hands decisions
        table->botCountdown = 0;
        table->actor = kOwn;
        Ticks(1);
        EXPECT_TRUE(table->calls.empty()) << phase;
        // The turn is used up all the same: the actor is cleared though no control message went
        // out.
        EXPECT_EQ(0, table->actor.word0);
    }
}

TEST_F(Bot, BetweenHandsItConfirmsThePromptAndNowAndThenLeaves) {
    struct Case {
        int phase;
        bool leaves;
        int prompt;
        std::vector<std::string> calls;
        // Added to the second draw % 70: 30 gives a pause of 30 to 99 ticks, 300 the longer one of
        // 300 to 369 after leaving.
        int pauseBase;
    } cases[] = {
        {5, false, 1, {"ctrl 257 0"}, 30},
        {7, false, 0, {}, 30},
        {5, true, 1, {"command 3002"}, 300},
        {7, true, 1, {"command 3002"}, 300},
        {6, true, 1, {"ctrl 257 0"}, 30}, // in phase 6 it confirms whatever it drew
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + (c.leaves ? " leaves" : " stays"));
        table->calls.clear();
        const int seed = SeedWithFirst(c.leaves);
        table->botSeed = seed;
        // Two ticks use up the pause and the third decides.
        table->botCountdown = 2;
        table->phase = c.phase;
        table->readySent = 0;
        // A staying bot without a prompt performs nothing, yet it still spends the second draw on
        // a new pause.
        table->promptShown = c.prompt;
        Ticks(2);
        EXPECT_TRUE(table->calls.empty());
        Ticks(1);
        EXPECT_EQ(c.calls, table->calls);
        EXPECT_EQ(Draws(seed, 2)[1] % 70 + c.pauseBase, table->botCountdown);
    }
}

TEST_F(Bot, OnceReadyTheBetweenHandsDecisionsStop) {
    table->phase = 5;
    table->readySent = 1;
    table->promptShown = 1;
    table->botCountdown = 0;
    // About three times the longest ordinary pause, so a decision that was only delayed would show
    // too.
    Ticks(300);
    EXPECT_TRUE(table->calls.empty());
}

TEST_F(Bot, LeavesOnceAfterFiveMinutesWithoutAHandUntilTheNextOne) {
    table->stayStart = 1000;
    // The first tick brings the clock to 301000, which is 300000 ms after the start at 1000. The
    // limit has to be exceeded, so the bot leaves at 301020.
    host.now = 301000 - 20;
    Ticks(1); // exactly 300000 ms: not yet
    EXPECT_TRUE(table->calls.empty());
    Ticks(1);
    EXPECT_EQ(std::vector<std::string>{"command 3002"}, table->calls);
    // Zero switches the limit off. Measured from 0, a clock beyond 301000 would otherwise make the
    // bot leave again on the next tick.
    EXPECT_EQ(0, table->stayStart);
    Ticks(100);
    EXPECT_EQ(1u, table->calls.size());
    table->RestartStayLimit();
    EXPECT_EQ(host.now, table->stayStart);
}

TEST_F(Bot, WithoutBotModeNothingPlays) {
    app.botMode = 0;
    // Sets up several reasons to act at once: a stay limit long past, the own turn and a
    // between-hands phase with no pause left.
    table->stayStart = 1;
    table->actor = kOwn;
    table->phase = 5;
    table->botCountdown = 0;
    host.now = 900000;
    Ticks(10);
    EXPECT_TRUE(table->calls.empty());
    table->RestartStayLimit();
    EXPECT_EQ(1, table->stayStart);
}

// One choice to check: the table's state, the cards as five board ranks and two hole ranks, the
// first draw and the grid index expected from them.
struct ChoiceCase {
    const char* what;
    // A dimmed of 1 makes item 1 unavailable, so a style that would raise has to fall back to item
    // 0.
    int style, phase, checkLabels, dimmed;
    std::vector<int> ranks;
    int firstDraw; // % 100 of the first draw the seed gives
    int item;
};

TEST_F(Bot, ChoosesByStyleLabelsAndCards) {
    Grid();
    // With a draw of 10, style 0 folds a pair of fives in phase 4, but takes item 0 in phase 3 or
    // with a pair of eights. Without a pair, the same style takes item 1 on a draw of 50 under
    // check labels.
    const ChoiceCase cases[] = {
        {"one low pair folds late", 0, 4, 1, 0, {2, 7, 9, 11, 13, 5, 5}, 10, 2},
        {"one low pair too early", 0, 3, 1, 0, {2, 7, 9, 11, 13, 5, 5}, 10, 0},
        {"one high pair", 0, 4, 1, 0, {2, 7, 9, 11, 13, 8, 8}, 10, 0},
        {"two pairs take no fold test", 1, 4, 1, 0, {2, 2, 9, 11, 13, 5, 5}, 10, 0},
        {"three of a kind takes no fold test", 1, 4, 1, 0, {5, 7, 9, 11, 13, 5, 5}, 10, 0},
        {"style 0 bets", 0, 2, 1, 0, {2, 7, 9, 11, 13, 4, 6}, 50, 1},
        {"style 0 raises", 0, 2, 0, 0, {2, 7, 9, 11, 13, 4, 6}, 10, 1},
        {"style 0 cannot raise past three", 0, 2, 0, 1, {2, 7, 9, 11, 13, 4, 6}, 10, 0},
        {"style 1 calls before the flop", 1, 1, 0, 0, {2, 7, 9, 11, 13, 4, 6}, 5, 0},
        {"style 2 raises after it", 2, 2, 0, 0, {2, 7, 9, 11, 13, 4, 6}, 40, 1},
        {"style 2 folds a low pair early", 2, 2, 1, 0, {2, 7, 9, 11, 13, 3, 3}, 10, 2},
        {"another style bets", 5, 2, 1, 0, {2, 7, 9, 11, 13, 4, 6}, 0, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Cards(c.ranks);
        table->phase = c.phase;
        table->checkLabels = c.checkLabels;
        // One grid serves the whole list, so the dimming is written for each case, also when it is
        // 0; otherwise it would carry over.
        grid->DimItem(1, c.dimmed);
        int seed = 1;
        // Looks for a seed whose first draw leaves exactly the wanted remainder. The table gets
        // that seed unused, so this is the draw its choice starts with.
        while (Draws(seed, 1)[0] % 100 != c.firstDraw)
            ++seed;
        table->botSeed = seed;
        // Asks for the choice directly, so neither the pause nor the turn has a part in the
        // result.
        EXPECT_EQ(c.item, table->ChooseBotAction(c.style));
    }
}

} // namespace
