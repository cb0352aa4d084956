#pragma once
#include "bytestream.h"
#include "tovfarray.h"
#include "tovstring.h"
#include "userkey.h"

class GameConnection;

// The room channel (14): every message code, one plain struct per server message with its reader, and a
// writer for every client message.
//
// Readers take a stream that holds exactly the payload (LoadRoomPayload) and read the fields in wire order.
// They return 0 when every field was read whole and -1 at the first read past the end. After -1 the fields
// read before the end hold what was read, later fields are 0 or empty, and a list holds exactly the entries
// that were read whole: the entry being read when the payload ran out is not in it. A list is bounded by the
// bytes left, never by its announced count: the announced count is kept beside the list, and a negative count
// reads no entry and gives -1.
//
// Writers reset the stream and leave exactly the payload in it; send it with SendRoomMessage.

// Message codes. Two break the kind rule on purpose: UserInfo comes from the server with request bits, and in
// the ping family the server's Ping has kind 1 while the echo Pong has kind 2.
enum : unsigned int {
    // client to server
    RoomLogin = 0xe0001001u,
    QuitRoom = 0xe0001002u,
    JoinTableRequest = 0xe0001003u,
    LeaveTableRequest = 0xe0001004u,
    TablesRequest = 0xe0001005u,
    UsersRequest = 0xe0001006u,
    UserInfoRequest = 0xe0001007u,
    LeaveGame = 0xe000100bu,
    RankRequest = 0xe000100eu,
    TableReady = 0xe0001013u,
    ChatSend = 0xe0001014u,
    BalanceRequest = 0xe0001015u,
    ExchangeRequest = 0xe0001016u,
    UserPageRequest = 0xe0001017u,
    BlockUser = 0xe0001018u,
    UnblockUser = 0xe0001019u,
    FriendInvite = 0xe000101au,
    OwnRankRequest = 0xe000101bu,
    PagesRequest = 0xe000101cu,
    // server to client
    RoomLoginReply = 0xe0002001u,
    JoinTableReply = 0xe0002003u,
    TablesSnapshot = 0xe0002005u,
    UsersList = 0xe0002006u,
    UserInfoList = 0xe0002007u,
    UserInfo = 0xe0001008u,
    RankList = 0xe000200eu,
    ChatMessage = 0xe0002014u,
    BalanceUpdate = 0xe0002015u,
    ExchangeResult = 0xe0002016u,
    UserPage = 0xe0002017u,
    BlockedBy = 0xe0002018u,
    UnblockedBy = 0xe0002019u,
    OwnRankValue = 0xe000201bu,
    PagesInfo = 0xe000201cu,
    UserEntered = 0xe0003001u,
    UserLeft = 0xe0003002u,
    UserSat = 0xe0003003u,
    UserStood = 0xe0003004u,
    GameStart = 0xe000300au,
    PlayerLeft = 0xe000300bu, // read by the table scene
    TablePlaying = 0xe000300fu,
    TableWaiting = 0xe0003010u,
    ChipsUpdate = 0xe0003016u,
    // ping family: the server's Ping, the client's echo (also the server's Pong), the server's notice
    Ping = 0xe0101000u,
    Pong = 0xe0102000u,
    PingNotice = 0xe010300cu
};

enum {
    kRoomChannel = 14,
    kRankRows = 15,
    kChatTextMax = 100, // units of a typed chat line that go out
    kLoginRefused = -1,
    kJoinRefused = -2
};

// A user's statistics, in wire order.
struct RoomStats {
    RoomStats()
        : weekCash(0), monthCash(0), totalCash(0), chips(0), weekRank(0), monthRank(0), totalRank(0),
          score(0) {}
    int weekCash;
    int monthCash;
    int totalCash;
    int chips;
    int weekRank;
    int monthRank;
    int totalRank;
    int score;
};

// RoomLoginReply. A refused reply (result -1) carries nothing more; every other result counts as accepted.
struct RoomLoginReplyMsg {
    RoomLoginReplyMsg();
    int result;
    int accepted; // 1 when the fields below were in the message
    RoomStats own;
    int chipsRequired;
    int exchangeRate1;
    int exchangeRate2;
    int tableFee;
    int levelThresholds[10];
};

struct JoinTableReplyMsg {
    JoinTableReplyMsg() : result(0), unused(0) {}
    int result; // 0 seated, -2 refused with a notice
    int unused;
};

struct SnapshotTable {
    SnapshotTable() : tableId(0), keyCount(0) {}
    int tableId;
    int keyCount; // as announced
    TOVFArray<UserKey> keys;
};

