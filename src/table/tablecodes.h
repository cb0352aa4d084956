#pragma once

// The table's own message codes (channel 0): server codes 0x100xx, client codes 0x10xx. The room-channel
// messages the table also speaks (TableReady, LeaveGame, PlayerLeft, LeaveTableRequest, BlockedBy,
// UnblockedBy, Ping, Pong) keep their one name in roomprotocol.h.
enum : unsigned int {
    // server to table
    PlayerReady = 0x10001u,
    HandStart = 0x10002u,
    TableSeats = 0x10006u,
    Showdown = 0x10012u,
    HandOver = 0x10015u,
    ChipCounts = 0x10017u,
    Blinds = 0x10019u,
    Turn = 0x1001au,
    TurnFacingBet = 0x1001bu,
    TurnOpen = 0x1001cu,
    RoundClosed = 0x1001du,
    NewStreet = 0x1001eu,
    PlayerAction = 0x1001fu,
    TableState = 0x10020u,
    DealerSet = 0x10021u,
    TableChat = 0x10022u,
    Ranking = 0x10023u,
    HandResults = 0x10024u,
    // table to server
    TableJoin = 0x1001u,
    PlayAgain = 0x1006u,
    BetAction = 0x1007u,
    BoardShown = 0x1009u,
    TableChatSend = 0x100au,
    RankingRequest = 0x100bu,
    // the seat records' key map hands these to the table's listener; the table ignores them
    SeatKeySelect = 0x10008u,
    SeatKeyLeft = 0x10009u,
    SeatKeyRight = 0x1000au,
    SeatKeyUp = 0x1000bu,
    SeatKeyDown = 0x1000cu
};

enum {
    kTableChannel = 0,
    kTalkChannel = 15, // registered without a push-to-talk service; its messages are dropped
    kTableSeats = 4,
    kBoardCards = 5,
    kTableChatNameMax = 7, // units of a sender name shown in the log and the bubble
    kOwnRankRow = -999     // Ranking value of the own row
};

// The channel of a code is its top four bits.
inline int ChannelOf(unsigned int code) {
    return (int)(code >> 28);
}

// Actions of PlayerAction and BetAction.
enum { kActionCheck = 0, kActionCall = 1, kActionBet = 2, kActionRaise = 3, kActionFold = 4 };

// Chat kinds of TableChat and TableChatSend: 0 typed, 1..4 the preset lines, 5 a user has quit.
enum { kChatTyped = 0, kChatPresetFirst = 1, kChatPresetLast = 4, kChatQuit = 5 };
