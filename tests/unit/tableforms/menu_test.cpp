// The table menu: which items it offers for the table's state, what it does with a chosen item, and how
// it looks in and out of the own turn.
#include <string>
#include <vector>

#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "referencepicture.h"
#include "tableformsfixture.h"
#include "uwpcompiler.h"

namespace {

// Seats the cast before a menu opens, because the menu takes its friend items and their names from
// the seats. Tests set the table's turn and the app's switches first, then read the items shown.
class Menu : public TableFormTest {
protected:
    void SetUp() override {
        TableFormTest::SetUp();
        SeatCast();
    }
    // Gives null when the form has no pane, and Shown turns that into 0.
    DUVUCMenuItem* Item(int id) { return Pane() ? Pane()->FindMenuItem(id) : nullptr; }
    int Shown(int id) {
        DUVUCMenuItem* item = Item(id);
        return item && item->IsVisible();
    }
};

struct MenuCase {
    const char* what;
    // actionIndex 0 is check or call, 1 bet or raise, 2 fold. checkLabels picks check and bet when
    // 1, call and raise when 0; fold has one item for both.
    int ownTurn, actionIndex, checkLabels, chipsRequired, poc;
    int action;  // the action item shown, 0 none
    int current; // the current item
};

TEST_F(Menu, OffersTheSelectedActionOnlyInTheOwnTurnAndMakesTheFirstOfferCurrent) {
    const MenuCase cases[] = {
        {"check", 1, 0, 1, 0, 0, 2004, 2004},
        {"call", 1, 0, 0, 0, 0, 2005, 2005},
        {"bet", 1, 1, 1, 0, 0, 2016, 2016},
        {"raise", 1, 1, 0, 0, 0, 2006, 2006},
        {"fold", 1, 2, 1, 0, 0, 2007, 2007},
        {"fold with call labels", 1, 2, 0, 0, 0, 2007, 2007},
        {"own turn without a selection", 1, -1, 1, 1, 1, 0, 2008},
        {"another index", 1, 3, 1, 0, 0, 0, 2009},
        {"not the own turn", 0, 1, 0, 1, 1, 0, 2008},
        {"talk is off", 0, 0, 1, 1, 0, 0, 2009},
        {"talk without the chips rule", 0, 0, 1, 0, 1, 0, 2009},
        {"talk value 2", 0, 0, 1, 1, 2, 0, 2009},
        {"action before talk", 1, 1, 0, 1, 1, 2006, 2006},
    };
    const int actions[] = {2004, 2005, 2016, 2006, 2007};
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        table.ownTurn = c.ownTurn;
        table.actionIndex = c.actionIndex;
        table.checkLabels = c.checkLabels;
        app.chipsRequired = c.chipsRequired;
        app.poc = c.poc;
        // The state has to be in place by now, as the menu settles its action item and current
        // item when it opens.
        DUVUCForm* menu = Open(1);
        ASSERT_NE(nullptr, menu);
        for (int id : actions)
            EXPECT_EQ(id == c.action, Shown(id)) << id;
        // Talk needs the chips rule and a poc of exactly 1; a poc of 2 hides it like 0.
        EXPECT_EQ(c.chipsRequired && c.poc == 1, Shown(2008));
        EXPECT_TRUE(Shown(2009));
        EXPECT_TRUE(Shown(2012));
        // The current item is the first one shown, in the order action, talk, 2009. Without an
        // action and with talk hidden, 2009 is left.
        EXPECT_EQ(c.current, CurrentItem());
        // Closed and run to its end, so that the next case builds a new menu from its own state.
        menu->CloseForm(0);
        Run(100);
        ASSERT_EQ(nullptr, OpenForm(2001));
    }
}

TEST_F(Menu, OffersEveryOpponentWhoIsNotAFriendUnderTheirName) {
    host.friends.Befriend(3003, 3); // Cara on seat 3 is a friend; seat 2 is empty
    app.LoadFriends();              // as a lobby start does
    Open(1);
    // The items follow the seats: 2031 is Bob on seat 1, 2032 the empty seat 2 and 2033 Cara on
    // seat 3.
    EXPECT_TRUE(Shown(2031));
    EXPECT_EQ("Bob", U8(Item(2031)->GetText()));
    EXPECT_FALSE(Shown(2032));
    EXPECT_FALSE(Shown(2033));
    EXPECT_TRUE(Item(2012)->IsEnabled());
}

TEST_F(Menu, WithoutAFriendsStoreEveryOpponentIsOfferedAndTheFriendsEntryIsDisabled) {
    app.friendsStore = nullptr;
    Open(1);
    EXPECT_TRUE(Shown(2031));
    // Without a store nobody counts as a friend, so Cara is offered too. The parent entry 2012
    // stays visible but cannot be opened.
    EXPECT_TRUE(Shown(2033));
    EXPECT_EQ("Cara", U8(Item(2033)->GetText()));
    EXPECT_TRUE(Shown(2012));
    EXPECT_FALSE(Item(2012)->IsEnabled());
}

