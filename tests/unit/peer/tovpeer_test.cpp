// tovpeer as a TCP server, run as a child process against a small client.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framedecoder.h"
#include "tcpconnection.h"
#include "tovdebug.h"

using ::testing::HasSubstr;

namespace {
const std::string kScenarios = TOV_SOURCE_DIR "/tests/unit/peer/";

// Reads until end of file, which on a pipe comes only when every write end is closed. For the
// child's stderr that means it blocks until the child has ended.
std::string ReadAll(int fd) {
    std::string s;
    char buf[512];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        s.append(buf, (size_t)n);
    return s;
}

// Starts tovpeer with the arguments and reads the port it listens on.
class PeerProcess {
public:
    // On a failed pipe or fork, or a peer that never listens, port stays -1. Tests that need a
    // connection therefore check the port first.
    explicit PeerProcess(std::vector<std::string> args) {
        int out[2], err[2];
        if (pipe(out) || pipe(err)) return;
        pid = fork();
        if (pid == 0) {
            // The child's stdout and stderr now go into the pipes, and execv keeps them that way.
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]);
            close(err[0]);
            // execv wants writable char pointers ending in a null one. They point into path and
            // args, which live until the call replaces the process.
            std::vector<char*> argv;
            std::string path = TOV_BINARY_DIR "/peer/tovpeer";
            argv.push_back(&path[0]);
            for (std::string& a : args)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            // Reached only if execv failed. _exit ends the child without running the exit handlers
            // or flushing the buffers it copied from the test program.
            _exit(127);
        }
        // The parent must drop its write ends; otherwise its reads would never see end of file and
        // ReadAll would hang.
        close(out[1]);
        close(err[1]);
        stdoutFd = out[0];
        stderrFd = err[0];
        // The first line tells the port; a peer that fails before listening prints nothing there.
        std::string line;
        char c;
        // Reads byte by byte so as to stop right after the first newline. If the peer ends without
        // printing one, read returns 0 and the loop ends too.
        while (line.find('\n') == std::string::npos && read(stdoutFd, &c, 1) == 1)
            line += c;
        size_t colon = line.rfind(':');
        if (line.find("listening on 127.0.0.1:") != std::string::npos && colon != std::string::npos)
            port = std::stoi(line.substr(colon + 1));
    }
    ~PeerProcess() {
        // A pid of -1 would make kill signal every process it may reach, so it must be positive
        // here. After Wait the child is already collected and its number may belong to another
        // process.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (stdoutFd >= 0) close(stdoutFd);
        if (stderrFd >= 0) close(stderrFd);
    }
    // The exit status; stderr is read on the way.
    int Wait() {
        // Reading comes before waitpid: a child blocked on a full stderr pipe would never exit,
        // and both sides would wait for ever. Call Wait once, since waitpid can collect the child
        // only once.
        errors = ReadAll(stderrFd);
        int status = 0;
        waitpid(pid, &status, 0);
        exited = true;
        // A child ended by a signal gives -1, which matches none of the expected statuses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int port = -1;
    std::string errors;

private:
    pid_t pid = -1;
    int stdoutFd = -1, stderrFd = -1;
    bool exited = false;
};

struct Collect : ConnectionListener, ConnectionStatusObserver {
    std::vector<unsigned int> codes;
    std::vector<std::vector<unsigned char>> payloads;
    int lost = 0;
    int OnConnectionMessage(int code, const void* data, int length) override {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        codes.push_back((unsigned int)code);
        payloads.emplace_back(p, p + length);
        return 0;
    }
    // Counts each status call without looking at its code.
    int OnConnectionStatus(int, int, int) override {
        ++lost;
        return 0;
    }
};

// Polls about once a millisecond, for ten seconds or a little more. The condition is tested again
// on return, so something that arrived in the last round still counts.
template <class F> bool PollUntil(GameConnection* c, F done) {
    for (int i = 0; i < 10000 && !done(); ++i) {
        c->Poll();
        usleep(1000);
    }
    return done();
}

TEST(TovPeer, PlaysAScenarioAgainstATcpClient) {
    // Silences the debug output while the connection is in use; the end of the test puts the sink
    // back to null.
    TOVDebug::SetSink([](void*, const char*) {}, nullptr);
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
    // number comes from the peer's first line.
    PeerProcess peer({"--port", "0", "--scenario", kScenarios + "tcp_login.scn"});
    ASSERT_GT(peer.port, 0);
    TcpConnection* c = TcpConnection::Connect("127.0.0.1", peer.port);
    ASSERT_NE(nullptr, c);
    Collect got;
    // Channel 14 is the leading hex digit E of the code 0xE0002001.
    c->Register(14, &got);
    c->SetStatusObserver(&got);
    // The int 3, the string "Zoë" with its count of 3 and two bytes of padding, then the int 1: 20
    // bytes.
    const unsigned char login[] = {3, 0, 0, 0, 3, 0, 0, 0, 'Z', 0, 'o', 0, 0xEB, 0, 0, 0, 1, 0, 0, 0};
    c->Send(0xE0001001u, login, sizeof login);
    ASSERT_TRUE(PollUntil(c, [&] { return !got.codes.empty(); }));
    EXPECT_EQ(0xE0002001u, got.codes[0]);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 0, 2, 0, 0, 0, 'h', 0, 'i', 0, 7, 0, 0, 0, 5, 0, 0, 0}),
              got.payloads[0]);
    // A message without payload is sent as a null pointer and length 0.
    c->Send(0xE000101Cu, nullptr, 0);
    // Done: the peer hangs up once we have what it sent.
    EXPECT_TRUE(PollUntil(c, [&] { return got.lost > 0; }));
    c->Release();
    EXPECT_EQ(0, peer.Wait()) << peer.errors;
    TOVDebug::SetSink(nullptr, nullptr);
}

