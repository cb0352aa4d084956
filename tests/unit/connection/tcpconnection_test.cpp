/*
 * Runs a TcpConnection against real sockets on the loopback interface and checks framing, sending,
 * limits, timeouts and how a loss is reported. The fixture connects a client to its own listening
 * socket and keeps the accepted end as a raw descriptor, so tests can write any bytes, stop
 * reading or close at will. One thread drives both ends, so the client must be polled between
 * steps; PollUntil and ReadServer do that while they wait. Deliveries and statuses collect in one
 * RecordingListener, and a loss is expected once, from inside Poll.
 */
#include "tcpconnection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

#include "recordinglistener.h"
#include "tovdebug.h"

using ::testing::ElementsAre;

namespace {
// Builds the wire form of one frame, the 8 header bytes and then the payload, for use both as
// server input and as the expected output of Send.
std::vector<unsigned char> Frame(unsigned int code, std::vector<unsigned char> payload) {
    std::vector<unsigned char> out(8);
    FrameDecoder::WriteHeader(code, (unsigned int)payload.size(), out.data());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// One millisecond, so the 5000 rounds of a waiting loop give the kernel at least five seconds to
// move the bytes.
void Pause() {
    usleep(1000);
}

// A real TCP pair on the loopback interface: our client against a raw server socket the test drives.
class TcpTest : public ::testing::Test {
protected:
    void SetUp() override {
        TOVDebug::SetSink([](void*, const char*) {}, nullptr);
        int port = Listen();
        ASSERT_GT(port, 0);
        client = TcpConnection::Connect("127.0.0.1", port);
        ASSERT_NE(nullptr, client);
        // Waits up to five seconds for the connection to reach the listener, so a connect that
        // never arrives fails here instead of blocking in accept.
        pollfd p{listener, POLLIN, 0};
        ASSERT_EQ(1, poll(&p, 1, 5000));
        server = accept(listener, nullptr, nullptr);
        ASSERT_GE(server, 0);
        int one = 1;
        // Without this the kernel may hold small writes back to join them, which would blur the
        // tests that write a few bytes at a time.
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        for (int ch = 0; ch < 16; ++ch)
            client->Register(ch, &rec);
        client->SetStatusObserver(&rec);
    }
    // The table-driven tests also call this by hand and then SetUp again, to give each case a new
    // connection. SetUp assigns the listener, client and server anew, so the old values are not
    // used again.
    void TearDown() override {
        if (client) client->Release();
        if (server >= 0) close(server);
        if (listener >= 0) close(listener);
        TOVDebug::SetSink(nullptr, nullptr);
    }
    // Returns the port in host byte order, or -1 on failure. The zeroed address asks for port 0,
    // which lets the system choose a free one; getsockname then reads back which it was.
    int Listen() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a;
        std::memset(&a, 0, sizeof a);
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listener, (sockaddr*)&a, sizeof a) || listen(listener, 1) ||
            getsockname(listener, (sockaddr*)&a, &len))
            return -1;
        return ntohs(a.sin_port);
    }
    void Write(const std::vector<unsigned char>& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the whole test program.
        ASSERT_EQ((ssize_t)bytes.size(), send(server, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    }
    // Polls until the condition holds; false if it never does within a generous bound.
    bool PollUntil(const std::function<bool()>& done) {
        // The condition is tested after a Poll, so at least one Poll runs even if it already held
        // on entry.
        for (int i = 0; i < 5000; ++i) {
            PollInside(client);
            if (done()) return true;
            Pause();
        }
        return false;
    }
    std::vector<unsigned char> ReadServer(size_t n) {
        std::vector<unsigned char> got(n);
        size_t have = 0;
        while (have < n) {
            pollfd p{server, POLLIN, 0};
            PollInside(client); // flushes what is still queued
            if (poll(&p, 1, 5) == 1) {
                ssize_t r = read(server, got.data() + have, n - have);
                // End of stream or an error ends the read early. The result is then shorter than
                // n, and a caller comparing it with the expected bytes sees the difference.
                if (r <= 0) break;
                have += (size_t)r;
            }
        }
        got.resize(have);
        return got;
    }

    int listener = -1;
    int server = -1;
    TcpConnection* client = nullptr;
    RecordingListener rec;
};

TEST_F(TcpTest, FramesSplitOneByteAtATimeAreReassembled) {
    std::vector<unsigned char> stream = Frame(0xE0002001u, {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00});
    std::vector<unsigned char> second = Frame(0x00003005u, {});
    stream.insert(stream.end(), second.begin(), second.end());
    size_t firstEnd = 16;
    for (size_t i = 0; i < stream.size(); ++i) {
        Write({stream[i]});
        // The first frame is 8 + 8 = 16 bytes and the second a bare header of 8, 24 in all. After
        // byte 15 nothing is delivered and 15 are pending; after byte 16 it is one and 0; after
        // byte 23, one and 7; after byte 24, two and 0, where the last factor zeroes the partial
        // count.
        size_t delivered = i + 1 >= stream.size() ? 2 : i + 1 >= firstEnd ? 1 : 0;
        int partial = (int)(i + 1 - (delivered >= 1 ? firstEnd : 0)) * (delivered < 2);
        // The byte has arrived once the client holds it; until a frame is whole nothing is delivered.
        ASSERT_TRUE(PollUntil([&] {
            return rec.got.size() == delivered && client->GetPendingInputBytes() == partial;
        })) << "byte "
            << i;
    }
    EXPECT_THAT(rec.Codes(), ElementsAre((int)0xE0002001u, 0x00003005));
    EXPECT_EQ((std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0}), rec.got[0].payload);
    EXPECT_TRUE(rec.got[1].payload.empty());
    EXPECT_TRUE(rec.AllInsidePoll());
}

