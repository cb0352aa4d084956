// tovhost against servers that misbehave on the wire: whatever they send, the host ends its run cleanly.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "hostfixture.h"

namespace {
// A one-client server on 127.0.0.1 that sends its bytes and then hangs up, or holds the line until the
// client leaves.
class RawServer {
public:
    RawServer(std::vector<unsigned char> bytes, bool hangUp) : bytes(std::move(bytes)), hangUp(hangUp) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 1) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port = ntohs(a.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        if (worker.joinable()) worker.join();
        if (fd >= 0) close(fd);
    }
    int port = 0;

private:
    void Serve() {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 60000) != 1) return;
        int c = accept(fd, nullptr, nullptr);
        if (c < 0) return;
        if (!bytes.empty()) send(c, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (!hangUp) {
            char sink[4096];
            pollfd q = {c, POLLIN, 0};
            while (poll(&q, 1, 60000) == 1 && read(c, sink, sizeof sink) > 0) {
            }
        }
        close(c);
    }
    int fd = -1;
    std::vector<unsigned char> bytes;
    bool hangUp;
    std::thread worker;
};

std::vector<unsigned char> Frame(unsigned int code, unsigned int length, std::vector<unsigned char> payload) {
    std::vector<unsigned char> f;
    for (unsigned int v : {code, length})
        for (int i = 0; i < 4; ++i)
            f.push_back((unsigned char)(v >> (8 * i)));
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

std::vector<unsigned char> Noise(int n) {
    std::vector<unsigned char> b;
    unsigned int x = 12345;
    for (int i = 0; i < n; ++i)
        b.push_back((unsigned char)((x = x * 1103515245u + 12345u) >> 16));
    return b;
}
} // namespace

using HostileServer = HostFixture;

namespace {
int CountLines(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

// The runs go past the logo hold, where the lobby starts to poll, and on for long enough that the server's
// bytes are there: the log and the trace show what the connection made of them. The frames run as fast as
// the machine goes while the server's thread sends on real time, so the limit leaves a loaded machine a wide
// margin; a run whose connection is lost ends there by itself.
TEST_F(HostileServer, NothingItSendsStopsTheHostFromEndingCleanly) {
    std::vector<unsigned char> valid = Frame(0xE0002001u, 4, {1, 0, 0, 0});
    std::vector<unsigned char> validThenNoise = valid;
    for (unsigned char b : Noise(300))
        validThenNoise.push_back(b);
    // A users list claiming 0xFFFFFFFF users, in a payload of exactly the largest frame, all bytes 0xFF.
    std::vector<unsigned char> hugeCount = Frame(0xE0002006u, 65536, std::vector<unsigned char>(65536, 0xFF));
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool hangUp;
        int received; // frames the connection takes in whole
        bool lost;
    } cases[] = {
        {"frame above 64 KiB", Frame(0xE0002001u, 0x7FFFFFFFu, {}), false, 0, true},
        {"closes mid-frame", Frame(0xE0002001u, 16, {1, 2, 3, 4, 5}), true, 0, true},
        {"closes mid-header", {0x01, 0x20, 0x00}, true, 0, true},
        {"never answers", {}, false, 0, false},
        {"noise", Noise(4096), false, 0, true},
        {"a frame, then noise", validThenNoise, true, 1, true},
        {"a frame, then hangs up", valid, true, 1, true},
        {"a largest frame of 0xFF", hugeCount, false, 1, false},
        {"short payloads on every channel",
         [] {
             std::vector<unsigned char> all;
             for (unsigned int ch = 0; ch < 16; ++ch) {
                 std::vector<unsigned char> f = Frame(ch << 28 | 0x1001u, 1, {0xFF});
                 all.insert(all.end(), f.begin(), f.end());
             }
             return all;
         }(),
         false, 16, false},
    };
    for (const Case& c : cases) {
        RawServer server(c.bytes, c.hangUp);
        ASSERT_GT(server.port, 0) << c.name;
        ChildProcess::Result r = RunHost({"--connect", "127.0.0.1:" + std::to_string(server.port), "--frames",
                                          "20000", "--log", work + "/traffic.log"});
        // A lost connection ends the run by itself, once the lobby has shown it.
        EXPECT_EQ(c.lost ? 3 : 0, r.status) << c.name << ": " << r.err;
        EXPECT_TRUE(r.err.find(c.lost ? "the connection is gone" : "frame limit (20000 frames)") != std::string::npos)
            << c.name << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("Sanitizer")) << c.name << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("runtime error")) << c.name << ": " << r.err;
        const std::string log = ChildProcess::ReadFile(work + "/traffic.log");
        EXPECT_EQ(c.received, CountLines(log, " recv ")) << c.name << ":\n" << log;
        EXPECT_EQ(c.lost ? 1 : 0, CountLines(r.err, "connection: lost")) << c.name << ": " << r.err;
    }
}