TEST(TovPeer, ReadsFramesSplitIntoSingleBytesWithHighBytes) {
    PeerProcess peer({"--port", "0", "--scenario", kScenarios + "tcp_high_bytes.scn"});
    ASSERT_GT(peer.port, 0);
    // A plain socket lets the test decide how the bytes are split, which TcpConnection does not
    // offer here.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons((unsigned short)peer.port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, connect(s, (sockaddr*)&a, sizeof a));
    int one = 1;
    // Without this the system may hold back small writes and join them, and the peer would not see
    // single bytes.
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The first eight bytes are the header, filled in below with code and length; the payload is
    // appended behind it. Many payload bytes have the top bit set, which shows up any path through
    // a signed char.
    std::vector<unsigned char> frame(8);
    std::vector<unsigned char> payload = {0xFE, 0xFF, 0xFF, 0xFF, 2,    0,    0,
                                          0,    0xFE, 0xFF, 0x00, 0x80, 0xFF, 0x80};
    FrameDecoder::WriteHeader(0x80000001u, (unsigned int)payload.size(), frame.data());
    frame.insert(frame.end(), payload.begin(), payload.end());
    for (unsigned char b : frame) {
        // With MSG_NOSIGNAL a peer that has gone makes send return -1 and fail the assertion,
        // where SIGPIPE would end the whole test program.
        ASSERT_EQ(1, send(s, &b, 1, MSG_NOSIGNAL));
        usleep(500);
    }
    std::vector<unsigned char> reply;
    unsigned char buf[64];
    pollfd p{s, POLLIN, 0};
    // The reply is 12 bytes, 8 of header and 4 of payload, and may come in pieces. Each piece gets
    // up to ten seconds.
    while (reply.size() < 12 && poll(&p, 1, 10000) == 1) {
        ssize_t n = read(s, buf, sizeof buf);
        if (n <= 0) break;
        reply.insert(reply.end(), buf, buf + n);
    }
    // Low byte first, this is code 0x8000F002, length 4 and the payload FF FF FF FF.
    EXPECT_EQ((std::vector<unsigned char>{0x02, 0xF0, 0x00, 0x80, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
              reply);
    close(s);
    EXPECT_EQ(0, peer.Wait()) << peer.errors;
}

TEST(TovPeer, AMismatchExitsWithOneAndSaysWhere) {
    PeerProcess peer({"--port", "0", "--scenario", kScenarios + "tcp_mismatch.scn"});
    ASSERT_GT(peer.port, 0);
    TcpConnection* c = TcpConnection::Connect("127.0.0.1", peer.port);
    ASSERT_NE(nullptr, c);
    const unsigned char six[] = {6, 0, 0, 0};
    c->Send(0xE0001001u, six, 4);
    for (int i = 0; i < 100; ++i)
        c->Poll(); // writes it out
    // The client stays connected until the peer has exited, so the reason reported is the mismatch
    // and not a lost connection.
    EXPECT_EQ(1, peer.Wait());
    EXPECT_THAT(peer.errors,
                HasSubstr("tcp_mismatch.scn:1: field 1: expected 5, got 6: expected 0xE0001001 i:5, "
                          "got 0xE0001001 i:6 (4 bytes)"));
    c->Release();
}

// Status 2 means the peer could not start, from bad arguments or a bad scenario file; status 1
// means it started but the play failed. A port of 70000 is above 65535 and counts as a bad
// argument.
TEST(TovPeer, ABadScenarioOrNoClientEndsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
    } cases[] = {
        {{"--port", "0", "--scenario", kScenarios + "tcp_syntax.scn"},
         2,
         "tcp_syntax.scn:2: unknown command 'sned'"},
        {{"--port", "0", "--scenario", kScenarios + "none.scn"},
         2,
         "none.scn: cannot read the scenario file"},
        {{"--port", "0", "--scenario", kScenarios + "tcp_mismatch.scn", "--accept-ms", "20"},
         1,
         "no client within 20 ms"},
        {{"--scenario", kScenarios + "tcp_mismatch.scn"}, 2, "usage: tovpeer"},
        {{"--port", "70000", "--scenario", kScenarios + "tcp_mismatch.scn"}, 2, "usage: tovpeer"},
    };
    for (Case& c : cases) {
        PeerProcess peer(c.args);
        // The port is not checked, because most of these cases end before listening.
        EXPECT_EQ(c.status, peer.Wait()) << c.error;
        EXPECT_THAT(peer.errors, HasSubstr(c.error));
    }
}
} // namespace