// TablesSnapshot: the tables in play, then the waiting tables.
struct TablesSnapshotMsg {
    TablesSnapshotMsg() : playingCount(0), waitingCount(0) {}
    int playingCount; // as announced
    TOVFArray<SnapshotTable> playing;
    int waitingCount; // as announced
    TOVFArray<SnapshotTable> waiting;
};

struct UsersListEntry {
    UsersListEntry() : status(0), seat(0) {}
    UserKey key;
    int status;
    int seat;
};

struct UsersListMsg {
    UsersListMsg() : count(0) {}
    int count; // as announced; users holds the entries actually read
    TOVFArray<UsersListEntry> users;
};

struct UserInfoEntry {
    UserInfoEntry() : kind(0), extraValue(0), popupValue(0), tableId(-1), status(0) {}
    UserKey key;
    TOVString name;
    TOVString picturePath;
    int kind;
    int extraValue;
    int popupValue;
    int tableId; // -1 none
    int status;
    RoomStats stats;
};

struct UserInfoListMsg {
    UserInfoListMsg() : count(0) {}
    int count; // as announced
    TOVFArray<UserInfoEntry> users;
};

struct UserInfoMsg {
    UserInfoMsg() : kind(0), extraValue(0), popupValue(0), tableId(-1), status(0) {}
    UserKey key;
    TOVString name;
    int kind;
    int extraValue;
    int popupValue;
    int tableId;
    int status;
};

struct RankRow {
    RankRow() : unused(0), score(0) {}
    int unused;
    TOVString name;
    int score;
};

// RankList: always 15 rows (week 0-4, month 5-9, total 10-14); rowCount says how many were read whole.
struct RankListMsg {
    RankListMsg() : rowCount(0) {}
    RankRow rows[kRankRows];
    int rowCount;
};

struct ChatMessageMsg {
    ChatMessageMsg() : kind(0), sub(0) {}
    int kind;
    int sub;
    TOVString text;
    TOVString senderName; // the sending client's claim: prefer the listed name of senderKey
    UserKey senderKey;
    UserKey targetKey;
};

struct BalanceUpdateMsg {
    BalanceUpdateMsg() : balance(0) {}
    int balance;
};

// ExchangeResult: balance and chips follow only for k 0 and 1.
struct ExchangeResultMsg {
    ExchangeResultMsg() : k(0), hasValues(0), balance(0), chips(0) {}
    int k;
    int hasValues;
    int balance;
    int chips;
};

struct UserPageMsg {
    TOVString address; // outside input: check it before loading
};

// BlockedBy and UnblockedBy carry the key word0 first.
struct BlockKeyMsg {
    UserKey key;
};
struct BlockedByMsg : BlockKeyMsg {};
struct UnblockedByMsg : BlockKeyMsg {};

struct OwnRankValueMsg {
    OwnRankValueMsg() : totalRank(0) {}
    int totalRank;
};

struct PagesInfoMsg {
    TOVString noticePageUrl;  // outside input: check before loading
    TOVString serverPagePath; // outside input: check before appending to the server address
};

struct UserEnteredMsg {
    UserKey key;
    TOVString name;
    TOVString picturePath;
};

struct UserLeftMsg {
    UserKey key;
    TOVString name;
};

struct UserSatMsg {
    UserSatMsg() : tableId(0), seat(0) {}
    int tableId;
    UserKey key;
    TOVString name;
    int seat;
};

struct UserStoodMsg {
    UserStoodMsg() : tableId(0) {}
    int tableId;
    UserKey key;
};

struct GameStartEntry {
    UserKey key;
    TOVString name;
};

struct GameStartMsg {
    GameStartMsg() : tableId(0), count(0) {}
    int tableId;
    int count; // as announced
    TOVFArray<GameStartEntry> players;
};

// TablePlaying and TableWaiting share one layout.
struct TableKeysMsg {
    TableKeysMsg() : tableId(0), count(0) {}
    int tableId;
    int count; // as announced
    TOVFArray<UserKey> keys;
};
struct TablePlayingMsg : TableKeysMsg {};
struct TableWaitingMsg : TableKeysMsg {};

struct ChipsUpdateMsg {
    ChipsUpdateMsg() : chips(0) {}
    UserKey key;
    int chips;
};

// The server's Pong: a user's popup value.
struct ServerPongMsg {
    ServerPongMsg() : popupValue(0) {}
    UserKey key;
    int popupValue;
};

struct PingNoticeMsg {
    TOVString text; // read and dropped
};

