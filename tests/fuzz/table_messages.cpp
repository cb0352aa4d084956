// Reads arbitrary bytes as a table message. Byte 0 picks the reader (modulo the number of readers) and, for
// PlayerReady, the table's phase; the rest is the payload, copied to an exactly sized buffer.
//
// Checks: the result is 0 or -1; 0 means no read ran past the end; the cursor never leaves the payload; a
// list holds no more entries than the payload has room for; strings fit in the payload.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "messagefuzz.h"
#include "tableprotocol.h"

using namespace fuzz;

namespace {

int ReadOne(int kind, int phase, ByteStream& s, int payload) {
    switch (kind) {
    case 0: {
        PlayerReadyMsg m;
        int r = ReadPlayerReady(s, m, phase);
        if (r == 0) Check(m.hasStatus == (phase == 5 || phase == 6));
        return r;
    }
    case 1:
        return ReadPlain(ReadHandStart, s);
    case 2: {
        TableSeatsMsg m;
        int r = ReadTableSeats(s, m);
        Check(m.seatCount >= 0 && m.seatCount <= kTableSeats);
        if (r == 0) Check(m.seatCount == kTableSeats);
        int units = 0;
        for (int i = 0; i < kTableSeats; ++i)
            units += m.seats[i].name.GetLength() + m.seats[i].avatarPath.GetLength();
        Check(2 * units <= payload);
        return r;
    }
    case 3: {
        ShowdownMsg m;
        int r = ReadShowdown(s, m);
        CheckBounded(m.shown.GetSize() + m.split.GetSize(), 16, payload);
        if (m.splitCount <= 1) Check(m.split.GetSize() == 0);
        if (r == 0) Check(m.shown.GetSize() == m.shownCount);
        return r;
    }
    case 4:
        return ReadPlain(ReadHandOver, s);
    case 5: {
        ChipCountsMsg m;
        int r = ReadChipCounts(s, m);
        CheckList(m.seats, m.count, 12, payload, r);
        return r;
    }
    case 6:
        return ReadPlain(ReadBlinds, s);
    case 7:
        return ReadPlain(ReadTurn, s);
    case 8:
        return ReadPlain(ReadTurnOpen, s);
    case 9:
        return ReadPlain(ReadNewStreet, s);
    case 10:
        return ReadPlain(ReadPlayerAction, s);
    case 11: {
        TableStateMsg m;
        int r = ReadTableState(s, m);
        CheckList(m.bets, m.count, 12, payload, r);
        return r;
    }
    case 12:
        return ReadPlain(ReadDealerSet, s);
    case 13: {
        TableChatMsg m;
        int r = ReadTableChat(s, m);
        Check(2 * (m.text.GetLength() + m.senderName.GetLength()) <= payload);
        return r;
    }
    case 14: {
        RankingMsg m;
        int r = ReadRanking(s, m);
        CheckList(m.rows, m.count, 8, payload, r);
        return r;
    }
    case 15: {
        HandResultsMsg m;
        int r = ReadHandResults(s, m);
        CheckList(m.results, m.count, 16, payload, r);
        return r;
    }
    default:
        return ReadPlain(ReadPlayerLeft, s);
    }
}

const int kKinds = 17;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int kind = data[0] % kKinds;
    int phase = data[0] / kKinds % 8;
    std::vector<uint8_t> payload(data + 1, data + size);
    ByteStream s;
    LoadRoomPayload(s, payload.empty() ? nullptr : payload.data(), (int)payload.size());

    int r = ReadOne(kind, phase, s, (int)payload.size());
    CheckRead(r, s, (int)payload.size());
    return 0;
}
