#include "loopbackconnection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "recordinglistener.h"
#include "tovdebug.h"
#include "tovosutil.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
std::vector<unsigned char> Bytes(std::initializer_list<int> b) {
    std::vector<unsigned char> v;
    for (int x : b)
        v.push_back((unsigned char)x);
    return v;
}

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, LoopbackConnection::CreatePair(&client, &server));
        TOVDebug::SetSink([](void* ctx, const char* text) { *static_cast<std::string*>(ctx) += text; },
                          &trace);
    }
    void TearDown() override {
        TOVDebug::SetSink(nullptr, nullptr);
        if (client) client->Release();
        if (server) server->Release();
    }
    void ServerSends(unsigned int code, std::vector<unsigned char> payload = {}) {
        server->Send(code, payload.data(), (int)payload.size());
    }

    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    RecordingListener room, table;
    std::string trace;
};

TEST_F(LoopbackTest, DeliversInArrivalOrderToTheChannelOfEachCode) {
    client->Register(14, &room);
    client->Register(0, &table);
    ServerSends(0xE0002001u, Bytes({1, 0, 0, 0}));
    ServerSends(0x00003001u);
    ServerSends(0xE0003002u, Bytes({0xFF, 0x80, 0x7F, 0x00}));
    ServerSends(0x0000300Au);
    PollInside(client);

    EXPECT_THAT(room.Codes(), ElementsAre((int)0xE0002001u, (int)0xE0003002u));
    EXPECT_THAT(table.Codes(), ElementsAre(0x00003001, 0x0000300A));
    EXPECT_EQ(Bytes({0xFF, 0x80, 0x7F, 0x00}), room.got[1].payload);
    EXPECT_TRUE(room.AllInsidePoll() && table.AllInsidePoll());
    EXPECT_EQ(0, client->GetQueuedCount());
}

TEST_F(LoopbackTest, AnswerOneStopsThePollAndOffersTheSameMessageFirstNextTime) {
    // Two channel-0 messages in one poll, the second answered 1, then a room message behind them.
    client->Register(0, &table);
    client->Register(14, &room);
    table.answers = {0, 1, 0};
    ServerSends(0x00003001u, Bytes({1, 0, 0, 0}));
    ServerSends(0x00003002u, Bytes({2, 0, 0, 0}));
    ServerSends(0xE0003003u);
    PollInside(client);
    EXPECT_THAT(table.Codes(), ElementsAre(0x00003001, 0x00003002));
    EXPECT_TRUE(room.got.empty());
    EXPECT_EQ(2, client->GetQueuedCount());

    ServerSends(0x00003004u); // arrives behind the one being held
    PollInside(client);
    EXPECT_THAT(table.Codes(), ElementsAre(0x00003001, 0x00003002, 0x00003002, 0x00003004));
    EXPECT_EQ(Bytes({2, 0, 0, 0}), table.got[2].payload);
    EXPECT_THAT(room.Codes(), ElementsAre((int)0xE0003003u));
    EXPECT_EQ(0, client->GetQueuedCount());
}

TEST_F(LoopbackTest, AMessageHeldForManyPollsIsNeitherLostNorOvertaken) {
    client->Register(0, &table);
    table.answers = {1, 1, 1, 1, 0};
    ServerSends(0x00000001u);
    ServerSends(0x00000002u);
    for (int i = 0; i < 5; ++i)
        PollInside(client);
    EXPECT_THAT(table.Codes(), ElementsAre(1, 1, 1, 1, 1, 2));
}

TEST_F(LoopbackTest, NothingIsDeliveredOutsidePoll) {
    client->Register(14, &room);
    client->SetStatusObserver(&room);
    ServerSends(0xE0002001u);
    // Everything a scene does between polls: register again, send, ask, observe.
    client->Unregister(14);
    client->Register(14, &room);
    client->Send(0xE0001001u, nullptr, 0);
    EXPECT_EQ(1, client->IsRegistered(14));
    server->Close(); // the other side goes away: reported only by the next Poll
    EXPECT_TRUE(room.got.empty());
    EXPECT_TRUE(room.statuses.empty());

    PollInside(client);
    EXPECT_EQ(1u, room.got.size());
    EXPECT_THAT(room.statuses, ElementsAre((int)kConnectionLost));
    EXPECT_TRUE(room.AllInsidePoll());
}