TEST_F(TcpTest, SeveralFramesInOneWriteComeInOnePollInOrder) {
    std::vector<unsigned char> all;
    for (unsigned int code : {0xE0003001u, 0xE0003002u, 0x00003003u}) {
        // The cast keeps the low byte of the code, so 0xE0003002 carries 2 as its first payload
        // byte and a payload paired with the wrong code would show.
        std::vector<unsigned char> f = Frame(code, {(unsigned char)code, 0, 0, 0});
        all.insert(all.end(), f.begin(), f.end());
    }
    Write(all);
    size_t firstPollWith = 0;
    ASSERT_TRUE(PollUntil([&] {
        // PollUntil asks after each Poll and stops at the first with a delivery, so this keeps the
        // number of frames that one Poll handed over. Frames spread over several polls would leave
        // it below 3.
        if (!firstPollWith) firstPollWith = rec.got.size();
        return !rec.got.empty();
    }));
    EXPECT_EQ(3u, firstPollWith);
    EXPECT_THAT(rec.Codes(), ElementsAre((int)0xE0003001u, (int)0xE0003002u, 0x00003003));
    EXPECT_EQ(0x02, rec.got[1].payload[0]);
}

TEST_F(TcpTest, AnOversizeFrameClosesTheConnectionAfterTheFramesBeforeIt) {
    std::vector<unsigned char> bytes = Frame(0xE0003001u, {1, 0, 0, 0});
    unsigned char h[8];
    // One byte over the limit, 65537, is the smallest length that must be refused.
    FrameDecoder::WriteHeader(0xE0003002u, FrameDecoder::kMaxPayload + 1, h);
    bytes.insert(bytes.end(), h, h + 8);
    bytes.resize(bytes.size() + 64, 0); // the start of its payload
    Write(bytes);
    ASSERT_TRUE(PollUntil([&] { return !rec.statuses.empty(); }));
    // Further polls would bring out a repeated loss or a frame wrongly read from the bytes after
    // the bad header.
    for (int i = 0; i < 5; ++i)
        PollInside(client);
    EXPECT_THAT(rec.Codes(), ElementsAre((int)0xE0003001u));
    EXPECT_THAT(rec.statuses, ElementsAre((int)kConnectionLost));
    EXPECT_TRUE(rec.AllInsidePoll());
    // Our side of the socket is closed: the server reads the end of the stream.
    char c;
    pollfd p{server, POLLIN, 0};
    ASSERT_EQ(1, poll(&p, 1, 5000));
    EXPECT_EQ(0, read(server, &c, 1));
}

