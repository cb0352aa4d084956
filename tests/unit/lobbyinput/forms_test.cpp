// The quit question, the connection-lost notice, the seat choice, and what the lobby does with a package
// that lacks a frame or a node.
#include <gtest/gtest.h>

#include <string>

#include "duvucform.h"
#include "duvuwsengine.h"
#include "lobbymainform.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "seatselectform.h"
#include "standardroom.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

using Forms = StandardRoomTest;

// The right soft key opens the question and then, with the question open, closes it again.
TEST_F(Forms, QuitAsksFirstAndItsCancelOnlyBringsTheSoftKeysBack) {
    rig.Key(3); // the main form's quit soft key
    ASSERT_NE(nullptr, rig.OpenForm(3003));
    // The main form's soft keys stay out as long as the question is open.
    EXPECT_TRUE(rig.SoftKeysOut());
    rig.Key(3); // stay
    rig.Wait(300);
    EXPECT_EQ(nullptr, rig.OpenForm(3003));
    EXPECT_FALSE(rig.SoftKeysOut());
    EXPECT_TRUE(rig.Take(QuitRoom).empty());
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
}

// The room gets one QuitRoom message without a payload, and the owner hears the exit code only
// after the fade.
TEST_F(Forms, ConfirmedQuitLeavesTheRoomAndEndsTheLobbyWithCodeFour) {
    rig.Command(3001, 0); // not an activation: nothing
    EXPECT_TRUE(rig.Take(QuitRoom).empty());
    rig.Key(3);
    rig.Wait(300);
    rig.Key(2); // quit
    std::vector<Sent> sent = rig.Take();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(QuitRoom, sent[0].code);
    EXPECT_TRUE(sent[0].payload.empty());
    // Both registrations are gone as soon as the quit is confirmed, so no later message is
    // delivered to a lobby that is fading out.
    EXPECT_FALSE(rig.client->IsRegistered(14));
    EXPECT_FALSE(rig.client->IsRegistered(0));
    EXPECT_EQ(LobbyUI::kFadingOut, rig.lobby->GetState());
    rig.Wait(600);
    // Comparing the whole list also proves that the end is reported once.
    EXPECT_EQ(std::vector<int>{4}, rig.owner.reports);
}

TEST_F(Forms, TheQuitQuestionCanBeShotOverTheLobby) {
    rig.Key(3);
    rig.Wait(300);
    EXPECT_EQ(0, rig.Shot("lobbyinput/quit_confirm.png")); // for a person to look at
}

// The OK ends the lobby as a confirmed quit does, with a fade and code 4, but without a QuitRoom
// message. Opening the notice changes no state by itself.
TEST_F(Forms, ALostConnectionOpensTheNoticeAndItsOkEndsTheLobby) {
    rig.lobby->OnConnectionStatus((int)0x80000002u, 0, 0);
    DUVUCForm* notice = rig.OpenForm(12001);
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(rig.Ui(118), U8(notice->FindNode(12004)->GetText()));
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState()); // until the user confirms
    rig.Wait(400);
    rig.Key(2); // OK
    EXPECT_FALSE(rig.client->IsRegistered(14));
    EXPECT_FALSE(rig.client->IsRegistered(0));
    EXPECT_EQ(LobbyUI::kFadingOut, rig.lobby->GetState());
    EXPECT_EQ(4, rig.lobby->GetExitCode());
    EXPECT_TRUE(rig.Take().empty()); // nothing is sent over a lost connection
    rig.Wait(600);
    EXPECT_EQ(std::vector<int>{4}, rig.owner.reports);
}

// With no connection to leave, the same OK just closes the notice: the lobby stays active, the
// exit code stays 0 and the soft keys come back.
TEST_F(Forms, TheConnectionLostOkWithoutAConnectionKeepsTheLobbyWithCodeZero) {
    rig.lobby->OnConnectionStatus((int)0x80000002u, 0, 0);
    rig.Wait(400);
    // Only the application's pointer is cleared; the rig keeps the client and puts it back at the
    // end.
    rig.app.connection = nullptr;
    rig.Key(2);
    rig.Wait(300);
    EXPECT_EQ(nullptr, rig.OpenForm(12001));
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
    EXPECT_EQ(0, rig.lobby->GetExitCode());
    EXPECT_FALSE(rig.SoftKeysOut());
    rig.app.connection = rig.client;
}

// Of the statuses these tests send, 0x80000002 opens the notice, while 0x80000001 and 0 do not.
TEST_F(Forms, OtherConnectionStatesOpenNothing) {
    rig.lobby->OnConnectionStatus(0x80000001, 0, 0);
    rig.lobby->OnConnectionStatus(0, 0, 0);
    rig.Tick();
    EXPECT_EQ(nullptr, rig.OpenForm(12001));
}

