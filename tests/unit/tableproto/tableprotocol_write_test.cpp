// What the table sends, byte for byte, against hand-written wire bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tableprotocol.h"

namespace {

// "01 00 00 00 ..." into bytes.
std::vector<uint8_t> Hex(const char* text) {
    // Spaces only group the digits for the eye and may stand between any two bytes. The digits
    // themselves must come in pairs, because each round takes two characters and moves on by two.
    std::vector<uint8_t> out;
    for (const char* c = text; *c;) {
        if (*c == ' ') {
            ++c;
            continue;
        }
        out.push_back((uint8_t)std::stoi(std::string(c, 2), nullptr, 16));
        c += 2;
    }
    return out;
}

std::vector<uint8_t> Bytes(const ByteStream& s) {
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetLength());
}

TEST(WriteTableMessages, ExactBytes) {
    // All eight bytes of the key differ, so its wire form 0D0C0B0A 04030201 shows both rules at
    // once: word1 goes first, and each word goes low byte first.
    const UserKey own(0x01020304, 0x0A0B0C0D);
    // A string goes out as its length in units, then its UTF-16 units, then zeros up to a multiple
    // of four bytes. "gg" fills four bytes and needs none; "Ann" takes six and gets two zero
    // bytes, hence 41006E00 6E000000.
    struct Case {
        const char* name;
        std::function<void(ByteStream&)> write;
        const char* bytes;
    } cases[] = {
        {"TableJoin", [](ByteStream& s) { WriteTableJoin(s); }, "01000000"},
        {"PlayAgain", [&](ByteStream& s) { WritePlayAgain(s, own); }, "0D0C0B0A 04030201"},
        {"BetAction raise", [](ByteStream& s) { WriteBetAction(s, kActionRaise); }, "03000000"},
        {"BetAction fold", [](ByteStream& s) { WriteBetAction(s, kActionFold); }, "04000000"},
        {"BoardShown", [](ByteStream& s) { WriteBoardShown(s); }, ""},
        {"TableChatSend typed",
         [&](ByteStream& s) { WriteTableChatSend(s, kChatTyped, u"gg", u"Ann", own); },
         "00000000 02000000 67006700 03000000 41006E00 6E000000 0D0C0B0A 04030201"},
        {"TableChatSend preset",
         [&](ByteStream& s) { WriteTableChatSend(s, 3, u" ", u"Ann", own); },
         "03000000 01000000 20000000 03000000 41006E00 6E000000 0D0C0B0A 04030201"},
        {"RankingRequest", [](ByteStream& s) { WriteRankingRequest(s, -7); }, "F9FFFFFF"},
        {"TableReady", [](ByteStream& s) { WriteTableReady(s); }, ""},
        {"LeaveGame", [](ByteStream& s) { WriteLeaveGame(s); }, ""},
        {"LeaveTableRequest", [](ByteStream& s) { WriteLeaveTableRequest(s, 0x123); }, "23010000"},
    };
    // Messages without a payload expect an empty buffer, so for them the 20 bytes of filler must
    // be gone as well.
    for (const Case& c : cases) {
        ByteStream s;
        for (int i = 0; i < 5; ++i)
            s.WriteInt(0x11111111); // a writer that forgot to start afresh shows
        c.write(s);
        EXPECT_EQ(Hex(c.bytes), Bytes(s)) << c.name;
        EXPECT_FALSE(s.IsFailed()) << c.name;
    }
}

TEST(WriteTableChatSend, TypedTextGoesOutAsItsFirstHundredUnits) {
    // The lengths stand on both sides of the limit: 99 and 100 go out whole, 101 and 250 come back
    // as 100.
    for (int n : {99, 100, 101, 250}) {
        std::u16string units;
        for (int i = 0; i < n; ++i)
            units += (char16_t)(u'a' + i % 26);
        TOVString text(units.c_str());
        ByteStream s;
        WriteTableChatSend(s, kChatTyped, text, u"A", UserKey(1, 2));
        // The stream was just written, so it is rewound to be read from its first field.
        s.Rewind();
        EXPECT_EQ(0, s.ReadInt());
        TOVString sent;
        s.ReadString(sent);
        EXPECT_EQ(n < 100 ? n : 100, sent.GetLength()) << n;
        EXPECT_TRUE(sent == text.Left(sent.GetLength()));
        TOVString name;
        s.ReadString(name);
        // The name follows the text, so it reads correctly only if the length sent matches the
        // units really sent after the cut.
        EXPECT_TRUE(name == u"A");
        EXPECT_EQ(2, s.ReadInt()); // word1 first
        EXPECT_EQ(1, s.ReadInt());
        EXPECT_FALSE(s.IsOverrun());
    }
}

// The Pong carries the Ping's bytes as they came, odd lengths included.
TEST(WritePong, EchoesThePingPayload) {
    const uint8_t ping[] = {9, 8, 7, 6, 5};
    // Lengths 1 and 5 are no multiple of four, so padding of the kind strings get would show as
    // extra bytes; 0 must give an empty message.
    for (int n : {0, 1, 4, 5}) {
        ByteStream s;
        WritePong(s, ping, n);
        EXPECT_EQ(std::vector<uint8_t>(ping, ping + n), Bytes(s)) << n;
    }
}

} // namespace
