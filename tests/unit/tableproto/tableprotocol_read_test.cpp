// What each table reader takes from a well-formed message, field by field and in both key orders.
#include <gtest/gtest.h>

#include "tablewire.h"

using namespace tableproto;

namespace {

// Keeps its own copy of the payload's bytes beside the stream that was loaded from them, so a test
// can pass a temporary Payload and the bytes last as long as the stream does.
struct Loaded {
    explicit Loaded(const Payload& p) : bytes(p.bytes) {
        // An empty payload is handed over as a null pointer with length 0, because data() of an
        // empty vector may or may not be null.
        LoadRoomPayload(s, bytes.empty() ? nullptr : bytes.data(), (int)bytes.size());
    }
    std::vector<uint8_t> bytes;
    ByteStream s;
};

// The status is on the wire only in phases 5 and 6; elsewhere the next bytes are not the reader's.
TEST(ReadPlayerReady, StatusOnlyInPhasesFiveAndSix) {
    // The status value 6 is in the payload on every round, so the reader has to choose by the
    // phase and not by what bytes are left. Key and chips take 8 + 4 = 12 bytes; in phases 5 and 6
    // the status moves the offset on to 16, and elsewhere it must stay unread at 12.
    for (int phase = 0; phase <= 7; ++phase) {
        Loaded in(Payload().Key(3, 4).Int(900).Int(6));
        PlayerReadyMsg m;
        EXPECT_EQ(0, ReadPlayerReady(in.s, m, phase));
        EXPECT_TRUE(m.key == UserKey(3, 4));
        EXPECT_EQ(900, m.chips);
        bool withStatus = phase == 5 || phase == 6;
        EXPECT_EQ(withStatus ? 1 : 0, m.hasStatus) << phase;
        EXPECT_EQ(withStatus ? 6 : 0, m.status) << phase;
        EXPECT_EQ(withStatus ? 16 : 12, in.s.GetOffset()) << phase;
    }
    // Here the payload ends after the chips while phase 5 still asks for a status, so the read
    // fails and hasStatus must not have been set early.
    Loaded cut(Payload().Key(3, 4).Int(900));
    PlayerReadyMsg m;
    EXPECT_EQ(-1, ReadPlayerReady(cut.s, m, 5));
    EXPECT_EQ(0, m.hasStatus);
}

// The values are deliberately out of order at the end, 40 before 39, so a reader that sorted the
// board or swapped the hole cards with it would fail.
TEST(ReadHandStart, HoleCardsThenTheFiveBoardCards) {
    Loaded in(Payload().Int(1).Int(52).Int(13).Int(14).Int(27).Int(40).Int(39));
    HandStartMsg m;
    ASSERT_EQ(0, ReadHandStart(in.s, m));
    EXPECT_EQ(1, m.hole[0]);
    EXPECT_EQ(52, m.hole[1]);
    const int board[] = {13, 14, 27, 40, 39};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board[i], m.board[i]);
}

// The sample's second seat is empty, with a zero key, yet seatCount is 4: an empty seat still
// holds its position, and the fourth entry lands at index 3 instead of moving up.
TEST(ReadTableSeats, FourSeatsInServerOrder) {
    Loaded in(SamplePayload("TableSeats"));
    TableSeatsMsg m;
    ASSERT_EQ(0, ReadTableSeats(in.s, m));
    EXPECT_EQ(4, m.seatCount);
    EXPECT_TRUE(m.seats[0].key == UserKey(1, 2));
    EXPECT_TRUE(m.seats[0].name == u"Ann");
    EXPECT_EQ(12, m.seats[0].handsPlayed);
    EXPECT_TRUE(m.seats[0].avatarPath == u"av\\a.png");
    EXPECT_EQ(0, m.seats[1].key.word0);
    EXPECT_TRUE(m.seats[3].name == u"Cyrilla");
    EXPECT_EQ(300, m.seats[3].handsPlayed);
}