// In the seat choice each direction key stands for one seat: 4 for seat 2, 5 for seat 3, 6 for
// seat 0 and 7 for seat 1. A seat can be chosen when it is free or the user's own; otherwise the
// selection stays where it was.
class SeatChoice : public Forms {
protected:
    // The mode and the table have to be set, and a tick run, before the Select key. Returns null
    // when no seat choice came up.
    SeatSelectForm* Open(int table) {
        rig.lobby->GetTablesGrid()->seatSelectMode = 1;
        rig.lobby->GetTablesGrid()->SetItemIndex(table);
        rig.Tick();
        rig.Key(1); // a second choice opens the seat choice in this mode
        DUVUCForm* f = rig.OpenForm(13001);
        return f ? static_cast<SeatSelectForm*>(f) : nullptr;
    }
    std::string OkCaption(SeatSelectForm* f) { return U8(f->FindNode(13002)->GetText()); }
};

// The opening selection comes out as if seats 2, 3, 0 and 1 were tried in turn and the last free
// one kept. With 0 and 1 taken that is 3, with only 1 taken it is 0, and with all four taken it is
// -1.
TEST_F(SeatChoice, ThreeSeatsFreeAndThenNone) {
    rig.Send(UserSat, Msg().I(2).K(kDan).S(u"Dan").I(1).s); // Dan alone at table 2, on seat 1
    rig.Take();
    struct Case {
        const char* what;
        int table;
        int selected;
        bool okEnabled;
        const char* label;
    } cases[] = {
        {"Bob and Cara on seats 0 and 1", 1, 3, true, "2"},
        {"an empty table: the last key, right, chooses seat 1", 0, 1, true, "1"},
        {"Dan on seat 1: three free, right chooses nothing and left's seat 0 stays", 2, 0, true, "3"},
        {"four seated: nothing to choose", 3, -1, false, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeatSelectForm* f = Open(c.table);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(c.selected, f->selectedSeat);
        EXPECT_EQ(c.okEnabled, f->FindNode(13002)->IsEnabled() != 0);
        EXPECT_EQ(c.okEnabled ? rig.Ui(21) : std::string(), OkCaption(f));
        // The label is the table's number counted from 1, so table 1 shows "2"; it is not the
        // number of people seated.
        EXPECT_EQ(c.label, U8(f->FindNode(13008)->GetText()));
        // The selection made on opening must not ask for a seat yet.
        EXPECT_TRUE(rig.Take(JoinTableRequest).empty());
        if (c.table == 1) {
            rig.Wait(300);
            EXPECT_EQ(0, rig.Shot("lobbyinput/seat_select.png"));
        }
        // Select asks for the seat the choice rests on; with none chosen it asks nothing.
        rig.Key(1);
        std::vector<Sent> join = rig.Take(JoinTableRequest);
        if (c.selected < 0) {
            EXPECT_TRUE(join.empty());
        } else {
            ASSERT_EQ(1u, join.size());
            EXPECT_EQ(c.table, join[0].Int(0));
            EXPECT_EQ(c.selected, join[0].Int(1));
        }
        // The request was not answered, so the form is still open and has to be closed before the
        // next table's turn.
        rig.Key(3); // cancel
        rig.Wait(400);
        EXPECT_EQ(nullptr, rig.OpenForm(13001));
    }
}

// Seat 3 is selected on opening, as Bob and Cara hold seats 0 and 1. The key of a taken seat
// leaves that selection alone and the key of a free one moves it.
TEST_F(SeatChoice, KeysChooseOnlyFreeSeatsAndSelectAsksForTheChosenOne) {
    SeatSelectForm* f = Open(1);
    ASSERT_NE(nullptr, f);
    rig.Key(6); // seat 0 is Bob's
    EXPECT_EQ(3, f->selectedSeat);
    rig.Key(4); // seat 2 is free
    EXPECT_EQ(2, f->selectedSeat);
    // Node 13304 shows the name on seat 0, and 13307, read in the next test, the one on seat 3.
    EXPECT_EQ("Bob", U8(f->FindNode(13304)->GetText()));
    rig.Key(1);
    std::vector<Sent> join = rig.Take(JoinTableRequest);
    ASSERT_EQ(1u, join.size());
    EXPECT_EQ(1, join[0].Int(0));
    EXPECT_EQ(2, join[0].Int(1)); // the chosen seat, not the lowest free one
}

TEST_F(SeatChoice, TheOwnSeatCanBeChosenAndNamesItsKeyAndANewcomerTakesTheSelection) {
    // Ann joins and sits down at table 1, so seat 2 is occupied, but by the user herself.
    rig.Send(JoinTableReply, Msg().I(0).I(0).s);
    rig.Send(UserSat, Msg().I(1).K(LobbyRig::kAnn).S(u"Ann").I(2).s);
    SeatSelectForm* f = Open(1);
    ASSERT_NE(nullptr, f);
    rig.Key(4); // the own seat
    EXPECT_EQ(2, f->selectedSeat);
    rig.Tick();
    // The caption tells the user's own seat, text 22, from a free one, text 21.
    EXPECT_EQ(rig.Ui(22), OkCaption(f));
    rig.Key(5);
    EXPECT_EQ(3, f->selectedSeat);
    EXPECT_EQ(rig.Ui(21), OkCaption(f));
    // Dan sits down on the selected seat: the choice is gone.
    rig.Send(UserSat, Msg().I(1).K(kDan).S(u"A very long name indeed").I(3).s);
    // The selection falls to -1 and does not move on, although the user's own seat 2 could still
    // be chosen.
    EXPECT_EQ(-1, f->selectedSeat);
    const std::string name = U8(f->FindNode(13307)->GetText());
    EXPECT_LT(name.size(), std::string("A very long name indeed").size());
    // The shorter length alone would also pass for a name cut off without the dots.
    EXPECT_EQ("..", name.substr(name.size() - 2));
}

// Row -1 is no table, and the label's count from 1 then gives "0". All four seats are empty, yet
// Select has no table to ask for and sends nothing.
TEST_F(SeatChoice, NoSelectedTableShowsFourEmptySeats) {
    rig.lobby->GetTablesGrid()->seatSelectMode = 1;
    rig.lobby->GetTablesGrid()->SetItemIndex(-1);
    rig.Tick();
    rig.lobby->OpenSeatSelect();
    DUVUCForm* f = rig.OpenForm(13001);
    ASSERT_NE(nullptr, f);
    SeatSelectForm* seats = static_cast<SeatSelectForm*>(f);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(UserKey(0, 0), seats->seatKeys[s]);
    EXPECT_EQ("0", U8(f->FindNode(13008)->GetText()));
    rig.Key(1);
    EXPECT_TRUE(rig.Take(JoinTableRequest).empty());
}

// A package with the main form and the menu only; the main form lacks the counters and the soft keys.
const char* kBarePackage = "package \"LobbyUI.UWP\"\n"
                           "font 0x356a192b \"Font_8.BFT\" 0xFFFFFF\n"
                           "language 1\ntext 118 \"lost\"\n"
                           "frame 1001 0 0 240 300 bg 0x000000\n"
                           "  bar 1010 134 24 6 152 max 1 body 65536\n"
                           "  bar 1011 232 24 6 152 max 0 body 65536\n"
                           "  bar 1012 232 182 6 96 max 0 body 65536\n"
                           "frame 3003 0 0 240 300\n"
                           "  key 3001 0 0 10 10\n";

// The second frame of this package is 3003, where the menu is expected. Its type does not match,
// so it is not opened in the menu's place. The ticks and the drawing afterwards would run into any
// pointer kept from a failed opening.
TEST(LobbyPackage, MissingFramesAndNodesOpenNothingAndKeepNoPointer) {
    LobbyRig rig{LobbyRig::kGamePackage};
    rig.SetPackage(kBarePackage);
    rig.Activate();
    rig.Login();
    rig.lobby->OnConnectionStatus((int)0x80000002u, 0, 0); // no frame 9
    rig.Command(1002);                                     // frame 1 is a quit question, not a menu
    rig.Command(2023);                                     // no frame 11
    rig.lobby->OpenChipsNotice();
    rig.lobby->OpenSeatSelect();
    rig.Tick(5);
    rig.lobby->Render();
    EXPECT_EQ(nullptr, rig.OpenForm(12001));
    EXPECT_EQ(nullptr, rig.OpenForm(2029));
    EXPECT_EQ(nullptr, rig.OpenForm(3003));
    EXPECT_EQ(nullptr, rig.OpenForm(14001));
    EXPECT_NE(nullptr, rig.lobby->GetMainForm());
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());
}

