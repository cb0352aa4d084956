// Client messages as they go out on the wire.
#include <gtest/gtest.h>

#include "gameconnection.h"
#include "roomwire.h"
#include "tovmem.h"

using namespace lobbyproto;

namespace {

// Takes exactly GetLength() bytes, so comparing with a Payload checks the length along with the
// content.
std::vector<uint8_t> Bytes(const ByteStream& s) {
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetLength());
}

// A stream holding something already, so a writer that forgot to start afresh shows.
struct Dirty {
    // Nine ints are 36 bytes, more than the 20 of a room login, so a writer that wrote over the
    // old data without resetting the length would leave a visible tail.
    Dirty() {
        for (int i = 0; i < 9; ++i)
            s.WriteInt(0x11111111);
    }
    ByteStream s;
};

TEST(WriteEmptyRequests, GoOutWithLengthZero) {
    struct Case {
        // The name only labels a failure; the table works because all nine writers share one
        // signature.
        const char* name;
        void (*write)(ByteStream&);
    } cases[] = {{"PagesRequest", WritePagesRequest}, {"BalanceRequest", WriteBalanceRequest},
                 {"UsersRequest", WriteUsersRequest}, {"TablesRequest", WriteTablesRequest},
                 {"RankRequest", WriteRankRequest},   {"OwnRankRequest", WriteOwnRankRequest},
                 {"QuitRoom", WriteQuitRoom},         {"TableReady", WriteTableReady},
                 {"LeaveGame", WriteLeaveGame}};
    for (const Case& c : cases) {
        Dirty d;
        c.write(d.s);
        // The length must fall from 36 to 0. These writers add nothing, so resetting the stream is
        // all they have to do.
        EXPECT_EQ(0, d.s.GetLength()) << c.name;
        EXPECT_FALSE(d.s.IsFailed()) << c.name;
    }
}

TEST(WriteRoomLogin, VersionLanguageAndThreeZeros) {
    Dirty d;
    WriteRoomLogin(d.s, 65538, 3);
    Payload want;
    // Five ints, 20 bytes: the two arguments in call order, then three zeros that the caller has
    // no say in.
    want.Int(65538).Int(3).Int(0).Int(0).Int(0);
    EXPECT_EQ(want.bytes, Bytes(d.s));
}

TEST(WriteNumbers, JoinLeaveAndExchange) {
    struct Case {
        const char* name;
        // The writers take different arguments, so each lambda fixes its own and leaves a call
        // that needs only the stream.
        std::function<void(ByteStream&)> write;
        Payload want;
    };
    std::vector<Case> cases;
    cases.push_back({"JoinTableRequest", [](ByteStream& s) { WriteJoinTableRequest(s, 12, 1); },
                     Payload().Int(12).Int(1)});
    cases.push_back(
        {"LeaveTableRequest", [](ByteStream& s) { WriteLeaveTableRequest(s, 39); }, Payload().Int(39)});
    cases.push_back({"ExchangeRequest", [](ByteStream& s) { WriteExchangeRequest(s, 1, 197); },
                     Payload().Int(1).Int(197)});
    // The direction 0 and the negative amount go out as given; the writer does not check or change
    // the sign.
    cases.push_back({"ExchangeRequest to balance", [](ByteStream& s) { WriteExchangeRequest(s, 0, -5); },
                     Payload().Int(0).Int(-5)});
    for (Case& c : cases) {
        Dirty d;
        c.write(d.s);
        EXPECT_EQ(c.want.bytes, Bytes(d.s)) << c.name;
    }
}

// Key (5, 7) with word0 = 5: word0 first in the user page request and the block pair.
TEST(KeyOrder, UserPageAndBlockRequestsPutWordZeroFirst) {
    UserKey key(5, 7);
    // The three requests share a signature and a layout, so one expected payload serves them all.
    void (*writers[])(ByteStream&, const UserKey&) = {WriteUserPageRequest, WriteBlockUser, WriteUnblockUser};
    for (auto write : writers) {
        Dirty d;
        write(d.s, key);
        EXPECT_EQ(Payload().Int(5).Int(7).bytes, Bytes(d.s));
    }
}