// A seat cut inside its avatar path is not kept half-read.
TEST(ReadTableSeats, SeatCutInsideItsFieldsIsEmpty) {
    // The first seat is complete. The second has its key, name and hands count but no avatar path,
    // so three good fields have been read by the time the read fails. Those must be cleared again:
    // seatCount stays 1 and seat 1 looks as if nothing had arrived.
    Payload p;
    p.Key(1, 2).Str(u"Ann").Int(12).Str(u"a").Key(5, 6).Str(u"Bo").Int(4);
    Loaded in(p);
    TableSeatsMsg m;
    EXPECT_EQ(-1, ReadTableSeats(in.s, m));
    EXPECT_EQ(1, m.seatCount);
    EXPECT_TRUE(m.seats[0].name == u"Ann");
    EXPECT_EQ(0, m.seats[1].key.word0);
    EXPECT_EQ(0, m.seats[1].name.GetLength());
    EXPECT_EQ(0, m.seats[1].handsPlayed);
}

// The indices 0 and 4 belong to the winner's own fields, while 1 and 6 come from the first split
// record. Different numbers in the two places show that neither is copied from the other.
TEST(ReadShowdown, HandsWinnerIndicesAndSplitWinners) {
    Loaded in(SamplePayload("Showdown split"));
    ShowdownMsg m;
    ASSERT_EQ(0, ReadShowdown(in.s, m));
    EXPECT_EQ(5, m.phase);
    EXPECT_EQ(400, m.pot);
    EXPECT_EQ(3, m.handCategory);
    ASSERT_EQ(2, m.shown.GetSize());
    EXPECT_TRUE(m.shown[1].key == UserKey(3, 4));
    EXPECT_EQ(20, m.shown[1].card1);
    EXPECT_EQ(21, m.shown[1].card2);
    EXPECT_TRUE(m.winner == UserKey(1, 2));
    EXPECT_EQ(0, m.index1);
    EXPECT_EQ(4, m.index2);
    EXPECT_EQ(2, m.splitCount);
    ASSERT_EQ(2, m.split.GetSize());
    EXPECT_EQ(1, m.split[0].indexA);
    EXPECT_EQ(6, m.split[0].indexB);
    EXPECT_TRUE(m.split[1].key == UserKey(3, 4));
}

// The mode stands behind the bets list on the wire, so reading 2 there also proves that the list
// took exactly its two entries. The board holds 5 to 9, which the loop checks as 5 + i.
TEST(ReadTableState, EveryFieldInOrder) {
    Loaded in(SamplePayload("TableState"));
    TableStateMsg m;
    ASSERT_EQ(0, ReadTableState(in.s, m));
    EXPECT_EQ(3, m.phase);
    EXPECT_EQ(200, m.pot);
    EXPECT_EQ(10, m.amount);
    EXPECT_TRUE(m.actor == UserKey(1, 2));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(5 + i, m.board[i]);
    ASSERT_EQ(2, m.bets.GetSize());
    EXPECT_EQ(40, m.bets[1].bet);
    EXPECT_EQ(2, m.mode);
}

// One payload is enough here, since TableSamples gives the Turn and TurnFacingBet codes the same
// bytes and the same reader. The two keys and the four numbers all differ, so any exchange of
// neighbouring fields shows.
TEST(ReadTurn, BothTurnsShareTheLayout) {
    Loaded in(Payload().Key(1, 2).Int(20).Int(60).Int(3).Key(3, 4).Int(10));
    TurnMsg m;
    ASSERT_EQ(0, ReadTurn(in.s, m));
    EXPECT_TRUE(m.actor == UserKey(1, 2));
    EXPECT_EQ(20, m.amount);
    EXPECT_EQ(60, m.pot);
    EXPECT_EQ(3, m.raiseCount);
    EXPECT_TRUE(m.previousActor == UserKey(3, 4));
    EXPECT_EQ(10, m.previousBet);
}

