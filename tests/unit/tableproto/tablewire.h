#pragma once
// One well-formed sample of every message the table reads, encoded apart from the codec (the room tests'
// encoder), with the offsets that the cut and hostile-count tests need.
#include <string>
#include <vector>

#include "roomwire.h"
#include "tableprotocol.h"

namespace tableproto {

using lobbyproto::MakeReader;
using lobbyproto::Payload;
using lobbyproto::Sample;

inline std::vector<Sample> TableSamples() {
    std::vector<Sample> v;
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
        v.push_back({"HandStart", HandStart, p, MakeReader<HandStartMsg>([](ByteStream& s, HandStartMsg& m, int*) {
                         return ReadHandStart(s, m);
                     })});
    }
    {
        Payload p;
        p.Key(1, 2).Str(u"Ann").Int(12).Str(u"av\\a.png").EndEntry();
        p.Key(0, 0).Str(u"").Int(0).Str(u"").EndEntry();
        p.Key(5, 6).Str(u"Bo").Int(0).Str(u"").EndEntry();
        p.Key(7, 8).Str(u"Cyrilla").Int(300).Str(u"c.png").EndEntry();
        v.push_back({"TableSeats", TableSeats, p,
                     MakeReader<TableSeatsMsg>([](ByteStream& s, TableSeatsMsg& m, int* n) {
                         int r = ReadTableSeats(s, m);
                         *n = m.seatCount;
                         return r;
                     })});
    }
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
        p.Key(1, 2).Int(0).Int(4).Int(2);
        p.Key(1, 2).Int(1).Int(6).EndEntry().Key(3, 4).Int(0).Int(2).EndEntry();
        v.push_back({"Showdown split", Showdown, p, showdown});
    }
    {
        Payload p;
        p.Int(5).Int(400).Int(3).Count(1, false).Key(1, 2).Int(10).Int(11).EndEntry();
        p.Key(1, 2).Int(0).Int(1).Int(1);
        v.push_back({"Showdown", Showdown, p, showdown});
    }
    {
        Payload p;
        p.Int(7).Key(5, 6);
        v.push_back({"HandOver", HandOver, p, MakeReader<HandOverMsg>([](ByteStream& s, HandOverMsg& m, int*) {
                         return ReadHandOver(s, m);
                     })});
    }
    {
        Payload p;
        p.Count(2, true).Key(1, 2).Int(100).EndEntry().Key(3, 4).Int(-20).EndEntry();
        v.push_back({"ChipCounts", ChipCounts, p,
                     MakeReader<ChipCountsMsg>([](ByteStream& s, ChipCountsMsg& m, int* n) {
                         int r = ReadChipCounts(s, m);
                         *n = m.seats.GetSize();
                         return r;
                     })});
    }
    {
        Payload p;
        p.Key(1, 2).Key(3, 4).Key(5, 6).Key(7, 8);
        v.push_back({"Blinds", Blinds, p, MakeReader<BlindsMsg>([](ByteStream& s, BlindsMsg& m, int*) {
                         return ReadBlinds(s, m);
                     })});
    }
    for (unsigned int code : {(unsigned int)Turn, (unsigned int)TurnFacingBet}) {
        Payload p;
        p.Key(1, 2).Int(20).Int(60).Int(3).Key(3, 4).Int(10);
        v.push_back({code == Turn ? "Turn" : "TurnFacingBet", code, p,
                     MakeReader<TurnMsg>([](ByteStream& s, TurnMsg& m, int*) { return ReadTurn(s, m); })});
    }
    {
        Payload p;
        p.Key(1, 2);
        v.push_back({"TurnOpen", TurnOpen, p, MakeReader<TurnOpenMsg>([](ByteStream& s, TurnOpenMsg& m, int*) {
                         return ReadTurnOpen(s, m);
                     })});
    }
    {
        Payload p;
        p.Int(3).Int(120);
        v.push_back({"NewStreet", NewStreet, p,
                     MakeReader<NewStreetMsg>([](ByteStream& s, NewStreetMsg& m, int*) {
                         return ReadNewStreet(s, m);
                     })});
    }
    {
        Payload p;
        p.Key(1, 2).Int(3).Int(40);
        v.push_back({"PlayerAction", PlayerAction, p,
                     MakeReader<PlayerActionMsg>([](ByteStream& s, PlayerActionMsg& m, int*) {
                         return ReadPlayerAction(s, m);
                     })});
    }
    {
        Payload p;
        p.Int(3).Int(200).Int(10).Key(1, 2);
        for (int c : {5, 6, 7, 8, 9})
            p.Int(c);
        p.Count(2, false).Key(1, 2).Int(10).EndEntry().Key(3, 4).Int(40).EndEntry();
        p.Int(2);
        v.push_back({"TableState", TableState, p,
                     MakeReader<TableStateMsg>([](ByteStream& s, TableStateMsg& m, int* n) {
                         int r = ReadTableState(s, m);
                         *n = m.bets.GetSize();
                         return r;
                     })});
    }
    {
        Payload p;
        p.Key(7, 8);
        v.push_back({"DealerSet", DealerSet, p,
                     MakeReader<DealerSetMsg>([](ByteStream& s, DealerSetMsg& m, int*) {
                         return ReadDealerSet(s, m);
                     })});
    }
    {
        Payload p;
        p.Int(0).Str(u"nice hand").Str(u"Dominique").Key(5, 6);
        v.push_back({"TableChat", TableChat, p,
                     MakeReader<TableChatMsg>([](ByteStream& s, TableChatMsg& m, int*) {
                         return ReadTableChat(s, m);
                     })});
    }
    {
        Payload p;
        p.Count(3, true).Int(1);
        p.Int(5000).Str(u"Top").EndEntry().Int(kOwnRankRow).Str(u"").EndEntry().Int(-30).Str(u"Low").EndEntry();
        v.push_back({"Ranking", Ranking, p, MakeReader<RankingMsg>([](ByteStream& s, RankingMsg& m, int* n) {
                         int r = ReadRanking(s, m);
                         *n = m.rows.GetSize();
                         return r;
                     })});
    }
    {
        Payload p;
        p.Count(2, true).Key(1, 2).Int(30).Int(530).EndEntry().Key(3, 4).Int(-30).Int(470).EndEntry();
        v.push_back({"HandResults", HandResults, p,
                     MakeReader<HandResultsMsg>([](ByteStream& s, HandResultsMsg& m, int* n) {
                         int r = ReadHandResults(s, m);
                         *n = m.results.GetSize();
                         return r;
                     })});
    }
    {
        Payload p;
        p.Key(5, 6);
        v.push_back({"PlayerLeft", PlayerLeft, p,
                     MakeReader<PlayerLeftMsg>([](ByteStream& s, PlayerLeftMsg& m, int*) {
                         return ReadPlayerLeft(s, m);
                     })});
    }
    return v;
}

inline Payload SamplePayload(const char* name) {
    for (const Sample& s : TableSamples())
        if (std::string(s.name) == name) return s.payload;
    return Payload();
}

} // namespace tableproto
