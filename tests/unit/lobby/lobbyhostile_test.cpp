// Outside input: every room message cut at every byte, and counts that promise more than the message holds.
// Nothing is read outside the payload (the payload is an exactly sized block, so the sanitizers see any
// overread), nothing of a cut record is applied, and the room stays consistent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobbylayout.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

using namespace lobbyrig;

namespace {

const UserKey kOwn(5, 7); // the rig's own key
const UserKey kA(101, 1), kB(102, 1), kNew(150, 1);

struct Sample {
    const char* name;
    unsigned int code;
    std::vector<unsigned char> bytes;
    int singleRecord; // one record: a cut copy applies nothing at all
};

std::vector<unsigned char> Bytes(const Msg& m) {
    return m.Data();
}

std::vector<Sample> Samples() {
    std::vector<Sample> out;
    auto add = [&](const char* name, unsigned int code, const Msg& m, int single) {
        out.push_back(Sample{name, code, Bytes(m), single});
    };
    Msg login, join, snap, users, infos, info, ranks, chat, balance, exchange, page, by, unby, own, pages,
        entered, left, sat, stood, start, playing, waiting, chips, pong, notice;
    login.I(0);
    for (int i = 0; i < 22; ++i)
        login.I(i * 10);
    add("login", RoomLoginReply, login, 1);
    join.I(-2).I(0);
    add("join reply", JoinTableReply, join, 1);
    snap.I(1).I(3).I(2).K(kA).K(kB).I(1).I(4).I(1).K(kOwn);
    add("snapshot", TablesSnapshot, snap, 0);
    users.I(3).K(kOwn).I(0).I(0).K(kA).I(1).I(0).K(kNew).I(0).I(0);
    add("users", UsersList, users, 0);
    infos.I(2);
    for (const UserKey& k : {kA, kB}) {
        infos.K(k).S(u"Name").S(u"p.png").I(1).I(2).I(3).I(4).I(1);
        for (int s = 0; s < 8; ++s)
            infos.I(s);
    }
    add("user infos", UserInfoList, infos, 0);
    info.K(kA).S(u"Renamed").I(0).I(1).I(2).I(3).I(1);
    add("user info", UserInfo, info, 1);
    for (int i = 0; i < 15; ++i)
        ranks.I(0).S(u"R").I(i);
    add("ranks", RankList, ranks, 0);
    chat.I(2).I(0).S(u"a chat line").S(u"Anna").K(kA).K(UserKey(-1, -1));
    add("chat", ChatMessage, chat, 1);
    balance.I(1234);
    add("balance", BalanceUpdate, balance, 1);
    exchange.I(0).I(10).I(20);
    add("exchange", ExchangeResult, exchange, 1);
    page.S(u"http://pages.example/u");
    add("user page", UserPage, page, 1);
    by.K0(kA);
    add("blocked by", BlockedBy, by, 1);
    unby.K0(kA);
    add("unblocked by", UnblockedBy, unby, 1);
    own.I(9);
    add("own rank", OwnRankValue, own, 1);
    pages.S(u"http://pages.example/n").S(u"news");
    add("pages", PagesInfo, pages, 1);
    entered.K(kNew).S(u"Newcomer").S(u"");
    add("entered", UserEntered, entered, 1);
    left.K(kB).S(u"Bert");
    add("left", UserLeft, left, 1);
    sat.I(6).K(kA).S(u"Anna").I(1);
    add("sat", UserSat, sat, 1);
    stood.I(3).K(kA);
    add("stood", UserStood, stood, 1);
    start.I(4).I(2).K(kOwn).S(u"Me").K(kA).S(u"Anna");
    add("game start", GameStart, start, 0);
    playing.I(3).I(2).K(kA).K(kB);
    add("playing", TablePlaying, playing, 0);
    waiting.I(3).I(1).K(kA);
    add("waiting", TableWaiting, waiting, 0);
    chips.K(kA).I(77);
    add("chips", ChipsUpdate, chips, 1);
    pong.K(kA).I(5);
    add("server pong", Pong, pong, 1);
    notice.S(u"notice");
    add("ping notice", PingNotice, notice, 1);
    return out;
}

struct Hostile : ::testing::Test {
    LobbyRig rig;
    void SetUp() override {
        rig.Activate();
        Msg users;
        users.I(3).K(kOwn).I(0).I(0).K(kA).I(1).I(0).K(kB).I(2).I(1);
        rig.Send(UsersList, users);
        Msg snap;
        snap.I(1).I(3).I(2).K(kA).K(kB).I(0);
        rig.Send(TablesSnapshot, snap);
        rig.Take();
    }
    // The first n bytes of a message, in a block of exactly that size.
    int DeliverCut(const Sample& s, size_t n) {
        std::vector<unsigned char> cut(s.bytes.begin(), s.bytes.begin() + (long)n);
        return rig.lobby->OnConnectionMessage((int)s.code, cut.empty() ? nullptr : cut.data(), (int)n);
    }
    void ExpectConsistent(const std::string& what) {
        LobbyUI* l = rig.lobby;
        ASSERT_EQ(40, l->GetTablesGrid()->GetItemCount()) << what;
        ASSERT_EQ(l->GetOwnUser(), l->GetUsersGrid()->GetRowUser(0)) << what;
        ASSERT_EQ(0, l->GetUsersGrid()->FindUserRow(kOwn)) << what;
        ASSERT_GE(l->GetRoomUserCount(), 0) << what;
        for (int r = 0; r < l->GetUsersGrid()->GetItemCount(); ++r)
            ASSERT_NE(nullptr, l->GetUsersGrid()->GetRowUser(r)) << what;
    }
};

} // namespace

