// Server messages read field by field in wire order.
#include <gtest/gtest.h>

#include "roomwire.h"

using namespace lobbyproto;

namespace {

// Copies units up to the first zero unit, so a string with a zero inside compares only as far as
// that zero. NamesAreStoredAsRead therefore compares unit by unit instead of calling this.
std::u16string U16(const TOVString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.Text()));
}

// The listener's buffer over an encoded payload.
struct Wire {
    // The payload is copied first and the stream is loaded from the copy, so a Wire does not
    // depend on the Payload it was made from. An empty payload is handed over as null with length
    // 0.
    explicit Wire(const Payload& p) : bytes(p.bytes) {
        LoadRoomPayload(s, bytes.empty() ? nullptr : bytes.data(), (int)bytes.size());
    }
    // Declared before the stream, so it is built before the constructor body loads from it and
    // destroyed after the stream.
    std::vector<uint8_t> bytes;
    ByteStream s;
};

TEST(ReadRoomLoginReply, AcceptedCarriesStatisticsRatesFeeAndLevels) {
    Payload p;
    // The result comes first, then eight statistics in the order of the fields checked below:
    // three cash sums, chips, three ranks and the score.
    p.Int(0).Int(11).Int(12).Int(13).Int(14).Int(15).Int(16).Int(17).Int(18);
    // These four are chipsRequired, the two exchange rates and the table fee. With the ten
    // thresholds that follow, an accepted reply is 23 ints, or 92 bytes.
    p.Int(1).Int(100).Int(90).Int(25);
    for (int i = 1; i <= 10; ++i)
        p.Int(i * 1000);
    Wire w(p);
    RoomLoginReplyMsg m;
    ASSERT_EQ(0, ReadRoomLoginReply(w.s, m));
    EXPECT_EQ(1, m.accepted);
    EXPECT_EQ(11, m.own.weekCash);
    EXPECT_EQ(12, m.own.monthCash);
    EXPECT_EQ(13, m.own.totalCash);
    EXPECT_EQ(14, m.own.chips);
    EXPECT_EQ(15, m.own.weekRank);
    EXPECT_EQ(16, m.own.monthRank);
    EXPECT_EQ(17, m.own.totalRank);
    EXPECT_EQ(18, m.own.score);
    EXPECT_EQ(1, m.chipsRequired);
    EXPECT_EQ(100, m.exchangeRate1);
    EXPECT_EQ(90, m.exchangeRate2);
    EXPECT_EQ(25, m.tableFee);
    EXPECT_EQ(1000, m.levelThresholds[0]);
    EXPECT_EQ(10000, m.levelThresholds[9]);
    // Nothing may be left over: a reader that missed a trailing field would still pass the value
    // checks above it.
    EXPECT_EQ(0, w.s.BytesLeft());
}

// A refused reply is four bytes; nothing after the result belongs to it.
TEST(ReadRoomLoginReply, RefusedHasNoFurtherFields) {
    Payload p;
    p.Int(-1);
    Wire w(p);
    RoomLoginReplyMsg m;
    EXPECT_EQ(0, ReadRoomLoginReply(w.s, m));
    EXPECT_EQ(-1, m.result);
    EXPECT_EQ(0, m.accepted);
    // The reader has to stop at the -1 by itself. Had it tried the statistics and merely ignored
    // the failure, the overrun flag would be set here.
    EXPECT_FALSE(w.s.IsOverrun());

    Payload more;
    more.Int(-1).Int(99).Int(98);
    Wire w2(more);
    RoomLoginReplyMsg m2;
    EXPECT_EQ(0, ReadRoomLoginReply(w2.s, m2));
    EXPECT_EQ(0, m2.own.weekCash);
    // Twelve bytes were loaded and only the result's four consumed, so 99 and 98 stay unread and
    // weekCash above stays 0.
    EXPECT_EQ(8, w2.s.BytesLeft());
}