TEST_F(TcpTest, AServerClosingMidFrameIsALossAndDeliversNoHalfFrame) {
    struct Case {
        // Bytes sent before the close: 3 stop inside the header, 8 complete it with no payload,
        // and 11 leave three of the eight payload bytes.
        size_t cut;
    } cases[] = {{3}, {8}, {11}};
    for (const Case& c : cases) {
        TearDown();
        rec = RecordingListener();
        SetUp();
        std::vector<unsigned char> f = Frame(0xE0003001u, {1, 2, 3, 4, 5, 6, 7, 8});
        f.resize(c.cut);
        Write(f);
        close(server);
        // Marks the descriptor as closed so that TearDown doesn't close its number again, which
        // might by then belong to another socket.
        server = -1;
        ASSERT_TRUE(PollUntil([&] { return !rec.statuses.empty(); })) << c.cut;
        PollInside(client);
        EXPECT_TRUE(rec.got.empty()) << c.cut;
        EXPECT_EQ(1u, rec.statuses.size()) << c.cut;
        EXPECT_EQ(0, client->IsConnected());
    }
}

TEST_F(TcpTest, GarbageFromTheServerNeverCrashesAndIsReportedAtMostOnce) {
    // Deterministic junk in uneven chunks: many headers are oversize, the rest are frames to any channel.
    unsigned int seed = 12345;
    std::vector<unsigned char> junk(20000);
    for (unsigned char& b : junk) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same junk on every
        // run and a failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        b = (unsigned char)(seed >> 16);
    }
    for (size_t at = 0; at < junk.size();) {
        // The chunk size comes from the junk itself. A byte is at most 255, so chunks run from 1
        // to 256 bytes, cut to what is left at the end.
        size_t n = std::min<size_t>(1 + (junk[at] % 700), junk.size() - at);
        // A failed send is expected here: the client may already have closed its end over a bad
        // header.
        if (send(server, &junk[at], n, MSG_NOSIGNAL) <= 0) break;
        at += n;
        PollInside(client);
    }
    ASSERT_TRUE(PollUntil([&] { return client->IsLost() != 0; }));
    PollInside(client);
    EXPECT_EQ(1u, rec.statuses.size());
    for (const Delivery& d : rec.got)
        EXPECT_LE(d.payload.size(), (size_t)FrameDecoder::kMaxPayload);
}

TEST_F(TcpTest, SendWritesExactFramesEvenBeforeTheFirstPoll) {
    // The length is passed explicitly because the literal contains zero bytes, where a string
    // length would stop.
    client->Send(0xE0001001u, "\x07\x00\x00\x00\x01\x00\x00\x00", 8);
    client->Send(0xE0102000u, "\xAB\xCD\xEF", 3);
    client->Send(0xE000101Cu, nullptr, 0);
    std::vector<unsigned char> expected = Frame(0xE0001001u, {7, 0, 0, 0, 1, 0, 0, 0});
    for (auto f : {Frame(0xE0102000u, {0xAB, 0xCD, 0xEF}), Frame(0xE000101Cu, {})})
        expected.insert(expected.end(), f.begin(), f.end());
    // ReadServer polls the client as it waits, so bytes that Send could not write at once still go
    // out.
    EXPECT_EQ(expected, ReadServer(expected.size()));
    EXPECT_EQ(0, client->GetPendingOutputBytes());
}

TEST_F(TcpTest, AServerThatNeverAnswersIsNotALoss) {
    for (int i = 0; i < 50; ++i)
        PollInside(client);
    EXPECT_TRUE(rec.statuses.empty());
    EXPECT_EQ(1, client->IsConnected());
}