TEST_F(Hostile, EveryMessageCutAtEveryByteKeepsTheRoomConsistent) {
    for (const Sample& s : Samples()) {
        for (size_t n = 0; n < s.bytes.size(); ++n) {
            const int users = rig.lobby->GetUsersGrid()->GetItemCount();
            const int lines = rig.lobby->GetInfoLog().GetSize();
            EXPECT_EQ(0, DeliverCut(s, n));
            const std::string what = std::string(s.name) + " cut to " + std::to_string(n);
            ExpectConsistent(what);
            EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState()) << what << ": a cut message ends nothing";
            if (s.singleRecord) {
                EXPECT_EQ(users, rig.lobby->GetUsersGrid()->GetItemCount()) << what;
                EXPECT_EQ(lines, rig.lobby->GetInfoLog().GetSize()) << what;
            }
        }
    }
    // The single-record messages cut short changed nothing that the whole ones change.
    EXPECT_EQ(0, rig.app.balance);
    EXPECT_EQ(0, rig.app.blockedBy.GetSize());
    EXPECT_EQ(0, rig.app.noticePageUrl.GetLength());
    EXPECT_EQ(nullptr, rig.User(kNew)) << "only a cut users list could have added it, and none ran whole";
}

TEST_F(Hostile, CountsThatPromiseMoreThanTheMessageHolds) {
    const int huge = 0x7FFFFFFF;
    // A users list of two billion with two entries: the two are applied and counted.
    Msg users;
    users.I(huge).K(kOwn).I(0).I(0).K(kNew).I(0).I(0);
    rig.Send(UsersList, users);
    EXPECT_NE(nullptr, rig.User(kNew));
    EXPECT_EQ(2, rig.lobby->GetRoomUserCount());
    ExpectConsistent("users");

    // A game start at the own table that promises more players than it holds hands nothing over.
    Msg seat;
    seat.I(0).I(1).I(4).I(1).K(kOwn);
    rig.Send(TablesSnapshot, seat);
    Msg start;
    start.I(4).I(huge).K(kOwn).S(u"Me").K(kNew).S(u"N");
    rig.Send(GameStart, start);
    EXPECT_EQ(LobbyUI::kActive, rig.lobby->GetState());

    // String counts beyond the payload, negative or huge, and lists with negative counts.
    Msg chat;
    chat.I(2).I(0).I(huge).S(u"x");
    rig.Send(ChatMessage, chat);
    Msg chatNegative;
    chatNegative.I(2).I(0).I(-5).S(u"x").K(kA).K(kA);
    rig.Send(ChatMessage, chatNegative);
    EXPECT_EQ(0, rig.lobby->GetInfoLog().GetSize());
    Msg snap;
    snap.I(-1).I(3).I(huge).K(kA);
    rig.Send(TablesSnapshot, snap);
    Msg infos;
    infos.I(1).K(kA).I(huge);
    rig.Send(UserInfoList, infos);
    EXPECT_EQ("?", U8(rig.User(kA)->name));
    Msg negativeUsers;
    negativeUsers.I(-3);
    rig.Send(UsersList, negativeUsers);
    EXPECT_EQ(0, rig.lobby->GetRoomUserCount());
    ExpectConsistent("counts");
}

