/*
 * Builds wire payloads field by field and pairs each with the reader that should accept it. A
 * Payload collects the bytes and, on the side, the offsets of its strings, list counts and entry
 * ends. ServerSamples fills one per message or message variant and wraps the matching read
 * function in a Reader, through Plain, Listed or a lambda of its own. ReadBytes then runs a Reader
 * over any bytes, so a test can cut a sample or patch a count and feed it to the same reader.
 */
#pragma once
// An encoder of room payloads written apart from the codec, so the readers are checked against the wire
// layout and not against themselves; and one well-formed sample of every server message with the offsets that
// the cut and hostile-count tests need.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bytestream.h"
#include "roomprotocol.h"

namespace lobbyproto {

// Every append adds a multiple of four bytes, so each field starts at a multiple of four; the
// padding in Str relies on this. The appending calls return the payload itself so that they can be
// chained in wire order.
class Payload {
public:
    // Writes the lowest byte first by shifting an unsigned copy, so the result does not depend on
    // the machine's byte order. Int(-300) gives D4 FE FF FF.
    Payload& Int(int v) {
        uint32_t u = (uint32_t)v;
        for (int i = 0; i < 4; ++i)
            bytes.push_back((uint8_t)(u >> (8 * i)));
        return *this;
    }
    // Word1 first, the usual order.
    Payload& Key(int w0, int w1) { return Int(w1).Int(w0); }
    // Word0 first: Key0(5, 7) writes 5 then 7, where Key(5, 7) writes 7 then 5. The BlockedBy and
    // UnblockedBy samples use this order.
    Payload& Key0(int w0, int w1) { return Int(w0).Int(w1); }
    // The length counts UTF-16 units, not bytes, and no terminator is written. The recorded offset
    // is that of the length field, so a test can patch it.
    Payload& Str(const std::u16string& s) {
        stringOffsets.push_back((int)bytes.size());
        Int((int)s.size());
        for (char16_t c : s) {
            bytes.push_back((uint8_t)(c & 0xFF));
            bytes.push_back((uint8_t)(c >> 8));
        }
        // Pads to the next multiple of four: "Cyd" takes 4 + 6 bytes and 2 of padding, while "Al"
        // takes 8 and needs none. An empty string is its length field alone.
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
    // A list count; lastList marks the count of the message's last list, after whose entries nothing follows.
    Payload& Count(int n, bool lastList) {
        // The offset is noted before the number is written, so it points at the count itself and
        // suits Patch.
        counts.push_back({(int)bytes.size(), lastList});
        return Int(n);
    }
    // Call it after the last field of an entry; the offset noted is the first byte behind that
    // entry.
    Payload& EndEntry() {
        entryEnds.push_back((int)bytes.size());
        return *this;
    }
    // Overwrites four bytes in place, so the recorded offsets stay valid. The offset must leave
    // four bytes before the end, as nothing checks it.
    void Patch(int offset, int v) {
        uint32_t u = (uint32_t)v;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = (uint8_t)(u >> (8 * i));
    }

    struct CountField {
        int offset;
        bool lastList;
    };
    std::vector<uint8_t> bytes;
    std::vector<int> stringOffsets;
    std::vector<CountField> counts;
    std::vector<int> entryEnds;
};

// Reads a payload with one reader; entries = the list entries (or rank rows) it kept.
using Reader = std::function<int(ByteStream&, int* entries)>;

// The name is kept as a bare pointer, so it should be a string literal. Two samples may share a
// code when a message has a short and a long form.
struct Sample {
    const char* name;
    unsigned int code;
    Payload payload;
    Reader read;
};

// gtest names a sample by its message, not by its bytes.
inline void PrintTo(const Sample& s, std::ostream* os) {
    *os << s.name;
}

// The stream as the lobby's listener fills it, from an exactly sized heap copy so that a read past the
// payload shows under the sanitizer.
inline int ReadBytes(const Reader& read, const uint8_t* data, size_t size, int* entries) {
    std::vector<uint8_t> copy(data, data + size);
    ByteStream s;
    // An empty payload is handed over as NULL with length 0, because the data pointer of an empty
    // vector has no fixed value.
    LoadRoomPayload(s, copy.empty() ? nullptr : copy.data(), (int)copy.size());
    *entries = 0;
    // The entry count was set to 0 just before, since readers made by Plain never touch it.
    return read(s, entries);
}

// Msg is named by the caller and Fn is deduced. Each run reads into a new record, so nothing is
// carried over from an earlier, perhaps failed, read.
template <class Msg, class Fn> Reader MakeReader(Fn fn) {
    return [fn](ByteStream& s, int* entries) {
        Msg m;
        return fn(s, m, entries);
    };
}

// A reader of a message that keeps no list.
template <class Msg> Reader Plain(int (*read)(ByteStream&, Msg&)) {
    return MakeReader<Msg>([read](ByteStream& s, Msg& m, int*) { return read(s, m); });
}

// A reader of a message with one list; entries = the entries the list kept.
template <class Msg, class Holder, class List>
Reader Listed(int (*read)(ByteStream&, Msg&), List Holder::*list) {
    // Holder is deduced apart from Msg because a pointer to an inherited member has the base class
    // in its type.
    return MakeReader<Msg>([read, list](ByteStream& s, Msg& m, int* entries) {
        // The size is taken whatever the read returned, so a test can also bound what a failed
        // read kept.
        const int r = read(s, m);
        *entries = (m.*list).GetSize();
        return r;
    });
}

inline std::vector<Sample> ServerSamples() {
    std::vector<Sample> v;

    {
        Payload p;
        // 23 numbers, 92 bytes: the result, eight values, four more and ten thresholds, in the
        // order LobbyRig::Login sends them.
        p.Int(5);
        for (int i = 0; i < 8; ++i)
            p.Int(100 + i);
        p.Int(1).Int(100).Int(90).Int(10);
        for (int i = 0; i < 10; ++i)
            p.Int(50 * i);
        v.push_back({"RoomLoginReply", RoomLoginReply, p, Plain(ReadRoomLoginReply)});
    }
    {
        Payload p;
        // A refusal is complete after its one negative number, so the reader must not ask for the
        // rest.
        p.Int(-1);
        v.push_back({"RoomLoginReply refused", RoomLoginReply, p, Plain(ReadRoomLoginReply)});
    }
    {
        Payload p;
        p.Int(0).Int(7);
        v.push_back({"JoinTableReply", JoinTableReply, p, Plain(ReadJoinTableReply)});
    }
    {
        Payload p;
        // Two lists of tables, each table with its own list of keys. Only the waiting list's count
        // is marked as last; the key counts inside the tables are not. The entry ends fall at 28,
        // 44, 56 and 72, the last being the payload's full size.
        p.Count(2, false);
        p.Int(3).Count(2, false).Key(11, 12).Key(13, 14).EndEntry();
        p.Int(5).Count(1, false).Key(15, 16).EndEntry();
        p.Count(2, true);
        p.Int(7).Count(0, false).EndEntry();
        p.Int(8).Count(1, false).Key(17, 18).EndEntry();
        v.push_back({"TablesSnapshot", TablesSnapshot, p,
                     MakeReader<TablesSnapshotMsg>([](ByteStream& s, TablesSnapshotMsg& m, int* n) {
                         // Counts the tables of both lists and not the keys in them, which makes 4
                         // for this sample.
                         int r = ReadTablesSnapshot(s, m);
                         *n = m.playing.GetSize() + m.waiting.GetSize();
                         return r;
                     })});
    }
    {
        Payload p;
        p.Count(3, true);
        for (int i = 0; i < 3; ++i)
            p.Key(20 + i, 30 + i).Int(i % 3).Int(i).EndEntry();
        v.push_back({"UsersList", UsersList, p, Listed(ReadUsersList, &UsersListMsg::users)});
    }
    {
        Payload p;
        p.Count(2, true);
        for (int i = 0; i < 2; ++i) {
            // "Al" fills its four bytes exactly and "Bea" needs padding, so the two entries cover
            // both cases of Str.
            p.Key(40 + i, 50 + i).Str(i ? u"Bea" : u"Al").Str(u"p\\1.png").Int(1).Int(2).Int(3).Int(i).Int(2);
            for (int k = 0; k < 8; ++k)
                p.Int(k);
            p.EndEntry();
        }
        v.push_back({"UserInfoList", UserInfoList, p, Listed(ReadUserInfoList, &UserInfoListMsg::users)});
    }
    {
        Payload p;
        p.Key(1, 2).Str(u"Cyd").Int(1).Int(2).Int(3).Int(4).Int(1);
        v.push_back({"UserInfo", UserInfo, p, Plain(ReadUserInfo)});
    }
    {
        Payload p;
        // The message has no count field: the number of rows is fixed at kRankRows. Entry ends are
        // still noted, and the reader reports the rows it kept through rowCount.
        for (int i = 0; i < kRankRows; ++i)
            p.Int(0).Str(u"r" + std::u16string(1, (char16_t)(u'a' + i))).Int(1000 - i).EndEntry();
        v.push_back(
            {"RankList", RankList, p, MakeReader<RankListMsg>([](ByteStream& s, RankListMsg& m, int* n) {
                 int r = ReadRankList(s, m);
                 *n = m.rowCount;
                 return r;
             })});
    }
    {
        Payload p;
        p.Int(2).Int(0).Str(u"hello all").Str(u"Dee").Key(5, 7).Key(-1, -1);
        v.push_back({"ChatMessage", ChatMessage, p, Plain(ReadChatMessage)});
    }
    {
        Payload p;
        p.Int(1234);
        v.push_back({"BalanceUpdate", BalanceUpdate, p, Plain(ReadBalanceUpdate)});
    }
    {
        Payload p;
        p.Int(1).Int(500).Int(60);
        v.push_back({"ExchangeResult", ExchangeResult, p, Plain(ReadExchangeResult)});
    }
    {
        Payload p;
        // The short form of the message above, under the same code: the result alone, with no
        // values after it.
        p.Int(2);
        v.push_back({"ExchangeResult without values", ExchangeResult, p, Plain(ReadExchangeResult)});
    }
    {
        Payload p;
        p.Str(u"http://pages.example/u/7");
        v.push_back({"UserPage", UserPage, p, Plain(ReadUserPage)});
    }
    {
        Payload p;
        p.Key0(5, 7);
        v.push_back({"BlockedBy", BlockedBy, p, Plain(ReadBlockedBy)});
    }
    {
        Payload p;
        p.Key0(5, 7);
        v.push_back({"UnblockedBy", UnblockedBy, p, Plain(ReadUnblockedBy)});
    }
    {
        Payload p;
        p.Int(42);
        v.push_back({"OwnRankValue", OwnRankValue, p, Plain(ReadOwnRankValue)});
    }
    {
        Payload p;
        p.Str(u"http://pages.example/notice").Str(u"srv/page");
        v.push_back({"PagesInfo", PagesInfo, p, Plain(ReadPagesInfo)});
    }
    {
        Payload p;
        p.Key(9, 10).Str(u"Eve").Str(u"e.png");
        v.push_back({"UserEntered", UserEntered, p, Plain(ReadUserEntered)});
    }
    {
        Payload p;
        p.Key(9, 10).Str(u"Eve");
        v.push_back({"UserLeft", UserLeft, p, Plain(ReadUserLeft)});
    }
    {
        Payload p;
        p.Int(3).Key(9, 10).Str(u"Eve").Int(2);
        v.push_back({"UserSat", UserSat, p, Plain(ReadUserSat)});
    }
    {
        Payload p;
        p.Int(3).Key(9, 10);
        v.push_back({"UserStood", UserStood, p, Plain(ReadUserStood)});
    }
    {
        Payload p;
        p.Int(3).Count(3, true);
        // The empty name in the middle makes its entry 12 bytes long, against 20 for its
        // neighbours, so a reader cannot assume entries of one size.
        p.Key(1, 2).Str(u"Fay").EndEntry().Key(3, 4).Str(u"").EndEntry().Key(5, 6).Str(u"Gus").EndEntry();
        v.push_back({"GameStart", GameStart, p, Listed(ReadGameStart, &GameStartMsg::players)});
    }
    {
        Payload p;
        p.Int(4).Count(2, true).Key(1, 2).EndEntry().Key(3, 4).EndEntry();
        v.push_back({"TablePlaying", TablePlaying, p, Listed(ReadTablePlaying, &TablePlayingMsg::keys)});
    }
    {
        Payload p;
        // The same bytes as TablePlaying; only the code and the reader differ.
        p.Int(4).Count(2, true).Key(1, 2).EndEntry().Key(3, 4).EndEntry();
        v.push_back({"TableWaiting", TableWaiting, p, Listed(ReadTableWaiting, &TableWaitingMsg::keys)});
    }
    {
        Payload p;
        // A negative amount is valid here and has to keep its sign through the reader.
        p.Key(1, 2).Int(-300);
        v.push_back({"ChipsUpdate", ChipsUpdate, p, Plain(ReadChipsUpdate)});
    }
    {
        Payload p;
        p.Key(1, 2).Int(77);
        v.push_back({"Pong from the server", Pong, p, Plain(ReadServerPong)});
    }
    {
        Payload p;
        p.Str(u"ping note");
        v.push_back({"PingNotice", PingNotice, p, Plain(ReadPingNotice)});
    }
    return v;
}

} // namespace lobbyproto
