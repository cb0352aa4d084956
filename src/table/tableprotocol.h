#pragma once
#include "bytestream.h"
#include "roomprotocol.h"
#include "tablecodes.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "userkey.h"

// The table protocol: one plain struct per message the table receives on channel 0 (and PlayerLeft on
// channel 14), its reader, and a writer for every message the table sends on channel 0. The scene reads a
// queued message with these and applies a message only when its reader returned 0.
//
// Readers take a stream whose cursor stands at the first field (after the code of a queued message, or at
// the start of a payload loaded with LoadRoomPayload) and read the fields in wire order. They return 0 when
// every field was read whole and -1 at the first read past the end; after -1 the later fields are 0 or
// empty, and a list holds exactly the entries read whole. Lists are bounded by the bytes left, never by their
// announced count, which is kept beside the list; a negative count reads no entry and gives -1. Keys come
// word1 first. Card codes and keys are given as sent: look a key up (FindSeat) before it indexes anything,
// and let Card decide what a code outside 1..52 means.
//
// Writers reset the stream and leave exactly the payload in it; send it with SendRoomMessage (the table's
// own codes are in tablecodes.h). The room writers serve the table's channel-14 messages: WriteTableReady,
// WriteLeaveGame, WriteLeaveTableRequest and WritePong; BlockedBy and UnblockedBy (word0 first) are read with
// ReadBlockedBy and ReadUnblockedBy.

// PlayerReady. The status is on the wire only while the table's phase is 5 or 6.
struct PlayerReadyMsg {
    PlayerReadyMsg() : chips(0), hasStatus(0), status(0) {}
    UserKey key;
    int chips;
    int hasStatus; // 1 when the status was read
    int status;
};

struct HandStartMsg {
    HandStartMsg();
    int hole[2];
    int board[kBoardCards];
};

struct TableSeat {
    TableSeat() : handsPlayed(0) {}
    UserKey key; // word0 0: an empty seat
    TOVString name;
    int handsPlayed;
    TOVString avatarPath;
};

// TableSeats: the four seats in server seat order; seatCount says how many were read whole.
struct TableSeatsMsg {
    TableSeatsMsg() : seatCount(0) {}
    TableSeat seats[kTableSeats];
    int seatCount;
};

struct ShownHand {
    ShownHand() : card1(0), card2(0) {}
    UserKey key;
    int card1;
    int card2;
};

struct SplitWinner {
    SplitWinner() : indexA(0), indexB(0) {}
    UserKey key;
    int indexA;
    int indexB;
};

// Showdown. Card indices address a player's seven cards: 0 and 1 the hole cards, 2..6 board cards 1..5.
// The split winners are on the wire only when splitCount > 1.
struct ShowdownMsg {
    ShowdownMsg() : phase(0), pot(0), handCategory(0), shownCount(0), index1(0), index2(0), splitCount(0) {}
    int phase;
    int pot;
    int handCategory;
    int shownCount; // as announced
    TOVFArray<ShownHand> shown;
    UserKey winner;
    int index1;
    int index2;
    int splitCount; // as announced
    TOVFArray<SplitWinner> split;
};

struct HandOverMsg {
    HandOverMsg() : phase(0) {}
    int phase;
    UserKey winner;
};

struct SeatChips {
    SeatChips() : chips(0) {}
    UserKey key;
    int chips;
};

struct ChipCountsMsg {
    ChipCountsMsg() : count(0) {}
    int count; // as announced
    TOVFArray<SeatChips> seats;
};

struct BlindsMsg {
    UserKey dealer;
    UserKey smallBlind;
    UserKey bigBlind;
    UserKey firstToAct;
};

// Turn and TurnFacingBet share one layout.
struct TurnMsg {
    TurnMsg() : amount(0), pot(0), raiseCount(0), previousBet(0) {}
    UserKey actor;
    int amount;
    int pot;
    int raiseCount;
    UserKey previousActor;
    int previousBet;
};

struct TurnOpenMsg {
    UserKey actor;
};

struct NewStreetMsg {
    NewStreetMsg() : phase(0), pot(0) {}
    int phase;
    int pot;
};

struct PlayerActionMsg {
    PlayerActionMsg() : action(0), amount(0) {}
    UserKey key;
    int action; // kActionCheck..kActionFold as sent; other values are possible
    int amount;
};

struct SeatBet {
    SeatBet() : bet(0) {}
    UserKey key;
    int bet;
};

// TableState: the whole state for a client that arrives during a hand. mode 1: the bets fly to the pot;
// mode 2: acknowledge the board with BoardShown.
struct TableStateMsg {
    TableStateMsg();
    int phase;
    int pot;
    int amount;
    UserKey actor;
    int board[kBoardCards];
    int count; // as announced
    TOVFArray<SeatBet> bets;
    int mode;
};

struct DealerSetMsg {
    UserKey dealer;
};

struct TableChatMsg {
    TableChatMsg() : kind(0) {}
    int kind;
    TOVString text;
    TOVString senderName; // the sending client's claim: prefer the seat name of sender
    UserKey sender;
};

struct RankingRow {
    RankingRow() : value(0) {}
    int value; // kOwnRankRow marks the own row
    TOVString name;
};

struct RankingMsg {
    RankingMsg() : count(0), firstRank(0) {}
    int count; // as announced
    int firstRank;
    TOVFArray<RankingRow> rows;
};

struct SeatResult {
    SeatResult() : result(0), total(0) {}
    UserKey key;
    int result;
    int total;
};

struct HandResultsMsg {
    HandResultsMsg() : count(0) {}
    int count; // as announced
    TOVFArray<SeatResult> results;
};

struct PlayerLeftMsg {
    UserKey key;
};

int ReadPlayerReady(ByteStream& s, PlayerReadyMsg& m, int phase);
int ReadHandStart(ByteStream& s, HandStartMsg& m);
int ReadTableSeats(ByteStream& s, TableSeatsMsg& m);
int ReadShowdown(ByteStream& s, ShowdownMsg& m);
int ReadHandOver(ByteStream& s, HandOverMsg& m);
int ReadChipCounts(ByteStream& s, ChipCountsMsg& m);
int ReadBlinds(ByteStream& s, BlindsMsg& m);
int ReadTurn(ByteStream& s, TurnMsg& m); // Turn and TurnFacingBet
int ReadTurnOpen(ByteStream& s, TurnOpenMsg& m);
int ReadNewStreet(ByteStream& s, NewStreetMsg& m);
int ReadPlayerAction(ByteStream& s, PlayerActionMsg& m);
int ReadTableState(ByteStream& s, TableStateMsg& m);
int ReadDealerSet(ByteStream& s, DealerSetMsg& m);
int ReadTableChat(ByteStream& s, TableChatMsg& m);
int ReadRanking(ByteStream& s, RankingMsg& m);
int ReadHandResults(ByteStream& s, HandResultsMsg& m);
int ReadPlayerLeft(ByteStream& s, PlayerLeftMsg& m);
// RoundClosed has no fields.

void WriteTableJoin(ByteStream& s);
void WritePlayAgain(ByteStream& s, const UserKey& ownKey);
void WriteBetAction(ByteStream& s, int action);
// BoardShown has no fields.
inline constexpr auto& WriteBoardShown = WriteEmptyRequest;
// The text goes out cut to its first kChatTextMax units; the presets (kinds 1..4) send " ".
void WriteTableChatSend(ByteStream& s, int kind, const TOVString& text, const TOVString& ownName,
                        const UserKey& ownKey);
void WriteRankingRequest(ByteStream& s, int rankValue);
