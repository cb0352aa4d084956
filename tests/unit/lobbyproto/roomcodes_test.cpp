// The room's message codes follow the numbering of the protocol: channel 14, a family, a kind, and a reply
// or the notice a request causes carrying the number of its request. A code mistyped on one side shows here.
#include <gtest/gtest.h>

#include "roomprotocol.h"

namespace {

// The four helpers below take a code apart: the top 4 bits are the channel, then come 8 bits of
// family, the kind in bits 12 to 15, and the number in the lowest 12. For example 0xE0001005 is
// channel 14, family 0, kind 1, number 5. Bits 16 to 19 are not looked at by any of them.
int Channel(unsigned int code) {
    // The code has to stay unsigned: channel 14 sets the top bit, and shifting a negative int
    // right would usually give -2 and not 14.
    return (int)(code >> 28);
}
int Family(unsigned int code) {
    // The shift leaves the channel above the family, and the mask removes it.
    return (int)((code >> 20) & 0xFF);
}
int Kind(unsigned int code) {
    return (int)((code >> 12) & 0xF);
}
int Number(unsigned int code) {
    return (int)(code & 0xFFF);
}

// Checks each request against the shape of a request, kind 1 in family 0, and then its answer
// against kind 2 with the same number. A new request belongs in this table together with its
// answer.
TEST(RoomCodes, RequestsAndWhatTheyCauseShareTheirNumber) {
    struct Case {
        const char* name;
        unsigned int request;
        unsigned int answer; // 0: the request has no answer of its own
    } cases[] = {
        {"RoomLogin", RoomLogin, RoomLoginReply},
        {"QuitRoom", QuitRoom, 0},
        {"JoinTableRequest", JoinTableRequest, JoinTableReply},
        {"LeaveTableRequest", LeaveTableRequest, 0},
        {"TablesRequest", TablesRequest, TablesSnapshot},
        {"UsersRequest", UsersRequest, UsersList},
        {"UserInfoRequest", UserInfoRequest, UserInfoList},
        {"LeaveGame", LeaveGame, 0},
        {"RankRequest", RankRequest, RankList},
        {"TableReady", TableReady, 0},
        {"ChatSend", ChatSend, ChatMessage},
        {"BalanceRequest", BalanceRequest, BalanceUpdate},
        {"ExchangeRequest", ExchangeRequest, ExchangeResult},
        {"UserPageRequest", UserPageRequest, UserPage},
        {"BlockUser", BlockUser, BlockedBy},
        {"UnblockUser", UnblockUser, UnblockedBy},
        {"FriendInvite", FriendInvite, 0},
        {"OwnRankRequest", OwnRankRequest, OwnRankValue},
        {"PagesRequest", PagesRequest, PagesInfo},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kRoomChannel, Channel(c.request)) << c.name;
        EXPECT_EQ(0, Family(c.request)) << c.name;
        EXPECT_EQ(1, Kind(c.request)) << c.name;
        // A zero answer has no fields to compare, so the case ends after the checks on the
        // request.
        if (!c.answer) continue;
        EXPECT_EQ(kRoomChannel, Channel(c.answer)) << c.name;
        EXPECT_EQ(0, Family(c.answer)) << c.name;
        EXPECT_EQ(2, Kind(c.answer)) << c.name;
        // This ties the pair together: if a request has number 5, its answer must have 5 as well
        // and differ in the kind.
        EXPECT_EQ(Number(c.request), Number(c.answer)) << c.name;
    }
}

// These codes have no partner to compare with, so only channel, family and kind are checked. Their
// numbers are covered just by the uniqueness test below.
TEST(RoomCodes, NoticesAndTheCodesOutsideTheKindRule) {
    struct Case {
        const char* name;
        unsigned int code;
        int family, kind;
    } cases[] = {
        {"UserEntered", UserEntered, 0, 3},
        {"UserLeft", UserLeft, 0, 3},
        {"UserSat", UserSat, 0, 3},
        {"UserStood", UserStood, 0, 3},
        {"GameStart", GameStart, 0, 3},
        {"PlayerLeft", PlayerLeft, 0, 3},
        {"TablePlaying", TablePlaying, 0, 3},
        {"TableWaiting", TableWaiting, 0, 3},
        {"ChipsUpdate", ChipsUpdate, 0, 3},
        {"UserInfo", UserInfo, 0, 1}, // from the server although its kind says request
        {"Ping", Ping, 1, 1},         // the server's Ping has kind 1, the echo kind 2
        {"Pong", Pong, 1, 2},
        {"PingNotice", PingNotice, 1, 3},
    };
    // Family is compared per case, since the ping codes are in family 1 and the others in family
    // 0.
    for (const Case& c : cases) {
        EXPECT_EQ(kRoomChannel, Channel(c.code)) << c.name;
        EXPECT_EQ(c.family, Family(c.code)) << c.name;
        EXPECT_EQ(c.kind, Kind(c.code)) << c.name;
    }
}

// Every message of the room has a code of its own; only Pong travels both ways under one code.
TEST(RoomCodes, NoTwoMessagesShareACode) {
    // The list is kept by hand, so a new message is only covered once it is added here. It mixes
    // both directions on purpose: UserInfo comes from the server with the kind of a request, so
    // the kind alone would not keep it apart from the requests.
    const unsigned int codes[] = {RoomLogin,
                                  QuitRoom,
                                  JoinTableRequest,
                                  LeaveTableRequest,
                                  TablesRequest,
                                  UsersRequest,
                                  UserInfoRequest,
                                  LeaveGame,
                                  RankRequest,
                                  TableReady,
                                  ChatSend,
                                  BalanceRequest,
                                  ExchangeRequest,
                                  UserPageRequest,
                                  BlockUser,
                                  UnblockUser,
                                  FriendInvite,
                                  OwnRankRequest,
                                  PagesRequest,
                                  RoomLoginReply,
                                  JoinTableReply,
                                  TablesSnapshot,
                                  UsersList,
                                  UserInfoList,
                                  UserInfo,
                                  RankList,
                                  ChatMessage,
                                  BalanceUpdate,
                                  ExchangeResult,
                                  UserPage,
                                  BlockedBy,
                                  UnblockedBy,
                                  OwnRankValue,
                                  PagesInfo,
                                  UserEntered,
                                  UserLeft,
                                  UserSat,
                                  UserStood,
                                  GameStart,
                                  PlayerLeft,
                                  TablePlaying,
                                  TableWaiting,
                                  ChipsUpdate,
                                  Ping,
                                  Pong,
                                  PingNotice};
    // The count follows from the array, so adding a code needs no change here.
    const int n = (int)(sizeof(codes) / sizeof(codes[0]));
    // The inner loop starts one past i, so a code is never compared with itself and each pair is
    // checked once. A clash prints the shared code in hex with both positions, which lead back to
    // the names in the list.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            EXPECT_NE(codes[i], codes[j]) << std::hex << codes[i] << " at " << i << " and " << j;
}

} // namespace
