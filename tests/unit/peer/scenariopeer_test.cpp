/*
 * Plays ScenarioPeer against a client in the same process, with no socket and no real clock. Each
 * test loads a script, lets the client send, calls Step with a time of its own choosing, and then
 * looks at the returned state, the error or the inbox. The order matters: Step makes the peer act,
 * but its messages reach the inbox only when the client is polled afterwards. Payloads are put
 * together by hand here, so the expected bytes do not depend on the codec under test.
 */
#include "scenariopeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loopbackconnection.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
typedef std::vector<unsigned char> Bytes;

// Appends four bytes, low byte first: 0x80000000 becomes 00 00 00 80. Negative values are passed
// as their unsigned pattern, such as 0xFFFFFFFF for -1.
void PutInt(Bytes& b, unsigned int v) {
    for (int i = 0; i < 4; ++i)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// The count is in UTF-16 units, not bytes, and leaves the padding out. "Ann" gives 4 bytes of
// count, 6 of text and 2 of padding.
void PutString(Bytes& b, const std::u16string& s) {
    PutInt(b, (unsigned int)s.size());
    for (char16_t u : s) {
        b.push_back((unsigned char)(u & 0xFF));
        b.push_back((unsigned char)(u >> 8));
    }
    // An odd count leaves the text two bytes short of a multiple of four.
    if (s.size() % 2) b.insert(b.end(), 2, 0);
}

// Records what the client receives. The bytes are copied, so tests can compare them after the
// callback has returned.
struct Inbox : ConnectionListener, ConnectionStatusObserver {
    std::vector<unsigned int> codes;
    std::vector<Bytes> payloads;
    int lost = 0;
    int OnConnectionMessage(int code, const void* data, int length) override {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        codes.push_back((unsigned int)code);
        payloads.push_back(Bytes(p, p + length));
        return 0;
    }
    int OnConnectionStatus(int status, int, int) override {
        // The comparison adds 1 for a loss and 0 for other statuses, which are ignored.
        lost += status == (int)kConnectionLost;
        return 0;
    }
};

// The peer on the server end of a loopback pair; the test plays the client on the other end.
class PeerTest : public ::testing::Test {
protected:
    // Makes a fresh pair. The fixture keeps the client's reference until TearDown, while the
    // server end is left to the peer. Two tests call this again for each case, so TearDown must
    // come first or the old client would never be released.
    void SetUp() override {
        LoopbackConnection* server;
        ASSERT_EQ(1, LoopbackConnection::CreatePair(&client, &server));
        peer.Attach(server);
        server->Release(); // the peer holds it now
        // Tests use codes as far apart as 1 and 0xE0002001; one inbox on all sixteen channels
        // catches them both.
        for (int ch = 0; ch < 16; ++ch)
            client->Register(ch, &inbox);
        client->SetStatusObserver(&inbox);
    }
    void TearDown() override { client->Release(); }
    // A failed assertion here leaves only this helper, not the test that called it.
    void Load(const std::string& text) { ASSERT_EQ(1, peer.LoadText(text, "t.scn")) << peer.GetError(); }
    void ClientSends(unsigned int code, const Bytes& b) { client->Send(code, b.data(), (int)b.size()); }

    LoopbackConnection* client = nullptr;
    ScenarioPeer peer;
    Inbox inbox;
};

// The fields use up the payload from front to back, so each wildcard must take exactly its own
// size for the later ones to line up. A bare * takes one four-byte word, and ... takes whatever is
// left, even the odd three bytes here.
TEST_F(PeerTest, MatchesWildcardsAndRepliesWithEveryFieldTypeExactly) {
    Load("expect 0xE0001001 i:* i:1 * s:\"Ann\" k:7,* k0:5,7 s:* x:0102 ...\n"
         "send 0xE0002001 i:-1 s:\"Zo\xC3\xAB \xE4\xB8\xAD\" k:7,5 k0:5,7 x:DEADBEEF01 i:0x80000000\n");
    Bytes login;
    PutInt(login, 99);         // i:*
    PutInt(login, 1);          // i:1
    PutInt(login, 0xFFFFFFFF); // *
    PutString(login, u"Ann");
    PutInt(login, 7);
    PutInt(login, 0x80000000); // k:7,*
    PutInt(login, 5);
    PutInt(login, 7);
    PutString(login, u"\xFFFF\xD800\x8000"); // s:* takes any units
    login.push_back(1);
    login.push_back(2);
    login.insert(login.end(), {0xFF, 0xFE, 0x80}); // the rest
    ClientSends(0xE0001001u, login);

    // One Step plays both lines: the login is already waiting, so the expect is met and the send
    // follows at once.
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(0)) << peer.GetError();
    client->Poll();
    ASSERT_THAT(inbox.codes, ElementsAre(0xE0002001u));
    Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF,                           // i:-1
                      5,    0,    0,    0,    'Z',  0, 'o', 0, 0xEB, 0, // s: count 5, "Zoë 中"
                      ' ',  0,    0x2D, 0x4E, 0,    0,                  //   two pad bytes
                      7,    0,    0,    0,    5,    0, 0,   0,          // k:7,5
                      5,    0,    0,    0,    7,    0, 0,   0,          // k0:5,7
                      0xDE, 0xAD, 0xBE, 0xEF, 0x01,                     // x: as it stands
                      0,    0,    0,    0x80};                          // i:0x80000000
    // The x: field has five bytes and no padding, so the last int starts at offset 41. Fields are
    // not realigned after raw bytes.
    EXPECT_EQ(expected, inbox.payloads[0]);
}

