/*
 * Checks the text lines a traffic log makes of connection messages, first from the formatter
 * alone, then from a live loopback pair. In the second test the log is the client's tap, a small
 * listener decides whether a message is taken, and the log file is read back once the log is gone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "loopbackconnection.h"
#include "trafficlog.h"

TEST(TrafficLog, LineFormat) {
    const unsigned char bytes[] = {0x00, 0x7f, 0x80, 0xff, 0x0a};
    // A null pointer or a length of zero or less is written as length 0 and a dash, so -4 with
    // data and 8 without data both end in "0 -".
    struct Case {
        int frame, ms, dir;
        unsigned int code;
        const void* data;
        int length;
        const char* want;
    } cases[] = {
        {0, 0, ConnectionTap::kSent, 0xe0001001u, bytes, 5, "0 0 send 0xe0001001 5 007f80ff0a"},
        {12, 240, ConnectionTap::kReceived, 0x10006u, bytes, 1, "12 240 recv 0x00010006 1 00"},
        {3, 60, ConnectionTap::kSent, 0xe000100bu, nullptr, 0, "3 60 send 0xe000100b 0 -"},
        {3, 60, ConnectionTap::kSent, 0x1u, bytes, -4, "3 60 send 0x00000001 0 -"},
        {3, 60, ConnectionTap::kSent, 0x1u, nullptr, 8, "3 60 send 0x00000001 0 -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, TrafficLog::Format(c.frame, c.ms, c.dir, c.code, c.data, c.length));
}

namespace {
class Sink : public ConnectionListener {
public:
    int OnConnectionMessage(int, const void*, int) override { return answer; }
    int answer = 0;
};
} // namespace

// On a real connection: what goes out is logged on Send, what comes in once when it arrives, even when the
// listener has it offered again.
TEST(TrafficLog, LogsBothDirectionsOfAConnection) {
    std::string path = std::string(TOV_BINARY_DIR) + "/trafficlog_test.log";
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ASSERT_EQ(1, LoopbackConnection::CreatePair(&client, &server));
    {
        // The inner scope ends the log before its file is read back, and the client is closed
        // while its tap still exists.
        TrafficLog log;
        ASSERT_EQ(1, log.Open(path.c_str()));
        client->SetTap(&log);
        Sink sink;
        // With answer 1 the message stays pending after the first Poll; with 0 the second Poll
        // finishes it.
        sink.answer = 1;
        client->Register(14, &sink);
        log.SetNow(1, 20);
        // Logged as 05000000, because the int's bytes go out in memory order, lowest first on this
        // host.
        int v = 5;
        client->Send(0xe0001001u, &v, 4);
        server->Send(0xe0002001u, nullptr, 0);
        log.SetNow(2, 40);
        client->Poll();
        sink.answer = 0;
        // A second log entry for the same message would carry the stamp "3 60", and the line count
        // would be 3.
        log.SetNow(3, 60);
        client->Poll();
        EXPECT_EQ(2, log.GetLines());
        client->Close();
    }
    client->Release();
    server->Release();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ("1 20 send 0xe0001001 4 05000000\n2 40 recv 0xe0002001 0 -\n", all.str());
    std::remove(path.c_str());
}