// Codes of other channels and unknown room codes are taken and change nothing; messages of the table
// channel are not the lobby's.
TEST_F(Hostile, MessagesThatAreNotTheLobbysAreTakenAndIgnored) {
    const unsigned int codes[] = {0x00010006u, 0x10000001u, 0xF0000001u, 0xe0009999u, PlayerLeft, 0u};
    Msg m;
    m.I(1).I(2).I(3);
    for (unsigned int code : codes)
        EXPECT_EQ(0, rig.Deliver(code, m)) << std::hex << code;
    EXPECT_TRUE(rig.Take().empty());
    ExpectConsistent("other codes");
}

// Positions and sizes at the ends of int: starting, drawing the lists, the halo and a full log, a press on
// the screen and the keys add nothing that overflows (the sanitizers watch) and nothing crashes.
TEST(HostileLayout, ValuesAtTheEndsOfIntAreUsedWithoutOverflow) {
    const char* placed[][2] = {{"Table_List", "x"},
                               {"Table_List", "y"},
                               {"Table_List", "rect_x"},
                               {"Table_List", "rect_y"},
                               {"Table_List", "lineheight"},
                               {"Table_List", "row"},
                               {"Table_List", "column"},
                               {"Table_List", "offset1_x"},
                               {"Table_List", "offset2_y"},
                               {"Table_List", "offsethalo_x"},
                               {"Table_List", "offsethalo_y"},
                               {"Table_List", "arrowup_x"},
                               {"User_List", "x"},
                               {"User_List", "y"},
                               {"User_List", "rect_x"},
                               {"User_List", "rect_y"},
                               {"User_List", "lineheight"},
                               {"User_List", "arrowdown_bg_y"},
                               {"Info_Area", "x"},
                               {"Info_Area", "y"},
                               {"Info_Area", "rect_x"},
                               {"Info_Area", "rect_y"},
                               {"Info_Area", "show"},
                               {"KWL", "x"},
                               {"KWL", "y"}};
    for (const char* value : {"2147483647", "-2147483648", "-2147483000"}) {
        std::string ini = GameLobbyIni();
        for (const auto& k : placed)
            ini = IniSet(ini, k[0], std::string("i") + k[1], value);
        LobbyRig rig{LobbyRig::kGamePackage};
        rig.SetLobbyIni(ini);
        rig.Activate();
        ASSERT_EQ(std::stoi(value), rig.lobby->GetLayout()->userList.rectX);
        rig.Login();
        rig.Room(cast::StandardRoom());
        for (int i = 0; i < 5; ++i)
            rig.lobby->AddInfoLine(4, 0, T("line " + std::to_string(i)));
        rig.Tick(40);
        rig.Render();
        rig.Pointer(100, 100);
        for (int key : {7, 6, 7})
            rig.Key(key);
        rig.Render();
        EXPECT_EQ(rig.lobby->GetLayout()->tableList.maxTable, rig.lobby->GetTablesGrid()->GetItemCount())
            << value;
    }
}
