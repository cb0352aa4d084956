#include "tableprotocol.h"

#include "wirefields.h"

namespace {

int Result(const ByteStream& s) {
    return s.IsOverrun() ? -1 : 0;
}

void ReadCards(ByteStream& s, int* cards, int n) {
    for (int i = 0; i < n; ++i)
        cards[i] = s.ReadInt();
}

} // namespace

HandStartMsg::HandStartMsg() {
    hole[0] = hole[1] = 0;
    for (int i = 0; i < kBoardCards; ++i)
        board[i] = 0;
}

TableStateMsg::TableStateMsg() : phase(0), pot(0), amount(0), count(0), mode(0) {
    for (int i = 0; i < kBoardCards; ++i)
        board[i] = 0;
}

int ReadPlayerReady(ByteStream& s, PlayerReadyMsg& m, int phase) {
    m.key = s.ReadKey();
    m.chips = s.ReadInt();
    m.hasStatus = 0;
    m.status = 0;
    if (phase != 5 && phase != 6) return Result(s);
    m.status = s.ReadInt();
    if (s.IsOverrun()) return -1;
    m.hasStatus = 1;
    return 0;
}

int ReadHandStart(ByteStream& s, HandStartMsg& m) {
    ReadCards(s, m.hole, 2);
    ReadCards(s, m.board, kBoardCards);
    return Result(s);
}

int ReadTableSeats(ByteStream& s, TableSeatsMsg& m) {
    m.seatCount = 0;
    for (int i = 0; i < kTableSeats; ++i) {
        TableSeat& seat = m.seats[i];
        seat.key = s.ReadKey();
        s.ReadString(seat.name);
        seat.handsPlayed = s.ReadInt();
        s.ReadString(seat.avatarPath);
        if (s.IsOverrun()) {
            // The seat being read when the payload ran out is not kept half-read.
            for (int j = i; j < kTableSeats; ++j)
                m.seats[j] = TableSeat();
            return -1;
        }
        m.seatCount = i + 1;
    }
    return 0;
}

int ReadShowdown(ByteStream& s, ShowdownMsg& m) {
    m.split.RemoveAll();
    m.splitCount = 0;
    m.winner = UserKey();
    m.index1 = m.index2 = 0;
    m.phase = s.ReadInt();
    m.pot = s.ReadInt();
    m.handCategory = s.ReadInt();
    m.shownCount = s.ReadInt();
    if (ReadWireList(s, m.shownCount, m.shown, [](ByteStream& b, ShownHand& h) {
            h.key = b.ReadKey();
            h.card1 = b.ReadInt();
            h.card2 = b.ReadInt();
            return Result(b);
        }) < 0)
        return -1;
    m.winner = s.ReadKey();
    m.index1 = s.ReadInt();
    m.index2 = s.ReadInt();
    m.splitCount = s.ReadInt();
    if (s.IsOverrun()) return -1;
    // One winner or none: no split records follow.
    if (m.splitCount <= 1) return 0;
    return ReadWireList(s, m.splitCount, m.split, [](ByteStream& b, SplitWinner& w) {
        w.key = b.ReadKey();
        w.indexA = b.ReadInt();
        w.indexB = b.ReadInt();
        return Result(b);
    });
}

int ReadHandOver(ByteStream& s, HandOverMsg& m) {
    m.phase = s.ReadInt();
    m.winner = s.ReadKey();
    return Result(s);
}

int ReadChipCounts(ByteStream& s, ChipCountsMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.seats, [](ByteStream& b, SeatChips& e) {
        e.key = b.ReadKey();
        e.chips = b.ReadInt();
        return Result(b);
    });
}

int ReadBlinds(ByteStream& s, BlindsMsg& m) {
    m.dealer = s.ReadKey();
    m.smallBlind = s.ReadKey();
    m.bigBlind = s.ReadKey();
    m.firstToAct = s.ReadKey();
    return Result(s);
}

int ReadTurn(ByteStream& s, TurnMsg& m) {
    m.actor = s.ReadKey();
    m.amount = s.ReadInt();
    m.pot = s.ReadInt();
    m.raiseCount = s.ReadInt();
    m.previousActor = s.ReadKey();
    m.previousBet = s.ReadInt();
    return Result(s);
}

int ReadTurnOpen(ByteStream& s, TurnOpenMsg& m) {
    m.actor = s.ReadKey();
    return Result(s);
}

int ReadNewStreet(ByteStream& s, NewStreetMsg& m) {
    m.phase = s.ReadInt();
    m.pot = s.ReadInt();
    return Result(s);
}

int ReadPlayerAction(ByteStream& s, PlayerActionMsg& m) {
    m.key = s.ReadKey();
    m.action = s.ReadInt();
    m.amount = s.ReadInt();
    return Result(s);
}

int ReadTableState(ByteStream& s, TableStateMsg& m) {
    m.mode = 0;
    m.phase = s.ReadInt();
    m.pot = s.ReadInt();
    m.amount = s.ReadInt();
    m.actor = s.ReadKey();
    ReadCards(s, m.board, kBoardCards);
    m.count = s.ReadInt();
    if (ReadWireList(s, m.count, m.bets, [](ByteStream& b, SeatBet& e) {
            e.key = b.ReadKey();
            e.bet = b.ReadInt();
            return Result(b);
        }) < 0)
        return -1;
    m.mode = s.ReadInt();
    return Result(s);
}

int ReadDealerSet(ByteStream& s, DealerSetMsg& m) {
    m.dealer = s.ReadKey();
    return Result(s);
}

int ReadTableChat(ByteStream& s, TableChatMsg& m) {
    m.kind = s.ReadInt();
    s.ReadString(m.text);
    s.ReadString(m.senderName);
    m.sender = s.ReadKey();
    return Result(s);
}

int ReadRanking(ByteStream& s, RankingMsg& m) {
    m.count = s.ReadInt();
    m.firstRank = s.ReadInt();
    return ReadWireList(s, m.count, m.rows, [](ByteStream& b, RankingRow& r) {
        r.value = b.ReadInt();
        b.ReadString(r.name);
        return Result(b);
    });
}

int ReadHandResults(ByteStream& s, HandResultsMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.results, [](ByteStream& b, SeatResult& e) {
        e.key = b.ReadKey();
        e.result = b.ReadInt();
        e.total = b.ReadInt();
        return Result(b);
    });
}

int ReadPlayerLeft(ByteStream& s, PlayerLeftMsg& m) {
    m.key = s.ReadKey();
    return Result(s);
}

void WriteTableJoin(ByteStream& s) {
    s.Reset();
    s.WriteInt(1);
}

void WritePlayAgain(ByteStream& s, const UserKey& ownKey) {
    s.Reset();
    s.WriteKey(ownKey);
}

void WriteBetAction(ByteStream& s, int action) {
    s.Reset();
    s.WriteInt(action);
}

// Empty: goes out with length 0.
void WriteBoardShown(ByteStream& s) {
    s.Reset();
}

void WriteTableChatSend(ByteStream& s, int kind, const TOVString& text, const TOVString& ownName,
                        const UserKey& ownKey) {
    s.Reset();
    s.WriteInt(kind);
    WriteCutString(s, text, kChatTextMax);
    s.WriteString(ownName);
    s.WriteKey(ownKey);
}

void WriteRankingRequest(ByteStream& s, int rankValue) {
    s.Reset();
    s.WriteInt(rankValue);
}
