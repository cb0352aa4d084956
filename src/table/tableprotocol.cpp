/*
 * Converts between table message payloads and plain structs, field by field in wire order. Fixed
 * layouts are a single ReadFields call, while lists go through ReadWireList with a small function
 * that reads one entry. Several readers ignore the result of an early read and return that of a
 * later one, so they depend on the stream staying failed once a read has run past its end. The
 * writers mirror this by resetting the stream and appending their fields.
 */
#include "tableprotocol.h"

#include "wirefields.h"

HandStartMsg::HandStartMsg() {
    // Plain int arrays are not zeroed by themselves, so a message that was never read would
    // otherwise hold arbitrary card codes.
    hole[0] = hole[1] = 0;
    for (int i = 0; i < kBoardCards; ++i)
        board[i] = 0;
}

TableStateMsg::TableStateMsg() : phase(0), pot(0), amount(0), count(0), mode(0) {
    for (int i = 0; i < kBoardCards; ++i)
        board[i] = 0;
}

// The phase is the table's own and is not part of the message, so the caller must pass the current
// one. In phase 4 reading stops after the chips with hasStatus 0; in phase 5 a missing status
// gives -1, although key and chips are already filled.
int ReadPlayerReady(ByteStream& s, PlayerReadyMsg& m, int phase) {
    ReadFields(s, m.key, m.chips);
    m.hasStatus = 0;
    m.status = 0;
    if (phase != 5 && phase != 6) return WireResult(s);
    if (ReadFields(s, m.status) < 0) return -1;
    m.hasStatus = 1;
    return 0;
}

int ReadHandStart(ByteStream& s, HandStartMsg& m) {
    return ReadFields(s, m.hole, m.board);
}

// If the payload ends inside the third seat, seats 0 and 1 are kept, seatCount is 2, seats 2 and 3
// are blank and the result is -1.
int ReadTableSeats(ByteStream& s, TableSeatsMsg& m) {
    m.seatCount = 0;
    for (int i = 0; i < kTableSeats; ++i) {
        TableSeat& seat = m.seats[i];
        if (ReadFields(s, seat.key, seat.name, seat.handsPlayed, seat.avatarPath) < 0) {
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
    // The later fields are cleared up front because the early returns below can leave before
    // reaching them, and a reused struct would then show an earlier hand's winners.
    m.split.RemoveAll();
    m.splitCount = 0;
    m.winner = UserKey();
    m.index1 = m.index2 = 0;
    ReadFields(s, m.phase, m.pot, m.handCategory, m.shownCount);
    if (ReadWireList(s, m.shownCount, m.shown,
                     [](ByteStream& b, ShownHand& h) { return ReadFields(b, h.key, h.card1, h.card2); }) < 0)
        return -1;
    // The winner's position on the wire depends on the length of the shown-hands list, so that
    // list has to be read whole first.
    if (ReadFields(s, m.winner, m.index1, m.index2, m.splitCount) < 0) return -1;
    // One winner or none: no split records follow.
    if (m.splitCount <= 1) return 0;
    return ReadWireList(s, m.splitCount, m.split, [](ByteStream& b, SplitWinner& w) {
        return ReadFields(b, w.key, w.indexA, w.indexB);
    });
}

int ReadHandOver(ByteStream& s, HandOverMsg& m) {
    return ReadFields(s, m.phase, m.winner);
}

int ReadChipCounts(ByteStream& s, ChipCountsMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.seats,
                        [](ByteStream& b, SeatChips& e) { return ReadFields(b, e.key, e.chips); });
}

int ReadBlinds(ByteStream& s, BlindsMsg& m) {
    return ReadFields(s, m.dealer, m.smallBlind, m.bigBlind, m.firstToAct);
}

int ReadTurn(ByteStream& s, TurnMsg& m) {
    return ReadFields(s, m.actor, m.amount, m.pot, m.raiseCount, m.previousActor, m.previousBet);
}

int ReadTurnOpen(ByteStream& s, TurnOpenMsg& m) {
    return ReadFields(s, m.actor);
}

int ReadNewStreet(ByteStream& s, NewStreetMsg& m) {
    return ReadFields(s, m.phase, m.pot);
}

int ReadPlayerAction(ByteStream& s, PlayerActionMsg& m) {
    return ReadFields(s, m.key, m.action, m.amount);
}

int ReadTableState(ByteStream& s, TableStateMsg& m) {
    // The mode comes after the bet list on the wire. Clearing it first keeps a reused struct from
    // carrying an old mode when the list is cut short.
    m.mode = 0;
    ReadFields(s, m.phase, m.pot, m.amount, m.actor, m.board, m.count);
    if (ReadWireList(s, m.count, m.bets,
                     [](ByteStream& b, SeatBet& e) { return ReadFields(b, e.key, e.bet); }) < 0)
        return -1;
    return ReadFields(s, m.mode);
}

int ReadDealerSet(ByteStream& s, DealerSetMsg& m) {
    return ReadFields(s, m.dealer);
}

int ReadTableChat(ByteStream& s, TableChatMsg& m) {
    return ReadFields(s, m.kind, m.text, m.senderName, m.sender);
}

int ReadRanking(ByteStream& s, RankingMsg& m) {
    ReadFields(s, m.count, m.firstRank);
    return ReadWireList(s, m.count, m.rows,
                        [](ByteStream& b, RankingRow& r) { return ReadFields(b, r.value, r.name); });
}

int ReadHandResults(ByteStream& s, HandResultsMsg& m) {
    m.count = s.ReadInt();
    return ReadWireList(s, m.count, m.results,
                        [](ByteStream& b, SeatResult& e) { return ReadFields(b, e.key, e.result, e.total); });
}

int ReadPlayerLeft(ByteStream& s, PlayerLeftMsg& m) {
    return ReadFields(s, m.key);
}

void WriteTableJoin(ByteStream& s) {
    // Each writer that fills a payload starts with a reset, so one stream can be reused without an
    // earlier payload going out in front.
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

// Only the text is cut; the name is written whole. The fields go out in the order in which
// ReadTableChat takes them: kind, text, name, key.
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