TEST(ReadRoomLoginReply, EveryOtherResultCountsAsAccepted) {
    // Only -1 means refused. Another negative such as -2 is followed by the full set of fields, so
    // testing for a result below zero would lose them.
    for (int result : {0, 1, -2, 7, 0x7FFFFFFF}) {
        Payload p;
        p.Int(result);
        // The 22 ints after the result are eight statistics (0 to 7), four numbers (8 to 11) and
        // ten thresholds (12 to 21), which is why the last threshold is 21.
        for (int i = 0; i < 22; ++i)
            p.Int(i);
        Wire w(p);
        RoomLoginReplyMsg m;
        EXPECT_EQ(0, ReadRoomLoginReply(w.s, m)) << result;
        EXPECT_EQ(1, m.accepted) << result;
        EXPECT_EQ(21, m.levelThresholds[9]) << result;
    }
}

TEST(ReadExchangeResult, OnlyResultsZeroAndOneCarryBalanceAndChips) {
    struct Case {
        int k;
        bool withValues;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {5, false}};
    for (const Case& c : cases) {
        Payload p;
        p.Int(c.k);
        // The two extra ints are written only where the reader expects them: a payload is 12 bytes
        // for results 0 and 1 and 4 bytes for the others. If the reader chose wrongly, either
        // bytes would be left or the read would fail.
        if (c.withValues) p.Int(700).Int(-30);
        Wire w(p);
        ExchangeResultMsg m;
        EXPECT_EQ(0, ReadExchangeResult(w.s, m)) << c.k;
        EXPECT_EQ(c.k, m.k);
        // hasValues tells a real balance of 0 from one that was not sent, since balance and chips
        // are 0 in both cases.
        EXPECT_EQ(c.withValues ? 1 : 0, m.hasValues) << c.k;
        EXPECT_EQ(c.withValues ? 700 : 0, m.balance) << c.k;
        EXPECT_EQ(c.withValues ? -30 : 0, m.chips) << c.k;
        EXPECT_EQ(0, w.s.BytesLeft()) << c.k;
    }
}

// Key (5, 7): word1 first everywhere but in the block notices, which carry word0 first.
TEST(KeyOrder, BlockNoticesReadWordZeroFirstOthersWordOneFirst) {
    Payload w0first;
    w0first.Int(5).Int(7);
    // Each Wire has its own read position, so both readers start at the first byte of the same
    // payload.
    Wire a(w0first), b(w0first);
    BlockedByMsg blocked;
    UnblockedByMsg unblocked;
    ASSERT_EQ(0, ReadBlockedBy(a.s, blocked));
    ASSERT_EQ(0, ReadUnblockedBy(b.s, unblocked));
    EXPECT_TRUE(blocked.key == UserKey(5, 7));
    EXPECT_TRUE(unblocked.key == UserKey(5, 7));

    Payload w1first;
    // The same key (5, 7) with word1 = 7 written first. The third int is the chip count for one
    // reader, the popup value for the next and part of the key for UserStood.
    w1first.Int(7).Int(5).Int(123);
    Wire c(w1first), d(w1first), e(w1first);
    ChipsUpdateMsg chips;
    ServerPongMsg pong;
    UserStoodMsg stood;
    ASSERT_EQ(0, ReadChipsUpdate(c.s, chips));
    ASSERT_EQ(0, ReadServerPong(d.s, pong));
    EXPECT_TRUE(chips.key == UserKey(5, 7));
    EXPECT_EQ(123, chips.chips);
    EXPECT_TRUE(pong.key == UserKey(5, 7));
    EXPECT_EQ(123, pong.popupValue);
    // The table id comes first in UserStood, then the key.
    ASSERT_EQ(0, ReadUserStood(e.s, stood));
    // UserStood splits the same twelve bytes differently: 7 is the table, 5 is word1 and 123 is
    // word0, which gives the key (123, 5).
    EXPECT_EQ(7, stood.tableId);
    EXPECT_TRUE(stood.key == UserKey(123, 5));
}