TEST_F(LoopbackTest, LossIsReportedOnceAfterTheMessagesThatCameBeforeIt) {
    client->Register(14, &room);
    client->SetStatusObserver(&room);
    ServerSends(0xE0003001u);
    server->Release();
    server = nullptr;
    PollInside(client);
    EXPECT_THAT(room.Codes(), ElementsAre((int)0xE0003001u));
    EXPECT_THAT(room.statuses, ElementsAre((int)kConnectionLost));
    PollInside(client);
    PollInside(client);
    client->Send(0xE0001002u, nullptr, 0); // sending into a lost connection is quietly dropped
    PollInside(client);
    EXPECT_EQ(1u, room.statuses.size());
    EXPECT_EQ(1, client->IsLost());
}

TEST_F(LoopbackTest, AMessageHeldWhenTheLineDropsIsOfferedAgainBeforeTheLoss) {
    client->Register(0, &table);
    client->SetStatusObserver(&table);
    table.answers = {0, 1, 1, 0};
    ServerSends(0x00003001u);
    ServerSends(0x00003002u);
    server->Release();
    server = nullptr;
    PollInside(client); // 1 consumed, 2 held
    PollInside(client); // 2 held again
    EXPECT_TRUE(table.statuses.empty());
    PollInside(client); // 2 consumed: only now is the loss told
    EXPECT_THAT(table.Codes(), ElementsAre(0x00003001, 0x00003002, 0x00003002, 0x00003002));
    EXPECT_THAT(table.statuses, ElementsAre((int)kConnectionLost));
    PollInside(client);
    EXPECT_EQ(1u, table.statuses.size());
}

TEST_F(LoopbackTest, ALossSeenWithoutObserverWaitsForOne) {
    server->Close();
    PollInside(client);
    client->SetStatusObserver(&room);
    EXPECT_TRUE(room.statuses.empty());
    PollInside(client);
    PollInside(client);
    EXPECT_THAT(room.statuses, ElementsAre((int)kConnectionLost));
}

TEST_F(LoopbackTest, ClosingOwnEndReportsNothingAndStopsEverything) {
    client->Register(14, &room);
    client->SetStatusObserver(&room);
    ServerSends(0xE0003001u);
    client->Close();
    PollInside(client);
    EXPECT_TRUE(room.got.empty());
    EXPECT_TRUE(room.statuses.empty());
    EXPECT_EQ(0, client->IsRegistered(14));
    EXPECT_EQ(nullptr, client->GetStatusObserver());
    client->Register(14, &room); // ignored after Close
    EXPECT_EQ(0, client->IsRegistered(14));

    // The server end sees the loss, once.
    RecordingListener serverSide;
    server->SetStatusObserver(&serverSide);
    PollInside(server);
    PollInside(server);
    EXPECT_THAT(serverSide.statuses, ElementsAre((int)kConnectionLost));
}

TEST_F(LoopbackTest, RegistrationChangesBetweenPollsTakeEffectAtTheNextPoll) {
    RecordingListener lobby, tableScene;
    client->Register(0, &lobby);
    lobby.answers = {1};
    ServerSends(0x00003001u);
    PollInside(client);
    // The next scene takes the channel over while the message is held.
    ASSERT_EQ(1, client->IsRegistered(0));
    client->Unregister(0);
    EXPECT_EQ(0, client->IsRegistered(0));
    client->Register(0, &tableScene);
    PollInside(client);
    EXPECT_THAT(lobby.Codes(), ElementsAre(0x00003001));
    EXPECT_THAT(tableScene.Codes(), ElementsAre(0x00003001));
}

TEST_F(LoopbackTest, AMessageWithoutListenerIsDroppedWithATraceLine) {
    client->Register(14, &room);
    ServerSends(0x00003001u, Bytes({1, 2, 3, 4}));
    ServerSends(0xE0003001u);
    PollInside(client);
    EXPECT_THAT(room.Codes(), ElementsAre((int)0xE0003001u));
    EXPECT_THAT(trace, HasSubstr("0x00003001"));
    EXPECT_THAT(trace, HasSubstr("channel 0"));
    // It is gone, not waiting for a listener to come.
    client->Register(0, &table);
    PollInside(client);
    EXPECT_TRUE(table.got.empty());
}