// The frame clock is the test's: a frame not completed kFrameTimeoutMs after its first byte is a loss, told
// once; a quiet server, or one whose frames do complete, keeps the connection however long it takes.
TEST_F(TcpTest, AFrameNotCompletedInTimeIsALossCountedFromItsFirstByte) {
    struct Case {
        const char* what;
        size_t payload;           // of each frame of the stream
        std::vector<size_t> cuts; // the stream is written up to these bytes at t = 0, 20 s, 40 s ...
        long long lostAt;         // -1: never
    } cases[] = {
        {"quiet server", 10, {}, -1},
        {"header of 60000 bytes and 100 of them", 60000, {108}, 30000},
        {"half a header", 10, {5}, 30000},
        {"one byte every 20 s", 10, {1, 2, 3, 4, 5, 6}, 30000},
        {"a frame completed, the next begun", 10, {10, 20, 26}, 50000}, // the second began at 20 s
        {"whole frames only", 10, {18, 36, 54}, -1},
    };
    for (const Case& c : cases) {
        TearDown();
        rec = RecordingListener();
        SetUp();
        long long now = 0;
        // The client reads the time through the address of now, so advancing the loop variable
        // below is what moves its clock.
        client->SetClock([](void* t) { return *static_cast<long long*>(t); }, &now);
        const size_t frameSize = 8 + c.payload;
        std::vector<unsigned char> stream;
        // Four frames of 18 bytes make 72, enough for the largest cut of 54.
        for (int i = 0; i < 4; ++i) {
            std::vector<unsigned char> f = Frame(0xE0003001u, std::vector<unsigned char>(c.payload, 0x33));
            stream.insert(stream.end(), f.begin(), f.end());
        }
        size_t written = 0;
        long long lostAt = -1;
        // Time moves in steps of one second and a cut is written every 20 s. With frames of 18
        // bytes, the cuts 10, 20, 26 finish the first frame at 20 s and leave 2 bytes of the
        // second, whose 30 s run out at 50 s. In the one-byte case the bytes arriving at 20 s do
        // not restart the count, so the loss still comes at 30 s.
        for (now = 0; now <= 100000 && lostAt < 0; now += 1000) {
            const size_t step = (size_t)(now / 20000);
            if (now % 20000 == 0 && step < c.cuts.size()) {
                const size_t upTo = c.cuts[step];
                Write(std::vector<unsigned char>(stream.begin() + (long)written, stream.begin() + (long)upTo));
                written = upTo;
                // The bytes are in before the clock moves on.
                ASSERT_TRUE(PollUntil([&] {
                    // With 20 bytes written and frames of 18, this waits for one delivery and 2
                    // pending bytes. PollUntil polls with the clock standing still, so the new
                    // bytes are stamped with the time of their step.
                    return rec.got.size() == written / frameSize &&
                           client->GetPendingInputBytes() == (int)(written % frameSize);
                })) << c.what;
            }
            PollInside(client);
            if (!rec.statuses.empty()) lostAt = now;
        }
        EXPECT_EQ(c.lostAt, lostAt) << c.what;
        PollInside(client);
        EXPECT_LE(rec.statuses.size(), 1u) << c.what;
    }
}

// A dead peer that says nothing is found by the system's keep-alive probes.
TEST_F(TcpTest, TheSocketUsesKeepAlive) {
    // Hands the accepted end to a second connection, which owns it from here on. The options can
    // still be read through server, since it is the same descriptor until Release.
    TcpConnection* adopted = TcpConnection::FromSocket(server);
    ASSERT_NE(nullptr, adopted);
    int on = 0, idle = 0, probes = 0;
    socklen_t len = sizeof on;
    ASSERT_EQ(0, getsockopt(server, SOL_SOCKET, SO_KEEPALIVE, &on, &len));
    ASSERT_EQ(0, getsockopt(server, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &len));
    ASSERT_EQ(0, getsockopt(server, IPPROTO_TCP, TCP_KEEPCNT, &probes, &len));
    EXPECT_EQ(1, on);
    EXPECT_EQ((int)TcpConnection::kKeepAliveIdleS, idle);
    EXPECT_EQ((int)TcpConnection::kKeepAliveProbes, probes);
    adopted->Release();
    server = -1; // the connection closed it
}