TEST(ReadTablesSnapshot, PlayingThenWaitingTablesWithTheirKeys) {
    Payload p;
    // Two playing tables: table 3 with two keys, then table 6 with a key count of 0. A table
    // without keys is still an entry and must not shift what follows.
    p.Int(2).Int(3).Int(2).Key(1, 2).Key(3, 4).Int(6).Int(0);
    // The waiting list has its own count and starts right after the last playing table, so a
    // miscounted key above would spoil the 9 read here.
    p.Int(1).Int(9).Int(1).Key(5, 6);
    Wire w(p);
    TablesSnapshotMsg m;
    ASSERT_EQ(0, ReadTablesSnapshot(w.s, m));
    ASSERT_EQ(2, m.playing.GetSize());
    EXPECT_EQ(3, m.playing[0].tableId);
    ASSERT_EQ(2, m.playing[0].keys.GetSize());
    EXPECT_TRUE(m.playing[0].keys[0] == UserKey(1, 2));
    EXPECT_TRUE(m.playing[0].keys[1] == UserKey(3, 4));
    EXPECT_EQ(6, m.playing[1].tableId);
    EXPECT_EQ(0, m.playing[1].keys.GetSize());
    ASSERT_EQ(1, m.waiting.GetSize());
    EXPECT_EQ(9, m.waiting[0].tableId);
    EXPECT_TRUE(m.waiting[0].keys[0] == UserKey(5, 6));
}

TEST(ReadUsersList, EntriesOfKeyStatusAndSeat) {
    Payload p;
    // Each entry is 16 bytes: two key words, status and seat. The seat of -1 is passed on
    // unchanged.
    p.Int(2).Key(1, 2).Int(1).Int(3).Key(3, 4).Int(2).Int(-1);
    Wire w(p);
    UsersListMsg m;
    ASSERT_EQ(0, ReadUsersList(w.s, m));
    EXPECT_EQ(2, m.count);
    ASSERT_EQ(2, m.users.GetSize());
    EXPECT_TRUE(m.users[0].key == UserKey(1, 2));
    EXPECT_EQ(1, m.users[0].status);
    EXPECT_EQ(3, m.users[0].seat);
    EXPECT_TRUE(m.users[1].key == UserKey(3, 4));
    EXPECT_EQ(-1, m.users[1].seat);
}

// A message struct is reused by the listener: a second, shorter list leaves nothing of the first.
TEST(ReadUsersList, ReusedMessageHoldsOnlyTheNewEntries) {
    Payload three, one;
    three.Int(3).Key(1, 1).Int(0).Int(0).Key(2, 2).Int(0).Int(0).Key(3, 3).Int(0).Int(0);
    one.Int(1).Key(9, 9).Int(2).Int(1);
    UsersListMsg m;
    Wire a(three), b(one);
    ASSERT_EQ(0, ReadUsersList(a.s, m));
    // The same m is filled twice, so the reader has to empty the list before adding. Appending
    // would give four entries, with (1, 1) still at index 0.
    ASSERT_EQ(0, ReadUsersList(b.s, m));
    ASSERT_EQ(1, m.users.GetSize());
    EXPECT_TRUE(m.users[0].key == UserKey(9, 9));
}

TEST(ReadUserInfoList, EveryFieldOfAnEntryInOrder) {
    Payload p;
    // After the two strings come kind, extraValue, popupValue, tableId and status. The values
    // differ from one another, so two swapped fields would show.
    p.Int(1).Key(8, 9).Str(u"Hanna").Str(u"pics\\8.png").Int(0).Int(21).Int(22).Int(-1).Int(2);
    for (int i = 0; i < 8; ++i)
        p.Int(100 + i);
    Wire w(p);
    UserInfoListMsg m;
    ASSERT_EQ(0, ReadUserInfoList(w.s, m));
    ASSERT_EQ(1, m.users.GetSize());
    const UserInfoEntry& e = m.users[0];
    EXPECT_TRUE(e.key == UserKey(8, 9));
    EXPECT_EQ(u"Hanna", U16(e.name));
    EXPECT_EQ(u"pics\\8.png", U16(e.picturePath));
    EXPECT_EQ(0, e.kind);
    EXPECT_EQ(21, e.extraValue);
    EXPECT_EQ(22, e.popupValue);
    EXPECT_EQ(-1, e.tableId);
    EXPECT_EQ(2, e.status);
    // The eight statistics were written as 100 to 107 in the order the login reply uses, so chips,
    // the fourth, is 103 and score, the last, is 107.
    EXPECT_EQ(100, e.stats.weekCash);
    EXPECT_EQ(103, e.stats.chips);
    EXPECT_EQ(106, e.stats.totalRank);
    EXPECT_EQ(107, e.stats.score);
}