TEST(KeyOrder, ChatSendPutsWordOneFirst) {
    Dirty d;
    WriteChatSend(d.s, 1, 0, TOVString(u"hey"), TOVString(u"Mo"), UserKey(5, 7), UserKey(-1, -1));
    Payload want;
    // The text precedes the name, and the sender's key (5, 7) goes out as 7, 5. The target's two
    // words are equal, so only the sender's key shows the order.
    want.Int(1).Int(0).Str(u"hey").Str(u"Mo").Int(7).Int(5).Int(-1).Int(-1);
    EXPECT_EQ(want.bytes, Bytes(d.s));
}

TEST(WriteChatSend, PresetAndInvitationCarryOneSpace) {
    ByteStream s;
    WriteChatSend(s, 4, 1, TOVString(u" "), TOVString(u"Mo"), UserKey(1, 2), UserKey(3, 4));
    Payload want;
    want.Int(4).Int(1).Str(u" ").Str(u"Mo").Key(1, 2).Key(3, 4);
    EXPECT_EQ(want.bytes, Bytes(s));
    // count, the unit and two pad bytes
    EXPECT_EQ(1, s.GetData()[8]);
    // Two ints fill bytes 0 to 7 and the count bytes 8 to 11, so the text starts at byte 12. The
    // unit goes out low byte first, which puts the space itself here.
    EXPECT_EQ(' ', s.GetData()[12]);
}

TEST(WriteChatSend, TypedLineGoesOutCutToItsFirstHundredUnits) {
    struct Case {
        int typed;
        int sent;
    } cases[] = {{0, 0}, {1, 1}, {99, 99}, {100, 100}, {101, 100}, {150, 100}, {5000, 100}};
    for (const Case& c : cases) {
        std::u16string text;
        for (int i = 0; i < c.typed; ++i)
            text.push_back((char16_t)(u'a' + i % 26));
        ByteStream s;
        WriteChatSend(s, 2, 0, TOVString(text.c_str()), TOVString(u"Mo"), UserKey(1, 2), UserKey(-1, -1));
        Payload want;
        // The expected string is built from the cut text, so its count must be the number of units
        // sent, not the number typed. The name and keys must follow directly after it.
        want.Int(2).Int(0).Str(text.substr(0, c.sent)).Str(u"Mo").Key(1, 2).Key(-1, -1);
        EXPECT_EQ(want.bytes, Bytes(s)) << c.typed;
    }
}

TEST(WriteUserInfoRequest, CountThenKeysWordOneFirst) {
    UserKey keys[3] = {UserKey(1, 2), UserKey(3, 4), UserKey(5, 7)};
    Dirty d;
    WriteUserInfoRequest(d.s, keys, 3);
    // The count 3, then each key with word1 first: (1, 2) goes out as 2, 1, the reverse of the
    // block requests.
    EXPECT_EQ(Payload().Int(3).Int(2).Int(1).Int(4).Int(3).Int(7).Int(5).bytes, Bytes(d.s));
}

// The lobby may ask for nobody; a bad count never reads the key array.
TEST(WriteUserInfoRequest, NoKeysIsACountOfZero) {
    UserKey one(1, 2);
    struct Case {
        const UserKey* keys;
        int n;
    } cases[] = {{&one, 0}, {nullptr, 0}, {nullptr, 5}, {&one, -3}};
    // A null array with a count of 5 and a real array with a count of -3 both end up as a count of
    // 0, so the message stays well formed and no key follows.
    for (const Case& c : cases) {
        Dirty d;
        WriteUserInfoRequest(d.s, c.keys, c.n);
        EXPECT_EQ(Payload().Int(0).bytes, Bytes(d.s)) << c.n;
    }
}

TEST(WriteFriendInvite, TheKeyTextAsOneString) {
    Dirty d;
    // The writer takes ready-made text, not a UserKey, so the order of the two numbers is up to
    // the caller.
    WriteFriendInvite(d.s, TOVString(u"7-5"));
    EXPECT_EQ(Payload().Str(u"7-5").bytes, Bytes(d.s));
}

// The echo has the Ping's exact bytes and length, also when that is not a multiple of four.
TEST(WritePong, EchoesThePingByteForByte) {
    // Lengths such as 1, 3, 5 and 7 would grow if the echo were padded the way strings are, and a
    // length of 0 has to give an empty message.
    for (int length : {0, 1, 3, 5, 7, 8, 13, 300}) {
        std::vector<uint8_t> ping(length);
        for (int i = 0; i < length; ++i)
            ping[i] = (uint8_t)(i * 37 + 1);
        Dirty d;
        // An empty ping is passed as null with length 0, so the writer must not need a pointer
        // when there is nothing to copy.
        WritePong(d.s, ping.empty() ? nullptr : ping.data(), length);
        EXPECT_EQ(ping, Bytes(d.s)) << length;
    }
}