TEST_F(TcpTest, AServerThatNeverReadsEndsTheConnectionWithBoundedMemory) {
    std::vector<unsigned char> block(FrameDecoder::kMaxPayload, 0x11);
    int sends = 0;
    // Neither end is read or polled in this loop, so output piles up until the connection gives
    // up. The 2000 sends, about 131 MB, only stop the test from running forever.
    while (!client->IsLost() && sends < 2000) {
        client->Send(0x00001001u, block.data(), (int)block.size());
        // Checked after each Send, including the one that ends the connection, so the limit holds
        // at the moment of overflow too.
        EXPECT_LE(client->GetPendingOutputBytes(), (int)TcpConnection::kMaxPendingOutput);
        ++sends;
    }
    ASSERT_EQ(1, client->IsLost());
    EXPECT_TRUE(rec.statuses.empty()); // reported from Poll, not from Send
    PollInside(client);
    PollInside(client);
    EXPECT_THAT(rec.statuses, ElementsAre((int)kConnectionLost));
}

TEST_F(TcpTest, AFloodWhileTheListenerHoldsAMessageIsLeftInTheSocket) {
    rec.answers.assign(100000, 1); // a table that is busy animating
    // A blocking send would hang once the socket buffers are full, because the same thread must go
    // on to poll the client.
    fcntl(server, F_SETFL, fcntl(server, F_GETFL) | O_NONBLOCK);
    std::vector<unsigned char> f = Frame(0x00003001u, std::vector<unsigned char>(60000, 0x22));
    long written = 0;
    for (int round = 0; round < 400; ++round) {
        ssize_t n = send(server, f.data(), f.size(), MSG_NOSIGNAL);
        // A full socket gives -1, which must not be counted; written holds only the bytes the
        // kernel accepted.
        if (n > 0) written += n;
        PollInside(client);
    }
    long queued = (long)client->GetQueuedCount() * (long)f.size();
    EXPECT_GT(written, (long)TcpConnection::kMaxQueuedInput); // the flood was bigger than what we keep
    // Each queued frame counts as 60008 bytes with its header, and the check allows two frames
    // above the limit.
    EXPECT_LE(queued, (long)TcpConnection::kMaxQueuedInput + (long)f.size() * 2);
    EXPECT_TRUE(rec.statuses.empty());
    EXPECT_EQ(1, client->IsConnected());
}

TEST(TcpConnect, ARefusedConnectIsALossReportedFromPoll) {
    TOVDebug::SetSink([](void*, const char*) {}, nullptr);
    // A port that was just free and has nobody listening.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(0, bind(s, (sockaddr*)&a, sizeof a));
    ASSERT_EQ(0, getsockname(s, (sockaddr*)&a, &len));
    close(s);

    RecordingListener rec;
    TcpConnection* c = TcpConnection::Connect("127.0.0.1", ntohs(a.sin_port));
    // A refusal is not told by a null result: the caller gets a connection and learns of the loss
    // through its observer.
    ASSERT_NE(nullptr, c);
    c->SetStatusObserver(&rec);
    EXPECT_TRUE(rec.statuses.empty());
    for (int i = 0; i < 5000 && rec.statuses.empty(); ++i) {
        PollInside(c);
        Pause();
    }
    // One more Poll after the loss shows that it isn't told twice.
    PollInside(c);
    EXPECT_THAT(rec.statuses, ElementsAre((int)kConnectionLost));
    EXPECT_TRUE(rec.AllInsidePoll());
    c->Release();
    TOVDebug::SetSink(nullptr, nullptr);
}

TEST(TcpConnect, AddressesThatCannotBeUsedGiveNoConnection) {
    // Unlike a refused connect, arguments that can't name an endpoint fail at once with null, so
    // there is nothing to poll or release. Ports 0, -1 and 65536 lie just outside the valid 1 to
    // 65535 or below it.
    struct Case {
        const char* host;
        int port;
    } cases[] = {{nullptr, 80}, {"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}, {"", 80}};
    for (const Case& c : cases)
        EXPECT_EQ(nullptr, TcpConnection::Connect(c.host, c.port)) << c.port;
    EXPECT_EQ(nullptr, TcpConnection::FromSocket(-1));
}
} // namespace