TEST(ReadUserInfo, KeyNameAndFiveNumbers) {
    Payload p;
    // The same five numbers as in a list entry, in the same order, but with no picture path before
    // them and no statistics after them.
    p.Key(1, 2).Str(u"Ivo").Int(1).Int(2).Int(3).Int(4).Int(5);
    Wire w(p);
    UserInfoMsg m;
    ASSERT_EQ(0, ReadUserInfo(w.s, m));
    EXPECT_TRUE(m.key == UserKey(1, 2));
    EXPECT_EQ(u"Ivo", U16(m.name));
    EXPECT_EQ(1, m.kind);
    EXPECT_EQ(2, m.extraValue);
    EXPECT_EQ(3, m.popupValue);
    EXPECT_EQ(4, m.tableId);
    EXPECT_EQ(5, m.status);
}

TEST(ReadRankList, FifteenRowsOfNameAndScore) {
    Payload p;
    // Each row starts with an int, here 99, that none of the checks look at; it still has to be
    // consumed for the name to line up. Row 3 has an empty name, which counts as a row like the
    // others.
    for (int i = 0; i < kRankRows; ++i)
        p.Int(99).Str(i == 3 ? u"" : u"n" + std::u16string(1, (char16_t)(u'A' + i))).Int(i * 10 - 5);
    Wire w(p);
    RankListMsg m;
    ASSERT_EQ(0, ReadRankList(w.s, m));
    EXPECT_EQ(kRankRows, m.rowCount);
    EXPECT_EQ(u"nA", U16(m.rows[0].name));
    EXPECT_EQ(-5, m.rows[0].score);
    EXPECT_EQ(0, m.rows[3].name.GetLength());
    EXPECT_EQ(u"nO", U16(m.rows[14].name));
    // Row 14 is the last: its score is 14 * 10 - 5 = 135 and its name ends in the fifteenth
    // letter, O.
    EXPECT_EQ(135, m.rows[14].score);
}

// Rows after a cut are empty, not left over from the last list.
TEST(ReadRankList, RowsAfterACutAreEmpty) {
    RankListMsg m;
    {
        Payload full;
        for (int i = 0; i < kRankRows; ++i)
            full.Int(0).Str(u"old").Int(1);
        Wire w(full);
        ASSERT_EQ(0, ReadRankList(w.s, m));
    }
    Payload cut;
    // Row 0 is complete. Row 1 stops after its name, with no score, so it is not counted and the
    // name already read must not stay in the row.
    cut.Int(0).Str(u"new").Int(7).Int(0).Str(u"half");
    Wire w(cut);
    EXPECT_EQ(-1, ReadRankList(w.s, m));
    EXPECT_EQ(1, m.rowCount);
    EXPECT_EQ(u"new", U16(m.rows[0].name));
    // Starts at 1 to include the half-read row as well as the rows never reached; all of them held
    // "old" and 1 from the full list.
    for (int i = 1; i < kRankRows; ++i) {
        EXPECT_EQ(0, m.rows[i].name.GetLength()) << i;
        EXPECT_EQ(0, m.rows[i].score) << i;
    }
}

TEST(ReadChatMessage, KindSubTextNameAndBothKeys) {
    Payload p;
    // On the wire the text comes before the sender's name, and the sender's key before the
    // target's. A target of (-1, -1) arrives as an ordinary key.
    p.Int(1).Int(0).Str(u"hi there").Str(u"Jo").Key(5, 7).Key(-1, -1);
    Wire w(p);
    ChatMessageMsg m;
    ASSERT_EQ(0, ReadChatMessage(w.s, m));
    EXPECT_EQ(1, m.kind);
    EXPECT_EQ(0, m.sub);
    EXPECT_EQ(u"hi there", U16(m.text));
    EXPECT_EQ(u"Jo", U16(m.senderName));
    EXPECT_TRUE(m.senderKey == UserKey(5, 7));
    EXPECT_TRUE(m.targetKey == UserKey(-1, -1));
}

