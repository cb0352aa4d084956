// Chat from the lobby: the presets and the invitation carry one space, a typed line goes out cut to 100
// units, and the chat input form sends what was typed with the kind it was opened for.
#include <gtest/gtest.h>

#include "duvucform.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

using namespace lobbyrig;
using namespace lobbyrig::cast;

namespace {

struct Chat {
    int kind, sub;
    std::u16string text, sender;
    UserKey own, target;
};

// Reads the fields in wire order. Positions count in int32 steps, and Str moves the position past
// the text it read. Keys arrive with word1 first, so their two ints are swapped for the
// constructor: if the sender ends at 9, own is UserKey(Int(10), Int(9)) and target
// UserKey(Int(12), Int(11)).
Chat Decode(const Sent& s) {
    Chat c;
    c.kind = s.Int(0);
    c.sub = s.Int(1);
    int at = 2;
    c.text = s.Str(at, &at);
    c.sender = s.Str(at, &at);
    c.own = UserKey(s.Int(at + 1), s.Int(at));
    c.target = UserKey(s.Int(at + 3), s.Int(at + 2));
    return c;
}

// Each test starts with a fresh, logged-in lobby and two other users, so no target chosen in one
// test reaches the next.
class LobbyChat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, rig.Activate());
        rig.Login();
        rig.Room({{kBob, u"Bob", 1, 1, 0}, {kDan, u"Dan", 0, -1, -1}});
    }
    // Makes Bob the target of later chats by way of the interface: the users list gets the focus
    // and his row the selection before the command is given. The row is looked up by key, so the
    // order of the list does not matter.
    void TargetBob() {
        rig.lobby->GetTablesGrid()->SetFocused(0);
        rig.lobby->GetUsersGrid()->SetFocused(1);
        rig.lobby->GetUsersGrid()->SetItemIndex(rig.lobby->GetUsersGrid()->FindUserRow(kBob));
        rig.Command(1002);
        rig.Key(3);
        rig.Wait(300);
    }
    // The rig's small package has no form 14001, which the typing tests open, so the game's own
    // package is used.
    LobbyRig rig{LobbyRig::kGamePackage};
};

// The target starts as (-1, -1) and is sent like that; the chat is not held back for want of one.
TEST_F(LobbyChat, BeforeAnyTargetThePresetGoesToNobody) {
    rig.Command(2024);
    std::vector<Sent> sent = rig.Take(ChatSend);
    ASSERT_EQ(1u, sent.size());
    Chat c = Decode(sent[0]);
    EXPECT_EQ(UserKey(-1, -1), c.target);
    EXPECT_EQ(LobbyRig::kAnn, c.own);
}

TEST_F(LobbyChat, EveryPresetAndTheInvitationSendOneSpaceWithItsKindAndSub) {
    TargetBob();
    // The kinds do not follow the order of the commands: 2020 to 2022 are kind 3, while 2024 to
    // 2026 are kind 2.
    const struct {
        int id, kind, sub;
    } cases[] = {{2016, 1, 1}, {2017, 1, 2}, {2018, 1, 3}, {2020, 3, 1}, {2021, 3, 2},
                 {2022, 3, 3}, {2024, 2, 1}, {2025, 2, 2}, {2026, 2, 3}, {2009, 4, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        rig.Command(k.id, 0); // any event
        // Taking after each command proves that this one sent exactly one message.
        std::vector<Sent> sent = rig.Take(ChatSend);
        ASSERT_EQ(1u, sent.size());
        Chat c = Decode(sent[0]);
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(k.sub, c.sub);
        EXPECT_EQ(u" ", c.text);
        EXPECT_EQ(u"Ann", c.sender);
        EXPECT_EQ(LobbyRig::kAnn, c.own);
        EXPECT_EQ(kBob, c.target);
    }
    EXPECT_FALSE(rig.SoftKeysOut());
}

TEST_F(LobbyChat, ATypedLineGoesOutWithAtMostItsFirstHundredUnits) {
    // The cases lie on both sides of the limit: 100 units pass whole, 101 lose their last.
    const struct { int length, sent; } cases[] = {{1, 1}, {99, 99}, {100, 100}, {101, 100}, {150, 100}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.length);
        std::u16string line;
        // Running letters show which end was cut: the last 100 of 101 units would start with b,
        // not a.
        for (int i = 0; i < k.length; ++i)
            line.push_back((char16_t)(u'a' + i % 26));
        // Calls SendChat directly, so the cut is tested apart from the input form.
        rig.lobby->SendChat(3, TOVString(line.c_str()));
        std::vector<Sent> sent = rig.Take(ChatSend);
        ASSERT_EQ(1u, sent.size());
        Chat c = Decode(sent[0]);
        EXPECT_EQ(3, c.kind);
        // A typed line has sub 0, which sets it apart from the presets with their 1 to 3.
        EXPECT_EQ(0, c.sub);
        EXPECT_EQ(line.substr(0, (size_t)k.sent), c.text);
    }
}

// The three commands run in one lobby, so each round must also leave the form closed and the soft
// keys in before the next one opens it.
TEST_F(LobbyChat, TheChatInputSendsTheTypedLineOnceWithItsKind) {
    TargetBob();
    const struct { int command, kind; } cases[] = {{2015, 1}, {2023, 2}, {2019, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        rig.Command(k.command);
        ASSERT_NE(nullptr, rig.OpenForm(14001));
        EXPECT_TRUE(rig.SoftKeysOut());
        rig.Wait(400);
        for (char16_t ch : std::u16string(u"Hi all"))
            rig.Char(ch);
        rig.Key(2); // send
        // Taken before the wait below: the line has to go out with the key itself, not when the
        // form has closed.
        std::vector<Sent> sent = rig.Take(ChatSend);
        ASSERT_EQ(1u, sent.size());
        Chat c = Decode(sent[0]);
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(0, c.sub);
        EXPECT_EQ(u"Hi all", c.text);
        EXPECT_EQ(kBob, c.target);
        rig.Wait(100);
        EXPECT_EQ(nullptr, rig.OpenForm(14001));
        EXPECT_FALSE(rig.SoftKeysOut());
    }
}

TEST_F(LobbyChat, SendingAnEmptyLineOrCancellingOnlyClosesTheForm) {
    // Two different reasons to send nothing: with key 2 the line is empty, with key 3 there is an
    // x that must be thrown away.
    for (int key : {2, 3}) { // send with nothing typed, then cancel with text typed
        SCOPED_TRACE(key);
        rig.Command(2023);
        rig.Wait(400);
        if (key == 3) rig.Char(u'x');
        rig.Key(key);
        rig.Wait(100);
        EXPECT_EQ(nullptr, rig.OpenForm(14001));
        EXPECT_TRUE(rig.Take(ChatSend).empty());
        EXPECT_FALSE(rig.SoftKeysOut());
    }
}

} // namespace