// Stands in for a connection and keeps what is sent; the other overrides are there only because
// the interface asks for them.
class SendRecorder : public GameConnection {
public:
    struct Sent {
        unsigned int code;
        std::vector<uint8_t> bytes;
    };
    std::vector<Sent> sent;

    void Register(int, ConnectionListener*) override {}
    void Unregister(int) override {}
    int IsRegistered(int) override { return 0; }
    void SetStatusObserver(ConnectionStatusObserver*) override {}
    ConnectionStatusObserver* GetStatusObserver() override { return nullptr; }
    void Send(unsigned int code, const void* data, int length) override {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        // The bytes are copied because callers reuse one stream: by the time the test looks at the
        // first message, the buffer holds the second.
        sent.push_back({code, std::vector<uint8_t>(p, p + length)});
    }
    void Poll() override {}
    void Close() override {}
    void Free() override {}
    void Releasei() override {}
};

TEST(SendRoomMessage, SendsThePayloadWithItsExactLength) {
    SendRecorder c;
    const uint8_t ping[5] = {9, 8, 7, 6, 5};
    ByteStream s;
    WritePong(s, ping, 5);
    EXPECT_EQ(1, SendRoomMessage(&c, Pong, s));
    // Written into the stream that still holds the five ping bytes. The second message must be
    // recorded as empty, with nothing of the ping.
    WriteTablesRequest(s);
    EXPECT_EQ(1, SendRoomMessage(&c, TablesRequest, s));
    ASSERT_EQ(2u, c.sent.size());
    EXPECT_EQ((unsigned)Pong, c.sent[0].code);
    EXPECT_EQ(std::vector<uint8_t>(ping, ping + 5), c.sent[0].bytes);
    EXPECT_EQ((unsigned)TablesRequest, c.sent[1].code);
    EXPECT_TRUE(c.sent[1].bytes.empty());
}

TEST(SendRoomMessage, NothingWithoutAConnection) {
    ByteStream s;
    WriteRoomLogin(s, 1, 1);
    // A missing connection is reported through the return value 0, where a message handed over
    // gives 1.
    EXPECT_EQ(0, SendRoomMessage(nullptr, RoomLogin, s));
}

// A chat line whose buffer could not grow, or whose text could not be cut, must not go out.
TEST(SendRoomMessage, AFailedBufferIsNotSent) {
    // The two cases reach the failure by different ways. Twenty units need no cutting, so the long
    // name has to make the buffer grow; 150 units must first be cut to 100, which needs memory of
    // its own.
    struct Case {
        const char* name;
        int textUnits;
        int nameUnits;
    } cases[] = {{"buffer cannot grow", 20, 200}, {"text cannot be cut", 150, 2}};
    for (const Case& c : cases) {
        SendRecorder conn;
        ByteStream s;
        TOVString text(std::u16string(c.textUnits, u't').c_str());
        TOVString sender(std::u16string(c.nameUnits, u'n').c_str());
        // Set only after both strings exist, so that the allocations refused are those made inside
        // WriteChatSend.
        TOVMem::FailAfter(0);
        WriteChatSend(s, 2, 0, text, sender, UserKey(1, 2), UserKey(-1, -1));
        // The setting is static and not tied to this stream, so it is lifted before the checks,
        // which may allocate themselves.
        TOVMem::FailAfter(-1);
        EXPECT_TRUE(s.IsFailed()) << c.name;
        EXPECT_EQ(0, SendRoomMessage(&conn, ChatSend, s)) << c.name;
        EXPECT_TRUE(conn.sent.empty()) << c.name;
        // The next message in the same buffer goes out again.
        WriteLeaveTableRequest(s, 3);
        // Starting a new message must also clear the failed state, or one refused chat line would
        // block what is sent from this buffer afterwards.
        EXPECT_EQ(1, SendRoomMessage(&conn, LeaveTableRequest, s)) << c.name;
    }
}

} // namespace