TEST(ReadGameStart, PlayersWithKeysAndNames) {
    Payload p;
    // The table id precedes the player count, and each player is a key followed by a name. The
    // second name is empty and must still leave a player with a key.
    p.Int(4).Int(2).Key(1, 2).Str(u"Kim").Key(3, 4).Str(u"");
    Wire w(p);
    GameStartMsg m;
    ASSERT_EQ(0, ReadGameStart(w.s, m));
    EXPECT_EQ(4, m.tableId);
    EXPECT_EQ(2, m.count);
    ASSERT_EQ(2, m.players.GetSize());
    EXPECT_EQ(u"Kim", U16(m.players[0].name));
    EXPECT_TRUE(m.players[1].key == UserKey(3, 4));
    EXPECT_EQ(0, m.players[1].name.GetLength());
}

TEST(ReadTableKeys, PlayingAndWaitingShareTheLayout) {
    Payload p;
    p.Int(12).Int(2).Key(1, 2).Key(3, 4);
    Wire a(p), b(p);
    TablePlayingMsg playing;
    TableWaitingMsg waiting;
    ASSERT_EQ(0, ReadTablePlaying(a.s, playing));
    ASSERT_EQ(0, ReadTableWaiting(b.s, waiting));
    // Both message types derive from TableKeysMsg, so one loop checks them through the base. The
    // casts are needed because a braced list must have a single element type.
    for (const TableKeysMsg* m :
         {static_cast<const TableKeysMsg*>(&playing), static_cast<const TableKeysMsg*>(&waiting)}) {
        EXPECT_EQ(12, m->tableId);
        ASSERT_EQ(2, m->keys.GetSize());
        EXPECT_TRUE(m->keys[1] == UserKey(3, 4));
    }
}

TEST(ReadNotices, UserEnteredLeftSatAndPages) {
    Payload entered, left, sat, pages, page, note;
    entered.Key(1, 2).Str(u"Lu").Str(u"12.png");
    left.Key(1, 2).Str(u"Lu");
    sat.Int(6).Key(1, 2).Str(u"Lu").Int(3);
    pages.Str(u"http://n.example/x").Str(u"p/q");
    page.Str(u"http://u.example/1");
    note.Str(u"dropped");
    Wire we(entered), wl(left), ws(sat), wp(pages), wu(page), wn(note);
    UserEnteredMsg e;
    UserLeftMsg l;
    UserSatMsg s;
    PagesInfoMsg pi;
    UserPageMsg up;
    PingNoticeMsg pn;
    ASSERT_EQ(0, ReadUserEntered(we.s, e));
    ASSERT_EQ(0, ReadUserLeft(wl.s, l));
    ASSERT_EQ(0, ReadUserSat(ws.s, s));
    ASSERT_EQ(0, ReadPagesInfo(wp.s, pi));
    ASSERT_EQ(0, ReadUserPage(wu.s, up));
    ASSERT_EQ(0, ReadPingNotice(wn.s, pn));
    EXPECT_TRUE(e.key == UserKey(1, 2));
    EXPECT_EQ(u"Lu", U16(e.name));
    EXPECT_EQ(u"12.png", U16(e.picturePath));
    EXPECT_EQ(u"Lu", U16(l.name));
    EXPECT_EQ(6, s.tableId);
    EXPECT_TRUE(s.key == UserKey(1, 2));
    EXPECT_EQ(3, s.seat);
    EXPECT_EQ(u"http://n.example/x", U16(pi.noticePageUrl));
    EXPECT_EQ(u"p/q", U16(pi.serverPagePath));
    EXPECT_EQ(u"http://u.example/1", U16(up.address));
    // The notice's text is not compared; this shows that the reader consumed the whole string,
    // padding included.
    EXPECT_EQ(0, wn.s.BytesLeft());
}

// Names come as the server sends them, units the platform would not choose included.
TEST(ReadNotices, NamesAreStoredAsRead) {
    std::u16string odd = u"<b>\u00e9\u4e2d\"&";
    odd.push_back(u'\0');
    odd += u"x";
    Payload p;
    p.Key(1, 2).Str(odd);
    Wire w(p);
    UserLeftMsg m;
    ASSERT_EQ(0, ReadUserLeft(w.s, m));
    // The string is nine units: seven, then a zero, then x. The length has to come from the count
    // on the wire, because stopping at the zero would give 7.
    ASSERT_EQ((int)odd.size(), m.name.GetLength());
    for (size_t i = 0; i < odd.size(); ++i)
        EXPECT_EQ((unsigned short)odd[i], m.name.Text()[i]) << i;
}

} // namespace