// A room that keeps talking on a channel nobody reads: the first drop is told at once, the rest are counted
// and told at most once a second of the host's clock.
TEST_F(LoopbackTest, DropsWithoutListenerAreCountedAndToldAtMostOnceASecond) {
    int now = 0;
    TOVOSUtil::SetClock([](void* c) { return *static_cast<int*>(c); }, &now);
    const int frames = 160; // 3.2 s at 20 ms a frame, one dropped message each
    for (int f = 0; f < frames; ++f, now += 20) {
        ServerSends(0x00003001u, Bytes({1, 2, 3, 4}));
        PollInside(client);
    }
    now += 1000;
    PollInside(client); // the last second's count comes out without a new drop
    TOVOSUtil::SetClock(nullptr, nullptr);

    int lines = 0, told = 0;
    for (size_t at = 0; (at = trace.find("connection: dropped", at)) != std::string::npos; ++at) {
        ++lines;
        int more = 0, end = -1;
        std::sscanf(trace.c_str() + at, "connection: dropped %d more%n", &more, &end);
        told += end > 0 ? more : 1;
    }
    EXPECT_EQ(frames, told) << trace;
    EXPECT_LE(lines, 5) << trace;
    EXPECT_GE(lines, 4) << trace;
}

// However much has come, one Poll offers at most its budget; the rest waits in order and the loss comes in
// the Poll where the queue runs empty.
TEST_F(LoopbackTest, OnePollDeliversAtMostItsBudgetAndTheRestInOrderLater) {
    client->Register(14, &room);
    client->SetStatusObserver(&room);
    const int budget = QueuedConnection::kPollBudget;
    const int total = 2 * budget + 7;
    for (int i = 0; i < total; ++i)
        ServerSends(0xE0000000u | (unsigned)i);
    server->Close();
    std::vector<size_t> perPoll;
    for (size_t before = 0; perPoll.size() < 4; before = room.got.size()) {
        PollInside(client);
        perPoll.push_back(room.got.size() - before);
        if (perPoll.size() < 3) {
            EXPECT_TRUE(room.statuses.empty()) << perPoll.size();
        }
    }
    EXPECT_THAT(perPoll, ElementsAre((size_t)budget, (size_t)budget, size_t{7}, size_t{0}));
    for (int i = 0; i < total; ++i)
        ASSERT_EQ((int)(0xE0000000u | (unsigned)i), room.got[i].code);
    EXPECT_THAT(room.statuses, ElementsAre((int)kConnectionLost));
}

// Messages of every length, sent between polls while others wait and one is held: each comes whole, once,
// in order, as the queue's storage is reused and moved under them.
TEST_F(LoopbackTest, PayloadsOfEveryLengthComeWholeThroughManyPolls) {
    client->Register(14, &room);
    const int total = 3 * QueuedConnection::kPollBudget + 5;
    room.answers.assign((size_t)total, 0);
    room.answers[QueuedConnection::kPollBudget / 2] = 1; // held once, offered again first
    std::vector<std::vector<unsigned char>> sent;
    for (int i = 0; i < total; ++i) {
        std::vector<unsigned char> p((size_t)(i % 41));
        for (size_t k = 0; k < p.size(); ++k)
            p[k] = (unsigned char)(i * 7 + (int)k);
        ServerSends(0xE0000000u | (unsigned)i, p);
        sent.push_back(p);
        if (i % 100 == 99) PollInside(client);
    }
    for (int polls = 0; polls < 8; ++polls)
        PollInside(client);
    EXPECT_EQ(0, client->GetQueuedCount());
    ASSERT_EQ((size_t)total + 1, room.got.size());
    for (size_t i = 0, m = 0; i < room.got.size(); ++i) {
        if (i == (size_t)QueuedConnection::kPollBudget / 2 + 1) --m; // the held one, again
        ASSERT_EQ((int)(0xE0000000u | (unsigned)m), room.got[i].code) << i;
        ASSERT_EQ(sent[m], room.got[i].payload) << i;
        ++m;
    }
}

TEST_F(LoopbackTest, ChannelsOutsideZeroToFifteenAreIgnored) {
    for (int channel : {-1, 16, 1000, -2147483647 - 1}) {
        client->Register(channel, &room);
        EXPECT_EQ(0, client->IsRegistered(channel)) << channel;
        client->Unregister(channel);
    }
    client->Register(15, &room);
    EXPECT_EQ(1, client->IsRegistered(15));
    ServerSends(0xF0000001u); // the top channel, from the highest bits of the code
    PollInside(client);
    EXPECT_THAT(room.Codes(), ElementsAre((int)0xF0000001u));
}