TEST_F(Menu, ChoosingAnOpponentStoresThemAsAFriendAndClosesTheMenu) {
    table.seats[1].key = UserKey((int)3000000000u, 9); // shown unsigned
    Open(1);
    Pane()->SetCurItem(Item(2012), 1);
    Key(1); // opens the friends
    ASSERT_NE(nullptr, Pane()->GetOpenSubMenu());
    Key(1); // Bob
    // The stored key is the second word, a dash and the first word read as unsigned. As a signed
    // 32-bit number, 3000000000 would read -1294967296.
    EXPECT_EQ(std::vector<std::u16string>{u"9-3000000000"}, host.friends.keys);
    EXPECT_EQ(std::vector<int>{2031}, table.commands); // the table hears the item too
    EXPECT_GE(table.Count("slide in"), 1);
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(2001));
}

TEST_F(Menu, WithoutAFriendsStoreChoosingAnOpponentOnlyCloses) {
    app.friendsStore = nullptr;
    Open(1);
    Pane()->SetCurItem(Item(2012), 1);
    Key(1); // the disabled friends entry opens nothing
    EXPECT_EQ(nullptr, Pane()->GetOpenSubMenu());
    // The disabled entry gives the keys no way to reach an opponent, so the choice is handed to
    // the form directly.
    static_cast<TableMenuForm*>(OpenForm(2001))->OnMenuItemChosen(2031);
    EXPECT_TRUE(host.friends.keys.empty());
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(2001));
}

TEST_F(Menu, SelectChoosesTheCurrentItemAndBackClosesWithoutAChoice) {
    // The own turn with index 2 makes fold, 2007, the current item that select then chooses.
    table.ownTurn = 1;
    table.actionIndex = 2;
    Open(1);
    Key(2); // select: the fold that is current
    // The chosen item reaches the table first and the select key's own command second; back sends
    // its command alone.
    EXPECT_EQ((std::vector<int>{2007, 2002}), table.commands);
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(2001));

    table.commands.clear();
    table.calls.clear();
    Open(1);
    Key(3); // back
    EXPECT_EQ(std::vector<int>{2003}, table.commands);
    EXPECT_EQ(1, table.Count("slide in"));
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(2001));
    EXPECT_EQ(2, table.Count("slide in")); // and once more as it goes
}

TEST_F(Menu, TalkFollowsThePushToTalkSwitchWhileOpenOnlyUnderTheChipsRule) {
    app.chipsRequired = 1;
    app.poc = 1;
    Open(1);
    EXPECT_TRUE(Shown(2008));
    app.poc = 0;
    // An open menu reads the switch again as it runs: 0 hides the item and 1 shows it.
    Run(20);
    EXPECT_FALSE(Shown(2008));
    app.poc = 7; // neither: left as it is
    Run(20);
    EXPECT_FALSE(Shown(2008));
    app.poc = 1;
    Run(20);
    EXPECT_TRUE(Shown(2008));
    OpenForm(2001)->CloseForm(0);
    Run(100);

    // poc is still 1 here, so it is the missing chips rule alone that keeps talk hidden.
    app.chipsRequired = 0;
    Open(1);
    Run(20);
    EXPECT_FALSE(Shown(2008));
}

TEST_F(Menu, LooksRightInAndOutOfTheOwnTurn) {
    table.ownTurn = 1;
    table.actionIndex = 1;
    table.checkLabels = 0;
    app.chipsRequired = 1;
    app.poc = 1;
    Open(1);
    Render();
    EXPECT_EQ("", MatchReference(&host.canvas, TOV_SOURCE_DIR "/tests/unit/tableforms/ref/menu_own_turn.png",
                                 TOV_BINARY_DIR "/tableforms/menu_own_turn.png"));
    // The first menu has to be gone before the second opens, or both would be in the picture.
    OpenForm(2001)->CloseForm(0);
    Run(100);
    // The selected index stays 1, so the raise disappears only because the turn is no longer the
    // player's.
    table.ownTurn = 0;
    Open(1);
    Render();
    EXPECT_EQ("", MatchReference(&host.canvas, TOV_SOURCE_DIR "/tests/unit/tableforms/ref/menu_waiting.png",
                                 TOV_BINARY_DIR "/tableforms/menu_waiting.png"));
}

TEST_F(Menu, APackageWithoutThePaneOpensAnEmptyMenu) {
    // Frame 2001 gets a back key and no menu pane, so the form opens with nothing to fill.
    UwpCompiler::Result r = UwpCompiler::Compile("package \"P.uwp\"\nframe 1001 0 0 240 300\n"
                                                 "frame 2001 0 0 240 300\n  key 2003 0 0 10 10\n",
                                                 "p.uwps");
    ASSERT_TRUE(r.ok) << r.error;
    // Loaded before the menu opens, which then takes its frame from this package.
    ASSERT_EQ(0, engine->LoadPackageBytes(r.bytes.data(), (int)r.bytes.size(), host.dataFolder));
    ASSERT_NE(nullptr, Open(1));
    // Select finds no current item here, and the form must stand that.
    Key(2);
    Press(Find(2003));
    Run(400);
    EXPECT_EQ(nullptr, OpenForm(2001));
}

} // namespace