// Each block loads a stream of its own, so a reader that takes too much or too little cannot
// disturb the next block.
TEST(ReadSmallMessages, FieldsInWireOrder) {
    {
        Loaded in(Payload().Key(1, 2).Key(3, 4).Key(5, 6).Key(7, 8));
        BlindsMsg m;
        ASSERT_EQ(0, ReadBlinds(in.s, m));
        EXPECT_TRUE(m.dealer == UserKey(1, 2));
        EXPECT_TRUE(m.smallBlind == UserKey(3, 4));
        EXPECT_TRUE(m.bigBlind == UserKey(5, 6));
        EXPECT_TRUE(m.firstToAct == UserKey(7, 8));
    }
    {
        Loaded in(Payload().Int(7).Key(5, 6));
        HandOverMsg m;
        ASSERT_EQ(0, ReadHandOver(in.s, m));
        EXPECT_EQ(7, m.phase);
        EXPECT_TRUE(m.winner == UserKey(5, 6));
    }
    {
        Loaded in(Payload().Key(1, 2).Int(3).Int(40));
        PlayerActionMsg m;
        ASSERT_EQ(0, ReadPlayerAction(in.s, m));
        EXPECT_TRUE(m.key == UserKey(1, 2));
        EXPECT_EQ(3, m.action);
        EXPECT_EQ(40, m.amount);
    }
    {
        Loaded in(Payload().Int(4).Str(u"Hi").Str(u"Dominique").Key(5, 6));
        TableChatMsg m;
        ASSERT_EQ(0, ReadTableChat(in.s, m));
        EXPECT_EQ(4, m.kind);
        EXPECT_TRUE(m.text == u"Hi");
        EXPECT_TRUE(m.senderName == u"Dominique");
        EXPECT_TRUE(m.sender == UserKey(5, 6));
    }
    {
        // The row count 2 comes first and the first rank 11 second, before any row. The own-rank
        // marker is kept in the row's value as it came, with an empty name beside it.
        Loaded in(Payload().Int(2).Int(11).Int(kOwnRankRow).Str(u"").Int(-30).Str(u"Low"));
        RankingMsg m;
        ASSERT_EQ(0, ReadRanking(in.s, m));
        EXPECT_EQ(11, m.firstRank);
        ASSERT_EQ(2, m.rows.GetSize());
        EXPECT_EQ(kOwnRankRow, m.rows[0].value);
        EXPECT_TRUE(m.rows[1].name == u"Low");
    }
    {
        Loaded in(Payload().Int(1).Key(3, 4).Int(-30).Int(470));
        HandResultsMsg m;
        ASSERT_EQ(0, ReadHandResults(in.s, m));
        ASSERT_EQ(1, m.results.GetSize());
        EXPECT_TRUE(m.results[0].key == UserKey(3, 4));
        EXPECT_EQ(-30, m.results[0].result);
        EXPECT_EQ(470, m.results[0].total);
    }
}

// The wire puts word1 first in every table message; only BlockedBy and UnblockedBy put word0 first.
TEST(KeyOrder, Word1FirstExceptTheBlockNotices) {
    // Both integers are little-endian, so the wire holds 7 and then 9. A word1-first reader yields
    // word0 = 9 and word1 = 7, which is UserKey(9, 7); BlockedBy must turn the same bytes into
    // UserKey(7, 9).
    const uint8_t bytes[] = {7, 0, 0, 0, 9, 0, 0, 0};
    ByteStream s;
    LoadRoomPayload(s, bytes, 8);
    PlayerLeftMsg left;
    ASSERT_EQ(0, ReadPlayerLeft(s, left));
    EXPECT_EQ(9, left.key.word0);
    EXPECT_EQ(7, left.key.word1);
    // Going back to the start gives the next reader the very same eight bytes, so a different key
    // can only come from the reader.
    s.Rewind();
    DealerSetMsg dealer;
    ASSERT_EQ(0, ReadDealerSet(s, dealer));
    EXPECT_TRUE(dealer.dealer == UserKey(9, 7));
    s.Rewind();
    BlockedByMsg blocked;
    ASSERT_EQ(0, ReadBlockedBy(s, blocked));
    EXPECT_TRUE(blocked.key == UserKey(7, 9));
}

// A queued message holds its code first: the readers start where the code ends.
TEST(QueuedMessage, ReadersStartAfterTheCode) {
    // The test takes the code off with ReadInt, as a caller must do before it picks a reader.
    // ReadNewStreet then finds phase 2 and pot 75; without that step it would take the code for
    // the phase.
    Payload p;
    p.Int((int)NewStreet).Int(2).Int(75);
    Loaded in(p);
    EXPECT_EQ((int)NewStreet, in.s.ReadInt());
    NewStreetMsg m;
    ASSERT_EQ(0, ReadNewStreet(in.s, m));
    EXPECT_EQ(2, m.phase);
    EXPECT_EQ(75, m.pot);
}

} // namespace