TEST_F(LoopbackTest, SendRefusesLengthsNoFrameCanCarry) {
    RecordingListener serverSide;
    for (int ch = 0; ch < 16; ++ch)
        server->Register(ch, &serverSide);
    static unsigned char big[QueuedConnection::kMaxPayload + 1];
    client->Send(0xE0001001u, big, -4);
    client->Send(0xE0001001u, nullptr, 8);
    client->Send(0xE0001001u, big, QueuedConnection::kMaxPayload + 1);
    client->Send(0xE0001002u, big, QueuedConnection::kMaxPayload);
    client->Send(0xE0001003u, "\x01\x02\x03", 3); // odd lengths pass: a ping's echo may have any length
    PollInside(server);
    EXPECT_THAT(serverSide.Codes(), ElementsAre((int)0xE0001002u, (int)0xE0001003u));
    EXPECT_EQ((size_t)QueuedConnection::kMaxPayload, serverSide.got[0].payload.size());
    EXPECT_THAT(trace, HasSubstr("refused"));
    EXPECT_EQ(0, client->IsLost());
}

TEST_F(LoopbackTest, AnEmptyPayloadComesWithAReadablePointer) {
    struct Check : ConnectionListener {
        const void* data = nullptr;
        int length = -1;
        int OnConnectionMessage(int, const void* d, int n) override {
            data = d;
            length = n;
            return 0;
        }
    } check;
    client->Register(14, &check);
    ServerSends(0xE0002015u);
    PollInside(client);
    EXPECT_EQ(0, check.length);
    EXPECT_NE(nullptr, check.data);
}

// A listener may close, release or poll its connection from inside its call.
TEST_F(LoopbackTest, ListenerThatClosesTheConnectionEndsThePollSafely) {
    struct Closer : ConnectionListener {
        GameConnection* c = nullptr;
        int calls = 0;
        int OnConnectionMessage(int, const void*, int) override {
            ++calls;
            c->Poll(); // nested: does nothing
            c->Close();
            return 0;
        }
    } closer;
    closer.c = client;
    client->Register(14, &closer);
    ServerSends(0xE0003001u);
    ServerSends(0xE0003002u);
    PollInside(client);
    EXPECT_EQ(1, closer.calls);
    EXPECT_EQ(0, client->GetQueuedCount());
}

TEST_F(LoopbackTest, ListenerThatDropsTheLastReferenceIsSafe) {
    struct Dropper : ConnectionListener {
        GameConnection* c = nullptr;
        int OnConnectionMessage(int, const void*, int) override {
            c->Close();
            c->Release();
            return 0;
        }
    } dropper;
    dropper.c = client;
    client->Register(14, &dropper);
    ServerSends(0xE0003001u);
    client->Poll(); // the sanitizer build catches a use after free here
    client = nullptr;
}

TEST_F(LoopbackTest, TapSeesEachMessageOnceInBothDirections) {
    struct Tap : ConnectionTap {
        std::vector<std::pair<int, unsigned int>> seen;
        std::vector<int> lengths;
        void OnTapMessage(int direction, unsigned int code, const void*, int length) override {
            seen.push_back({direction, code});
            lengths.push_back(length);
        }
    } tap;
    client->SetTap(&tap);
    client->Register(0, &table);
    table.answers = {1, 1, 0};
    client->Send(0x00001001u, "\x05\x00\x00\x00", 4);
    ServerSends(0x00002001u, Bytes({9, 9}));
    for (int i = 0; i < 3; ++i)
        PollInside(client);
    ASSERT_EQ(3u, table.got.size()); // offered three times, seen once
    EXPECT_THAT(tap.seen, ElementsAre(std::make_pair((int)ConnectionTap::kSent, 0x00001001u),
                                      std::make_pair((int)ConnectionTap::kReceived, 0x00002001u)));
    EXPECT_THAT(tap.lengths, ElementsAre(4, 2));
    client->Close(); // forgets the tap
    client->Send(0x00001002u, nullptr, 0);
    EXPECT_EQ(2u, tap.seen.size());
}
} // namespace
