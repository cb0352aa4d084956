/*
 * Hand-encodes sample table messages and pairs each with the reader that must accept it, so that
 * one list can serve every test. TableSamples builds the list afresh on each call, each entry with
 * a name, a message code, the payload and a wrapped reader that can also report how many list
 * entries were kept. SamplePayload searches that list by name for tests that want one payload
 * only, so a renamed sample must be renamed in those tests too. The calls on a payload must follow
 * the order in which its reader takes the fields.
 */
#pragma once
// One well-formed sample of every message the table reads, encoded apart from the codec (the room tests'
// encoder), with the offsets that the cut and hostile-count tests need.
#include <string>
#include <vector>

#include "roomwire.h"
#include "tableprotocol.h"

namespace tableproto {

using lobbyproto::Listed;
using lobbyproto::MakeReader;
using lobbyproto::Payload;
using lobbyproto::Plain;
using lobbyproto::Sample;

inline std::vector<Sample> TableSamples() {
    std::vector<Sample> v;
    // Phase 5 puts a status on the wire and phase 2 does not, which gives a sample of both
    // layouts. The lambda captures the phase by value because it is called long after this loop
    // has ended.
    for (int phase : {5, 2}) {
        Payload p;
        p.Key(3, 4).Int(900);
        if (phase == 5) p.Int(6);
        v.push_back({phase == 5 ? "PlayerReady with status" : "PlayerReady", PlayerReady, p,
                     MakeReader<PlayerReadyMsg>([phase](ByteStream& s, PlayerReadyMsg& m, int*) {
                         return ReadPlayerReady(s, m, phase);
                     })});
    }
    {
        Payload p;
        for (int c : {1, 52, 13, 14, 27, 40, 39})
            p.Int(c);
        v.push_back({"HandStart", HandStart, p, Plain(ReadHandStart)});
    }
    {
        // This message has no count in front: it is four seats in a row. The empty second seat
        // still writes all its fields, a zero key, two empty strings and a zero, or the seats
        // behind it would be read from the wrong place.
        Payload p;
        p.Key(1, 2).Str(u"Ann").Int(12).Str(u"av\\a.png").EndEntry();
        p.Key(0, 0).Str(u"").Int(0).Str(u"").EndEntry();
        p.Key(5, 6).Str(u"Bo").Int(0).Str(u"").EndEntry();
        p.Key(7, 8).Str(u"Cyrilla").Int(300).Str(u"c.png").EndEntry();
        v.push_back({"TableSeats", TableSeats, p,
                     MakeReader<TableSeatsMsg>([](ByteStream& s, TableSeatsMsg& m, int* n) {
                         // The read has to come first, since seatCount is set by it; it is passed
                         // on even when the read fails, so a test can see how many seats were
                         // kept.
                         int r = ReadTableSeats(s, m);
                         *n = m.seatCount;
                         return r;
                     })});
    }
    // Both Showdown samples share this reader. It reports the two lists as one sum: 2 + 2 = 4 for
    // the split sample, 1 + 0 = 1 for the single winner.
    const lobbyproto::Reader showdown = MakeReader<ShowdownMsg>([](ByteStream& s, ShowdownMsg& m, int* n) {
        int r = ReadShowdown(s, m);
        *n = m.shown.GetSize() + m.split.GetSize();
        return r;
    });
    {
        // The split count is not a list count: one winner or none reads no records.
        Payload p;
        p.Int(5).Int(400).Int(3).Count(2, false);
        p.Key(1, 2).Int(10).Int(11).EndEntry().Key(3, 4).Int(20).Int(21).EndEntry();
        // The winner's key and two indices come before the split count, which is written with
        // plain Int and not with Count. Being 2, it calls for the two records that follow.
        p.Key(1, 2).Int(0).Int(4).Int(2);
        p.Key(1, 2).Int(1).Int(6).EndEntry().Key(3, 4).Int(0).Int(2).EndEntry();
        v.push_back({"Showdown split", Showdown, p, showdown});
    }
    {
        Payload p;
        p.Int(5).Int(400).Int(3).Count(1, false).Key(1, 2).Int(10).Int(11).EndEntry();
        // The last Int is a split count of 1, so the payload rightly ends here.
        p.Key(1, 2).Int(0).Int(1).Int(1);
        v.push_back({"Showdown", Showdown, p, showdown});
    }
    {
        Payload p;
        p.Int(7).Key(5, 6);
        v.push_back({"HandOver", HandOver, p, Plain(ReadHandOver)});
    }
    {
        Payload p;
        p.Count(2, true).Key(1, 2).Int(100).EndEntry().Key(3, 4).Int(-20).EndEntry();
        v.push_back({"ChipCounts", ChipCounts, p, Listed(ReadChipCounts, &ChipCountsMsg::seats)});
    }
    {
        Payload p;
        p.Key(1, 2).Key(3, 4).Key(5, 6).Key(7, 8);
        v.push_back({"Blinds", Blinds, p, Plain(ReadBlinds)});
    }
    for (unsigned int code : {(unsigned int)Turn, (unsigned int)TurnFacingBet}) {
        Payload p;
        p.Key(1, 2).Int(20).Int(60).Int(3).Key(3, 4).Int(10);
        v.push_back({code == Turn ? "Turn" : "TurnFacingBet", code, p, Plain(ReadTurn)});
    }
    {
        Payload p;
        p.Key(1, 2);
        v.push_back({"TurnOpen", TurnOpen, p, Plain(ReadTurnOpen)});
    }
    {
        Payload p;
        p.Int(3).Int(120);
        v.push_back({"NewStreet", NewStreet, p, Plain(ReadNewStreet)});
    }
    {
        Payload p;
        p.Key(1, 2).Int(3).Int(40);
        v.push_back({"PlayerAction", PlayerAction, p, Plain(ReadPlayerAction)});
    }
    {
        Payload p;
        // The order is phase, pot, amount and actor, then five board cards without a count, the
        // counted bets, and one last integer for the mode behind the list.
        p.Int(3).Int(200).Int(10).Key(1, 2);
        for (int c : {5, 6, 7, 8, 9})
            p.Int(c);
        p.Count(2, false).Key(1, 2).Int(10).EndEntry().Key(3, 4).Int(40).EndEntry();
        p.Int(2);
        v.push_back({"TableState", TableState, p, Listed(ReadTableState, &TableStateMsg::bets)});
    }
    {
        Payload p;
        p.Key(7, 8);
        v.push_back({"DealerSet", DealerSet, p, Plain(ReadDealerSet)});
    }
    {
        Payload p;
        p.Int(0).Str(u"nice hand").Str(u"Dominique").Key(5, 6);
        v.push_back({"TableChat", TableChat, p, Plain(ReadTableChat)});
    }
    {
        Payload p;
        // The first rank stands between the count and the rows, so the count is not followed
        // directly by the first entry.
        p.Count(3, true).Int(1);
        p.Int(5000).Str(u"Top").EndEntry().Int(kOwnRankRow).Str(u"").EndEntry().Int(-30).Str(u"Low").EndEntry();
        v.push_back({"Ranking", Ranking, p, Listed(ReadRanking, &RankingMsg::rows)});
    }
    {
        Payload p;
        p.Count(2, true).Key(1, 2).Int(30).Int(530).EndEntry().Key(3, 4).Int(-30).Int(470).EndEntry();
        v.push_back({"HandResults", HandResults, p, Listed(ReadHandResults, &HandResultsMsg::results)});
    }
    {
        Payload p;
        p.Key(5, 6);
        v.push_back({"PlayerLeft", PlayerLeft, p, Plain(ReadPlayerLeft)});
    }
    return v;
}

// Names are compared as text and the first match wins. An unknown name gives an empty payload and
// no error here, so a misspelt one shows only in the test that reads it.
inline Payload SamplePayload(const char* name) {
    for (const Sample& s : TableSamples())
        if (std::string(s.name) == name) return s.payload;
    return Payload();
}

} // namespace tableproto