TEST(LobbyPackage, WithoutAPackageTheLobbyRunsWithoutForms) {
    LobbyRig rig{LobbyRig::kGamePackage};
    ASSERT_EQ(0, rig.SetPackage("")); // no package at all
    rig.Activate();
    rig.Login();
    EXPECT_EQ(nullptr, rig.lobby->GetMainForm());
    // 3001 comes last because it starts the fade; the commands before it have to pass in an active
    // lobby without forms.
    for (int id : {1002, 1003, 2015, 2032, 3001})
        rig.Command(id);
    // A connection lost during the fade has no notice to open and leaves the state alone.
    rig.lobby->OnConnectionStatus((int)0x80000002u, 0, 0);
    rig.Tick(3);
    EXPECT_EQ(LobbyUI::kFadingOut, rig.lobby->GetState()); // 3001 still quits
}

// The menu, the connection notice, the chat input and the seat choice are asked for one after
// another, and none is closed before the release.
TEST(LobbyRelease, FormsStillOpenWhenTheLobbyGoesReachNoFreedForm) {
    LobbyRig rig{LobbyRig::kGamePackage};
    rig.Activate();
    rig.Login();
    rig.Command(1002);
    rig.lobby->OnConnectionStatus((int)0x80000002u, 0, 0);
    rig.lobby->OpenChatInput(2);
    rig.lobby->GetTablesGrid()->seatSelectMode = 1;
    rig.lobby->OpenSeatSelect();
    ASSERT_NE(nullptr, rig.OpenForm(2029));
    // The forms' Free slides the soft keys in through the lobby; the main form goes with the same engine.
    rig.lobby->Release();
    // The lobby is already released here, so the rig must not be left holding the pointer.
    rig.lobby = nullptr;
}

} // namespace
