// The commands of the lobby's keys by event (some act only when activated, the rest on any event), the
// sounds of focus moves and forms, and the lists' scroll bars following their selections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "duvucform.h"
#include "duvucscrollbar.h"
#include "lobbylayout.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "standardroom.h"
#include "tablelistgrid.h"
#include "tovaudiomanager.h"
#include "userlistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

class Commands : public StandardRoomTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandardRoomTest::SetUp());
        ASSERT_NE(nullptr, rig.lobby->GetSounds());
        ASSERT_NE(nullptr, rig.lobby->GetSounds()->GetSound(LobbyUI::kSoundForm));
    }
    // The focus on one list, a selection on each, steady for a tick, and no sound heard yet.
    void Reset(int tablesFocused, int tableRow, int userRow) {
        rig.lobby->GetTablesGrid()->SetFocused(tablesFocused);
        rig.lobby->GetUsersGrid()->SetFocused(!tablesFocused);
        rig.lobby->GetTablesGrid()->SetItemIndex(tableRow);
        rig.lobby->GetUsersGrid()->SetItemIndex(userRow);
        rig.Tick();
        rig.engine.audio.sounds.clear();
    }
    // The pack's items that were played, by their index in the pack; -1 for anything else.
    std::vector<int> Heard() {
        std::vector<int> out;
        for (void* s : rig.engine.audio.sounds) {
            int index = -1;
            for (int i = 0; i < 3; ++i)
                if (s == rig.lobby->GetSounds()->GetSound(i)) index = i;
            out.push_back(index);
        }
        return out;
    }
    void CloseOpenForms() {
        for (int type : {2029, 3003, 14001})
            if (rig.OpenForm(type)) {
                rig.Key(3); // each form's right soft key closes it
                rig.Wait(400);
            }
    }
};

TEST_F(Commands, TheListArrowKeysActOnlyWhenActivatedAndPlayNoSound) {
    const struct {
        int id;
        bool tablesFocused;
        int tableRow, userRow; // after an activation, from table 2 and user 2 with the tables focused
    } cases[] = {
        {1006, false, 2, 1},
        {1007, false, 2, 3},
        {1008, true, 0, 2},
        {1009, true, 4, 2},
    };
    for (const auto& c : cases) {
        for (int event : {0, 2, 1}) {
            SCOPED_TRACE(testing::Message() << c.id << " event " << event);
            Reset(1, 2, 2);
            rig.Command(c.id, event);
            const bool acts = event == 1;
            EXPECT_EQ(acts ? c.tablesFocused : true, rig.lobby->GetTablesGrid()->IsFocused() != 0);
            EXPECT_EQ(acts ? !c.tablesFocused : false, rig.lobby->GetUsersGrid()->IsFocused() != 0);
            EXPECT_EQ(acts ? c.tableRow : 2, rig.lobby->GetTablesGrid()->GetItemIndex());
            EXPECT_EQ(acts ? c.userRow : 2, rig.lobby->GetUsersGrid()->GetItemIndex());
            EXPECT_TRUE(Heard().empty());
        }
    }
}

TEST_F(Commands, FormKeysBringTheSoftKeysBackOnAnyEventAndSoundOnlyWhenActivated) {
    const int keys[] = {2027, 2028, 2037, 3002, 4002, 4003, 5002, 5003,
                        6002, 6003, 7002, 7003, 8004, 8005, 11003};
    for (int id : keys) {
        for (int event : {0, 1}) {
            SCOPED_TRACE(testing::Message() << id << " event " << event);
            Reset(1, 0, 0);
            rig.lobby->SlideOutSoftKeys();
            rig.Command(id, event);
            EXPECT_FALSE(rig.SoftKeysOut());
            EXPECT_EQ(event == 1 ? std::vector<int>{LobbyUI::kSoundForm} : std::vector<int>{}, Heard());
        }
    }
    // The chips notice's way to the exchange acts only when activated.
    rig.lobby->SlideOutSoftKeys();
    rig.Command(11002, 0);
    EXPECT_TRUE(rig.SoftKeysOut());
    EXPECT_TRUE(rig.Take().empty()); // activated, it opens the exchange (the exchange tests)
}