// The stream holds exactly the received bytes, rewound for reading. A negative length or missing data gives
// an empty payload.
void LoadRoomPayload(ByteStream& s, const void* data, int length);

int ReadRoomLoginReply(ByteStream& s, RoomLoginReplyMsg& m);
int ReadJoinTableReply(ByteStream& s, JoinTableReplyMsg& m);
int ReadTablesSnapshot(ByteStream& s, TablesSnapshotMsg& m);
int ReadUsersList(ByteStream& s, UsersListMsg& m);
int ReadUserInfoList(ByteStream& s, UserInfoListMsg& m);
int ReadUserInfo(ByteStream& s, UserInfoMsg& m);
int ReadRankList(ByteStream& s, RankListMsg& m);
int ReadChatMessage(ByteStream& s, ChatMessageMsg& m);
int ReadBalanceUpdate(ByteStream& s, BalanceUpdateMsg& m);
int ReadExchangeResult(ByteStream& s, ExchangeResultMsg& m);
int ReadUserPage(ByteStream& s, UserPageMsg& m);
int ReadBlockedBy(ByteStream& s, BlockedByMsg& m);
int ReadUnblockedBy(ByteStream& s, UnblockedByMsg& m);
int ReadOwnRankValue(ByteStream& s, OwnRankValueMsg& m);
int ReadPagesInfo(ByteStream& s, PagesInfoMsg& m);
int ReadUserEntered(ByteStream& s, UserEnteredMsg& m);
int ReadUserLeft(ByteStream& s, UserLeftMsg& m);
int ReadUserSat(ByteStream& s, UserSatMsg& m);
int ReadUserStood(ByteStream& s, UserStoodMsg& m);
int ReadGameStart(ByteStream& s, GameStartMsg& m);
int ReadTablePlaying(ByteStream& s, TablePlayingMsg& m);
int ReadTableWaiting(ByteStream& s, TableWaitingMsg& m);
int ReadChipsUpdate(ByteStream& s, ChipsUpdateMsg& m);
int ReadServerPong(ByteStream& s, ServerPongMsg& m);
int ReadPingNotice(ByteStream& s, PingNoticeMsg& m);

void WriteRoomLogin(ByteStream& s, int dataVersion, int language);
// Requests without fields go out with length 0; one writer serves them all.
void WriteEmptyRequest(ByteStream& s);
inline constexpr auto& WritePagesRequest = WriteEmptyRequest;
inline constexpr auto& WriteBalanceRequest = WriteEmptyRequest;
inline constexpr auto& WriteUsersRequest = WriteEmptyRequest;
inline constexpr auto& WriteTablesRequest = WriteEmptyRequest;
inline constexpr auto& WriteRankRequest = WriteEmptyRequest;
inline constexpr auto& WriteOwnRankRequest = WriteEmptyRequest;
inline constexpr auto& WriteQuitRoom = WriteEmptyRequest;
inline constexpr auto& WriteTableReady = WriteEmptyRequest;
inline constexpr auto& WriteLeaveGame = WriteEmptyRequest;
// n keys, word1 first; n may be 0. A negative n or missing keys writes a request for no user.
void WriteUserInfoRequest(ByteStream& s, const UserKey* keys, int n);
// The most keys one UserInfoRequest carries: the count and eight bytes a key fill one frame of 64 KiB.
enum { kMaxUserInfoKeys = (65536 - 4) / 8 };
void WriteJoinTableRequest(ByteStream& s, int tableId, int seat);
void WriteLeaveTableRequest(ByteStream& s, int tableId);
// The text goes out cut to its first kChatTextMax units.
void WriteChatSend(ByteStream& s, int kind, int sub, const TOVString& text, const TOVString& senderName,
                   const UserKey& ownKey, const UserKey& targetKey);
// Requests that carry one key, word0 first.
void WriteKeyRequest(ByteStream& s, const UserKey& key);
inline constexpr auto& WriteUserPageRequest = WriteKeyRequest;
inline constexpr auto& WriteBlockUser = WriteKeyRequest;
inline constexpr auto& WriteUnblockUser = WriteKeyRequest;
void WriteFriendInvite(ByteStream& s, const TOVString& friendKeyText);
void WriteExchangeRequest(ByteStream& s, int mode, int resultingBalance);
// The Ping's payload byte for byte, odd lengths included.
void WritePong(ByteStream& s, const void* pingData, int length);

// Sends the stream's payload; nothing without a connection or when the stream failed while being written.
// 1 when sent.
int SendRoomMessage(GameConnection* connection, unsigned int code, const ByteStream& s);