// The received bytes are shown through the types of the expected fields as far as these fit, and
// the rest as x:. With a wrong code all of the payload is shown as x:. Ints print signed, so F8 FF
// FF FF reads -8. In the overrun case the count is 1000 units, or 2000 bytes, with only four bytes
// left.
TEST_F(PeerTest, AMismatchNamesTheLineWhatWasExpectedAndWhatCame) {
    struct Case {
        const char* line;
        unsigned int code;
        Bytes payload;
        const char* error;
    } cases[] = {
        {"expect 0xE0001001 i:1",
         0xE0001002u,
         {1, 0, 0, 0},
         "t.scn:1: wrong message: expected 0xE0001001 i:1, got 0xE0001002 x:01000000 (4 bytes)"},
        {"expect 0xE0001001 i:1 i:7",
         0xE0001001u,
         {1, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF},
         "t.scn:1: field 2: expected 7, got -8: expected 0xE0001001 i:1 i:7, got 0xE0001001 i:1 i:-8 (8 "
         "bytes)"},
        {"expect 0xE0001001 s:\"ab\"",
         0xE0001001u,
         {2, 0, 0, 0, 'a', 0, 0x00, 0xD8},
         "field 1: expected \"ab\", got \"a\\uD800\""},
        {"expect 0xE0001001 k:7,5",
         0xE0001001u,
         {5, 0, 0, 0, 7, 0, 0, 0},
         "field 1: expected k:7,5, got k:5,7"},
        {"expect 0xE0001001 x:0102", 0xE0001001u, {1, 3}, "field 1: expected x:0102, got x:0103"},
        {"expect 0xE0001001 i:1",
         0xE0001001u,
         {1, 0, 0, 0, 2, 0, 0, 0},
         "4 bytes more than expected: expected 0xE0001001 i:1, got 0xE0001001 i:1 x:02000000 (8 bytes)"},
        {"expect 0xE0001001", 0xE0001001u, {9}, "1 bytes more than expected"},
        {"expect 0xE0001001 i:1 k:*",
         0xE0001001u,
         {1, 0, 0, 0, 2, 0, 0, 0},
         "field 2: the message ends before it: expected 0xE0001001 i:1 k:*, got 0xE0001001 i:1 x:02000000"},
        // A string count that overruns the message, or is negative, is not read.
        {"expect 0xE0001001 s:*",
         0xE0001001u,
         {0xE8, 0x03, 0, 0, 'a', 0, 0, 0},
         "field 1: no whole string here: expected 0xE0001001 s:*, got 0xE0001001 x:E803000061000000 (8 "
         "bytes)"},
        {"expect 0xE0001001 s:*", 0xE0001001u, {0xFF, 0xFF, 0xFF, 0xFF}, "field 1: no whole string here"},
    };
    for (const Case& c : cases) {
        // Each case needs a new connection, so the fixture is run by hand: release the client,
        // clear the inbox, detach the peer, build a new pair. The last pair is left for the
        // framework's own TearDown, which keeps the calls balanced.
        TearDown();
        inbox = Inbox();
        peer.Attach(nullptr);
        SetUp();
        Load(c.line);
        // Sent before the Step, so the message is already there when the expect begins and no
        // timeout comes into play.
        ClientSends(c.code, c.payload);
        EXPECT_EQ(ScenarioPeer::kFailed, peer.Step(0)) << c.line;
        EXPECT_THAT(peer.GetError(), HasSubstr(c.error)) << c.line;
    }
}