TEST_F(Commands, FocusMovesSoundTheFocusCueAndTheFormsOfTheKeysTheFormCue) {
    int ux, uy, tx, ty;
    rig.UserPoint(1, &ux, &uy);
    rig.TablePoint(2, &tx, &ty);
    const struct {
        const char* what;
        int tablesFocused, tableRow;
        std::function<void()> act;
        std::vector<int> heard;
    } cases[] = {
        {"right from the last column", 1, 1, [&] { rig.Key(7); }, {LobbyUI::kSoundFocus}},
        {"right inside a row", 1, 0, [&] { rig.Key(7); }, {}},
        {"left from the users list", 0, 0, [&] { rig.Key(6); }, {LobbyUI::kSoundFocus}},
        {"a press on the users list", 1, 0, [&] { rig.Pointer(ux, uy); }, {LobbyUI::kSoundFocus}},
        {"a press on the tables list", 0, 0, [&] { rig.Pointer(tx, ty); }, {LobbyUI::kSoundFocus}},
        {"the menu soft key", 1, 0, [&] { rig.Command(1002); }, {LobbyUI::kSoundForm}},
        {"the quit soft key", 1, 0, [&] { rig.Command(1003); }, {LobbyUI::kSoundForm}},
        {"quit from the menu", 1, 0, [&] { rig.Command(2032); }, {LobbyUI::kSoundForm}},
        {"the chat input: openers play nothing", 1, 0, [&] { rig.Command(2023); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.tablesFocused, c.tableRow, 0);
        c.act();
        EXPECT_EQ(c.heard, Heard());
        CloseOpenForms();
    }
}

// A layout whose tables rows and scroll steps differ: 3 tables side by side, 6 per step of the bar.
std::string LayoutWithRowAndColumn(int row, int column) {
    std::ifstream in(std::string(TOV_GAME_DIR) + "/Lobby.ini");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t tables = s.find("[Table_List]");
    const size_t r = s.find("irow=", tables), c = s.find("icolumn=", tables);
    if (tables == std::string::npos || r == std::string::npos || c == std::string::npos) return std::string();
    s.replace(c, s.find('\n', c) - c, "icolumn=" + std::to_string(column));
    s.replace(r, s.find('\n', r) - r, "irow=" + std::to_string(row));
    return s;
}

TEST(LobbyLayoutInput, TheRightKeyFollowsTheTablesPerRowAndTheBarTheTablesPerStep) {
    LobbyRig rig{LobbyRig::kGamePackage};
    const std::string ini = LayoutWithRowAndColumn(3, 6);
    ASSERT_FALSE(ini.empty());
    rig.SetLobbyIni(ini);
    rig.Activate();
    rig.Login();
    rig.Room(StandardRoom());
    ASSERT_EQ(3, rig.lobby->GetLayout()->tableList.row);
    ASSERT_EQ(6, rig.lobby->GetLayout()->tableList.column);

    const struct {
        int row;
        bool usersAfter;
    } cases[] = {{1, false}, {2, true}, {4, false}, {5, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        rig.lobby->GetTablesGrid()->SetFocused(1);
        rig.lobby->GetUsersGrid()->SetFocused(0);
        rig.lobby->GetTablesGrid()->SetItemIndex(c.row);
        rig.Tick();
        rig.Key(7);
        EXPECT_EQ(c.usersAfter, rig.lobby->GetUsersGrid()->IsFocused() != 0);
    }

    // Down from table 4 selects table 7: the bar stands at 7 / 6, not 7 / 3.
    rig.lobby->GetTablesGrid()->SetFocused(1);
    rig.lobby->GetUsersGrid()->SetFocused(0);
    rig.lobby->GetTablesGrid()->SetItemIndex(4);
    rig.Tick();
    rig.Key(5);
    ASSERT_EQ(7, rig.lobby->GetTablesGrid()->GetItemIndex());
    DUVUCScrollBar* tablesBar = rig.lobby->GetBar(LobbyUI::kTablesBarNode);
    ASSERT_NE(nullptr, tablesBar);
    EXPECT_EQ(1, tablesBar->GetPosition());

    // The users bar stands at the selected row.
    rig.Key(7);
    rig.Key(7); // from the last column of the row to the users list
    ASSERT_TRUE(rig.lobby->GetUsersGrid()->IsFocused());
    rig.lobby->GetUsersGrid()->SetItemIndex(0);
    rig.Tick();
    rig.Key(5);
    rig.Key(5);
    rig.Key(5);
    DUVUCScrollBar* usersBar = rig.lobby->GetBar(LobbyUI::kUsersBarNode);
    ASSERT_NE(nullptr, usersBar);
    EXPECT_EQ(3, rig.lobby->GetUsersGrid()->GetItemIndex());
    EXPECT_EQ(3, usersBar->GetPosition());
}

} // namespace