// The wait counts from the Step that reaches it, not from loading or from zero: reached at 1000,
// it still holds at 1099 and ends at exactly 1100.
TEST_F(PeerTest, WaitFollowsTheClockItIsGiven) {
    Load("send 1 i:1\nwait-ms 100\nsend 2 i:2\n");
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(1000));
    client->Poll();
    EXPECT_THAT(inbox.codes, ElementsAre(1u));
    // This is the line in the file, and it stays on the wait until that is over.
    EXPECT_EQ(2, peer.GetCurrentLine());
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(1099));
    client->Poll();
    EXPECT_EQ(1u, inbox.codes.size());
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(1100));
    client->Poll();
    EXPECT_THAT(inbox.codes, ElementsAre(1u, 2u));
}

TEST_F(PeerTest, ClientMessagesDuringAWaitAreKeptForTheNextExpect) {
    Load("wait-ms 50\nexpect 0xE0001001\nexpect 0xE000101C\n");
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(0));
    ClientSends(0xE0001001u, {});
    ClientSends(0xE000101Cu, {});
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(20));
    // The wait neither fails on the messages nor drops them; the two expects then take them in
    // order of arrival.
    EXPECT_EQ(2, peer.GetWaitingCount());
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(50)) << peer.GetError();
}

TEST_F(PeerTest, AnExpectGivesUpAfterTheTimeout) {
    Load("timeout 500\nexpect 0xE0001001 i:*\n");
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(10));
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(509));
    EXPECT_EQ(ScenarioPeer::kFailed, peer.Step(510));
    EXPECT_EQ("t.scn:2: nothing came within 500 ms; expected 0xE0001001 i:*", peer.GetError());
}

TEST_F(PeerTest, ExpectNoneFailsOnAnyClientMessage) {
    Load("expect-none 100\nsend 5\n");
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(0));
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(60));
    // At 60 the window of 100 ms is still open, so the next Step fails without waiting for its
    // end.
    ClientSends(0xE0001006u, {});
    EXPECT_EQ(ScenarioPeer::kFailed, peer.Step(70));
    EXPECT_EQ("t.scn:1: expected no message for 100 ms, got 0xE0001006 (0 bytes)", peer.GetError());

    // Loading again clears the failure and starts at the first line on the same connection. The
    // message that failed the first run does not count against the second, whose window runs from
    // 200 to 300.
    Load("expect-none 100\nsend 5\n");
    EXPECT_EQ(ScenarioPeer::kRunning, peer.Step(200));
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(300));
}

TEST_F(PeerTest, CloseIsSeenByTheClientAsALoss) {
    Load("send 0xE0002001 i:0\nclose\n");
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(0));
    client->Poll();
    EXPECT_THAT(inbox.codes, ElementsAre(0xE0002001u)); // what was sent before the close still arrives
    // The loss is reported once, and the peer counts its own close as a lost connection too.
    EXPECT_EQ(1, inbox.lost);
    EXPECT_EQ(1, peer.IsConnectionLost());
}

TEST_F(PeerTest, AClientThatGoesAwayFailsTheLinesThatNeedIt) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"expect 0xE0001001", "t.scn:1: the connection closed; expected 0xE0001001"},
        {"wait-ms 10\nsend 0xE0002001 i:1", "t.scn:2: the connection is closed; cannot send 0xE0002001 i:1"},
    };
    for (const Case& c : cases) {
        TearDown();
        peer.Attach(nullptr);
        SetUp();
        Load(c.text);
        client->Close();
        // This starts the wait at time 0; the Step at 100 is then well past its 10 ms.
        peer.Step(0);
        EXPECT_EQ(ScenarioPeer::kFailed, peer.Step(100)) << c.text;
        EXPECT_EQ(c.error, peer.GetError());
    }
}

TEST_F(PeerTest, AfterTheLastLineClientMessagesAreIgnored) {
    Load("expect 0xE0001001\n");
    ClientSends(0xE0001001u, {});
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(0));
    ClientSends(0xE0001005u, {1, 2, 3});
    EXPECT_EQ(ScenarioPeer::kDone, peer.Step(20));
    // Once done, the peer does not pile up late messages, so the count stays at zero.
    EXPECT_EQ(0, peer.GetWaitingCount());
}

// No connection is attached here: a missing or bad script has to be reported before one is needed.
TEST(ScenarioPeerLoad, FailsWithoutAScenarioOrWithABadOne) {
    ScenarioPeer peer;
    EXPECT_EQ(ScenarioPeer::kFailed, peer.Step(0));
    EXPECT_EQ("no scenario loaded", peer.GetError());
    EXPECT_EQ(0, peer.LoadText("send 1\nsend x\n", "demo.scn"));
    // The failed load leaves nothing to play, not even its good first line, and Step keeps the
    // parse error.
    EXPECT_EQ(ScenarioPeer::kFailed, peer.Step(0));
    EXPECT_EQ("demo.scn:2: bad message code 'x'", peer.GetError());
}
} // namespace
